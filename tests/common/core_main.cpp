// GoogleTest entry for tests of QtCore objects that need an event loop's timers.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // Settings the programs keep go to a folder of this test process, never to the user's
    // own, nor to one that tests running at the same time share.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
