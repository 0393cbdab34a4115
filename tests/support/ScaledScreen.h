#pragma once

// Window tests on a scaled screen. The scale of a process's screens is fixed when it starts
// (QT_SCALE_FACTOR), so a test that checks a window at a scale runs this test executable again,
// with its own filter, once per scale; in that run scaleFactor() tells the scale.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace kv3test {

// The scale of this run's screens; 0 in a run that was not started by runScaled().
inline double scaleFactor() {
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

// The height that a desktop panel takes from the bottom of this run's screen: 0 in a run that
// was not given one.
inline int panelHeight() {
    return qEnvironmentVariable("KV3_TEST_PANEL").toInt();
}

// Runs the tests of this executable that `filter` names with the screens scaled by `factor`;
// true when the run ended with exit code 0. `output` gets what it wrote. With `panel`, the
// screen's available area is that many pixels shorter than 1080, as beside a desktop panel
// (the offscreen platform has no panels: its screen is made that much shorter).
inline bool runScaled(const char* factor, const char* filter, QByteArray& output, int panel = 0) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor));
    QTemporaryDir screenFolder;
    if (panel > 0) {
        QFile screen(screenFolder.filePath(QStringLiteral("screen.json")));
        if (!screen.open(QIODevice::WriteOnly) ||
            screen.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0,
                "width": 1920, "height": %1, "logicalDpi": 96, "logicalBaseDpi": 96,
                "dpr": 1}]})")
                             .arg(1080 - panel)
                             .toUtf8()) <= 0 ||
            !screen.flush())
            return false;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + screen.fileName());
        environment.insert(QStringLiteral("KV3_TEST_PANEL"), QString::number(panel));
    }
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    const bool finished = child.waitForFinished(60000);
    output = child.readAll();
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// Runs the tests `filter` names once at scale 1.5 and once at scale 2, each in a process of its
// own; each run must pass its one test.
inline void expectPassesAtEveryScale(const char* filter) {
    for (const char* scale : {"1.5", "2"}) {
        QByteArray output;
        EXPECT_TRUE(runScaled(scale, filter, output)) << scale << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

// Shows `form` and expects it where a window belongs on the 1920 × 1080 screen scaled by
// `factor` (less the panel's height): wholly inside the screen's available area and centred on
// it.
inline void expectShownCentredInsideTheArea(QWidget& form, double factor) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    EXPECT_EQ(area.size(), (QSizeF(1920, 1080 - panelHeight()) / factor).toSize());
    const QRect frame = form.frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE((frame.center() - area.center()).manhattanLength(), 2);
}

} // namespace kv3test
