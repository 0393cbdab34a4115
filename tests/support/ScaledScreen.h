#pragma once

// Window tests on a scaled screen. The scale of a process's screens is fixed when it starts
// (QT_SCALE_FACTOR), so a test that checks a window at a scale runs this test executable again,
// with its own filter, once per scale; in that run scaleFactor() tells the scale.

#include <QCoreApplication>
#include <QProcess>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace kv3test {

// The scale of this run's screens; 0 in a run that was not started by runScaled().
inline double scaleFactor() {
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

// Runs the tests of this executable that `filter` names with the screens scaled by `factor`;
// true when the run ended with exit code 0. `output` gets what it wrote.
inline bool runScaled(const char* factor, const char* filter, QByteArray& output) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor));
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
// `factor`: wholly inside the screen's available area and centred on it.
inline void expectShownCentredInsideTheArea(QWidget& form, double factor) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    EXPECT_EQ(area.size(), (QSizeF(1920, 1080) / factor).toSize());
    const QRect frame = form.frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE((frame.center() - area.center()).manhattanLength(), 2);
}

} // namespace kv3test
