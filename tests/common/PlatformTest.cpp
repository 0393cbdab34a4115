// The platform layer's Linux forms (common/*/<Name>_posix.cpp), each through its interface.
#include "CommonTexts.h"
#include "Console.h"
#include "PortNames.h"
#include "PortSettings.h"
#include "RegularFile.h"
#include "UserSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Decodes strerror's message in the local 8-bit encoding, so the expected reason follows the
// locale the tests run in instead of being spelled out here.
QString systemWords(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// A stream on a descriptor of our own, closed with the stream.
struct Stream {
    // fdopen gives null for a bad descriptor such as -1, so a failed open or pipe shows up as a
    // null file, which the destructor skips. The object owns the descriptor through the FILE, so a
    // test must not close it as well.
    explicit Stream(int fd, const char* mode = "w") : file(::fdopen(fd, mode)) {}
    ~Stream() {
        if (file)
            std::fclose(file);
    }
    std::FILE* file;
};

} // namespace

TEST(Console, ATerminalIsToldWithItsWidthAndAPipeOrFileIsNot) {
    // O_NOCTTY keeps the new terminal from becoming the test process's controlling one. grantpt
    // and unlockpt have to come before the other side is opened by its ptsname path.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    winsize size{};
    // The size is set on the master but read through the other side, since both share one. 123 is
    // not the 80 expected of a pipe below, so a fallback width cannot pass for the real one.
    size.ws_col = 123;
    size.ws_row = 40;
    ASSERT_EQ(::ioctl(master, TIOCSWINSZ, &size), 0);
    Stream terminal(::open(::ptsname(master), O_RDWR | O_NOCTTY));
    ASSERT_NE(terminal.file, nullptr);
    EXPECT_TRUE(kv3::console::isTerminal(terminal.file));
    EXPECT_EQ(kv3::console::terminalColumns(terminal.file), 123);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Stream pipeEnd(fds[1]);
    EXPECT_FALSE(kv3::console::isTerminal(pipeEnd.file));
    EXPECT_EQ(kv3::console::terminalColumns(pipeEnd.file), 80);
    ::close(fds[0]);
    ::close(master);

    // /dev/null is a character device, as a terminal is, so a look at the file type alone would
    // not tell them apart.
    Stream file(::open("/dev/null", O_WRONLY));
    EXPECT_FALSE(kv3::console::isTerminal(file.file));
}

TEST(Console, TextArrivesAsUtf8AndAFailedWriteSaysWhyInTheSystemsWords) {
    kv3::console::prepare(); // a reader that went away is a failed write, not SIGPIPE
    const QByteArray text = QStringLiteral("Плата Kestrivane V3: готово ✓\n").toUtf8();

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
        Stream writer(fds[1]);
        QString reason;
        EXPECT_TRUE(kv3::console::write(writer.file, text, &reason));
        EXPECT_TRUE(reason.isEmpty());
        EXPECT_TRUE(kv3::console::flush(writer.file, &reason));
        // The read happens while the writer is still open, so the bytes cannot come from closing
        // the stream. The 16 spare bytes would show anything added to the text.
        QByteArray got(text.size() + 16, '\0');
        EXPECT_EQ(::read(fds[0], got.data(), got.size()), text.size()); // written and flushed
        got.resize(text.size());
        EXPECT_EQ(got, text);
    }
    ::close(fds[0]);

    struct Case {
        const char* name;
        int code;
        std::function<int()> open;
    };
    const Case cases[] = {
        {"a full disk", ENOSPC, [] { return ::open("/dev/full", O_WRONLY); }},
        {"a reader that went away", EPIPE,
         [] {
             // Closing the read end first leaves a pipe with no reader, where writing gives EPIPE.
             // The write end goes to the Stream, which closes it.
             int ends[2];
             if (::pipe(ends) != 0)
                 return -1;
             ::close(ends[0]);
             return ends[1];
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream stream(c.open());
        ASSERT_NE(stream.file, nullptr);
        QString reason;
        // The text is far smaller than a usual stdio buffer, so write has to push the bytes to the
        // descriptor within the call to see the failure here.
        EXPECT_FALSE(kv3::console::write(stream.file, text, &reason));
        EXPECT_TRUE(reason.contains(systemWords(c.code))) << reason.toStdString();
        // The stream stays failed: the check at the end sees it too.
        QString later;
        EXPECT_FALSE(kv3::console::flush(stream.file, &later));
        EXPECT_FALSE(later.isEmpty());
    }
}

TEST(RegularFile, OnlyARegularFileIsOpenedAndNothingElseIsWaitedFor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("запись.json"));
    {
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"a\": 1}");
    }
    const QString link = dir.filePath(QStringLiteral("link.json"));
    ASSERT_TRUE(QFile::link(regular, link));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test and never reach the time check.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString notRegular = kv3::commonTexts::text(kv3::commonTexts::kNotRegularFile);

    struct Case {
        QString path;
        bool opens;
        QString reason; // a part of the reason
    };
    // For a path that opens, the reason is empty and not looked at. An empty path is expected to
    // give the same ENOENT words as a missing file.
    const Case cases[] = {
        {regular, true, {}},
        {link, true, {}}, // a link to a file is that file
        {fifo, false, notRegular},
        {dir.path(), false, notRegular},
        {QStringLiteral("/dev/null"), false, notRegular},
        {dir.filePath(QStringLiteral("missing")), false, systemWords(ENOENT)},
        {QString(), false, systemWords(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QFile file(c.path);
        QString reason;
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(kv3::openRegularFile(file, {}, &reason), c.opens);
        EXPECT_LT(took.elapsed(), 2000); // a FIFO without a writer is not waited for
        EXPECT_EQ(file.isOpen(), c.opens);
        if (c.opens) {
            EXPECT_EQ(file.readAll(), QByteArray("{\"a\": 1}"));
        } else {
            EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
        }
    }
    EXPECT_TRUE(kv3::isSpecialFile(fifo));
    // A regular file is not special, and neither is the folder below, although openRegularFile
    // refuses it: the two functions do not answer opposite questions.
    EXPECT_FALSE(kv3::isSpecialFile(regular));
    EXPECT_FALSE(kv3::isSpecialFile(dir.path()));
}

TEST(PortNames, ANameIsKeptAsTypedAndOneDeviceIsOnePortByEveryName) {
    EXPECT_EQ(kv3::portDevice(QStringLiteral("ttyS0")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(kv3::portDevice(QStringLiteral("/dev/pts/7")), QStringLiteral("/dev/pts/7"));
    EXPECT_TRUE(kv3::portWhenNoneListed().isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString device = dir.filePath(QStringLiteral("ttyFAKE0"));
    {
        QFile f(device);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString stable = dir.filePath(QStringLiteral("by-id-adapter"));
    ASSERT_TRUE(QFile::link(device, stable));
    const QString doubled = dir.path() + QStringLiteral("//ttyFAKE0");
    // stable reaches the file through a symbolic link, doubled through a second slash; a plain
    // comparison of the strings would take both for other ports.
    for (const QString& other : {stable, doubled}) {
        EXPECT_EQ(kv3::portIdentity(other), kv3::portIdentity(device)) << other.toStdString();
        EXPECT_TRUE(kv3::samePort(other, device)) << other.toStdString();
    }
    EXPECT_FALSE(kv3::samePort(device, dir.filePath(QStringLiteral("ttyFAKE1"))));
    // A name of no file is compared as written, cleaned.
    EXPECT_TRUE(kv3::samePort(QStringLiteral("/dev//ttyNONE9"), QStringLiteral("/dev/ttyNONE9")));
}

TEST(UserSettings, EachProgramKeepsOneFileInTheUsersConfigurationFolder) {
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(home.isEmpty()); // the test's own folder (tests/common/*_main.cpp)
    {
        QSettings settings = kv3::userSettings(QStringLiteral("devconfig"));
        EXPECT_EQ(settings.fileName(), home + QStringLiteral("/kv3-tools/devconfig.conf"));
        settings.setValue(QStringLiteral("port/name"), QStringLiteral("/dev/ttyUSB0"));
        // sync writes the value out now, so status can report a failed write and the file is there
        // for the check after the block.
        settings.sync();
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/kv3-tools/devconfig.conf")));
    EXPECT_EQ(kv3::userSettings(QStringLiteral("devconfig")).value(QStringLiteral("port/name")),
              QStringLiteral("/dev/ttyUSB0"));
    EXPECT_FALSE(
        kv3::userSettings(QStringLiteral("TRVKconfig")).contains(QStringLiteral("port/name")));
}
