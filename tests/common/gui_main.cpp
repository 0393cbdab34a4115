// GoogleTest entry for tests that need a QApplication (widgets under the offscreen platform).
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
    // The offscreen platform's screen is as large as the one the windows are checked on
    // (1920 × 1080), not its own 800 × 600; a test process started by this one inherits it.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile screen(settings.filePath(QStringLiteral("screen.json")));
        if (screen.open(QIODevice::WriteOnly) &&
            screen.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920,
                "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0 &&
            screen.flush())
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
