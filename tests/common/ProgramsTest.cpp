// The two programs as started: what their main() sets up for the whole process.
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The signals a running process ignores, as the kernel accounts for them (Linux).
quint64 ignoredSignals(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

} // namespace

// A write past the file-size limit (ulimit -f) must fail with EFBIG, which the save reports,
// instead of ending the program with SIGXFSZ and losing the unsaved work.
TEST(Programs, IgnoreTheFileSizeSignal) {
    // Started with the signal's default action, so that only the program can have changed it.
    std::signal(SIGXFSZ, SIG_DFL);
    const quint64 fileSizeSignal = quint64(1) << (SIGXFSZ - 1);
    for (const char* program : {TRVKCONFIG_EXE, DEVCONFIG_EXE}) {
        SCOPED_TRACE(program);
        QProcess process;
        process.start(QString::fromUtf8(program), {});
        ASSERT_TRUE(process.waitForStarted(10000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (ignoredSignals(process.processId()) & fileSizeSignal) != 0; }, 20000));
        EXPECT_EQ(process.state(), QProcess::Running);
        process.kill();
        process.waitForFinished(10000);
    }
}
