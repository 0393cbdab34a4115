// GoogleTest entry for tests that need a QApplication (widgets under the offscreen platform).
#include "DesktopScreen.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the tests without the test environment; listing needs no application.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Settings the programs keep go to a folder of this test process, never to the user's
    // own, nor to one that tests running at the same time share.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    kv3test::useDesktopSizedScreen(settings.path());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
