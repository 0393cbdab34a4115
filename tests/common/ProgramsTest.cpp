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

// --help and --version print and end the program, with no display needed; an option the
// program does not know, a missing value or an argument too many is a usage error (exit 2).
TEST(Programs, CommandLinesAnswerAndRefuseWithoutOpeningAWindow) {
    struct Case {
        const char* program;
        QStringList arguments;
        int exitCode;
        const char* output; // on stdout for 0, on stderr otherwise
    } cases[] = {
        {DEVCONFIG_EXE, {QStringLiteral("--help")}, 0, "--lang <language>"},
        {DEVCONFIG_EXE, {QStringLiteral("--version")}, 0, "devconfig "},
        {DEVCONFIG_EXE, {QStringLiteral("--bogus")}, 2, "bogus"},
        {DEVCONFIG_EXE, {QStringLiteral("--lang")}, 2, "lang"},
        {DEVCONFIG_EXE, {QStringLiteral("file.pct")}, 2, "file.pct"},
        {TRVKCONFIG_EXE, {QStringLiteral("--help")}, 0, "[file]"},
        // The help speaks the window's language.
        {DEVCONFIG_EXE, {QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("ru")},
         0, "Язык текстов: ru или en."},
        {DEVCONFIG_EXE, {QStringLiteral("--lang=en"), QStringLiteral("--help")}, 0,
         "Language of the texts: ru or en."},
        {TRVKCONFIG_EXE, {QStringLiteral("-h"), QStringLiteral("--lang"), QStringLiteral("ru")}, 0,
         "Файл изображений (.pct), который открыть."},
        {TRVKCONFIG_EXE, {QStringLiteral("--help"), QStringLiteral("--lang"), QStringLiteral("en")},
         0, "Picture file (.pct) to open."},
        {TRVKCONFIG_EXE, {QStringLiteral("-v")}, 0, "TRVKconfig "},
        {TRVKCONFIG_EXE,
         {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")},
         2,
         "bogus"},
        {TRVKCONFIG_EXE, {QStringLiteral("--bogus"), QStringLiteral("a.pct")}, 2, "bogus"},
        {TRVKCONFIG_EXE, {QStringLiteral("a.pct"), QStringLiteral("b.pct")}, 2, "b.pct"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments.join(' ').toStdString());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (c.exitCode == 0) {
            // No platform to show a window on: an answer proves that none was made.
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none"));
        }
        process.setProcessEnvironment(environment);
        process.start(QString::fromUtf8(c.program), c.arguments);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QByteArray output =
            c.exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError();
        EXPECT_TRUE(output.contains(c.output)) << output.toStdString();
    }
}
