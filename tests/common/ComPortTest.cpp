// The serial port component on a real pseudo-terminal pair: the test holds the board's end
// (the master) and the component opens the other end by its path.
#include "ComPort.h"
#include "ComLed.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <vector>
#include <atomic>
#include <sys/ioctl.h>
#include <thread>

using namespace kv3;

namespace {

using Bytes = std::vector<std::uint8_t>;

class Pty {
public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~Pty() { hangUp(); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return master_ >= 0 && !path_.isEmpty(); }
    QString path() const { return path_; }
    int master() const { return master_; }
    void send(const Bytes& bytes) const {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // What the component wrote, as far as it arrives within `ms`.
    Bytes receive(std::size_t count, int ms = 2000) const {
        Bytes out;
        QDeadlineTimer deadline(ms);
        while (out.size() < count && !deadline.hasExpired()) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
                break;
            std::uint8_t buf[256];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            out.insert(out.end(), buf, buf + n);
        }
        return out;
    }
    void hangUp() {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    QString path_;
};

PortSettings on(const QString& path) {
    PortSettings s;
    s.portName = path;
    return s;
}

// A child process that opens `path` and holds its lock until killed; its pid, or -1 when the
// fork failed or the child could not take the lock.
pid_t lockInAChild(const QByteArray& path) {
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        [[maybe_unused]] const auto n = ::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    const bool told = child > 0 && ::read(ready[0], &ok, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    if (child > 0 && (!told || ok != 'y')) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

} // namespace

TEST(ComPort, OpensAPseudoTerminalWithTheLineSettingsAndLightsTheLamp) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    ComPort port;
    ComLed lamp;
    lamp.bind(&port);
    std::vector<bool> changes;
    QObject::connect(&port, &ComPort::connectedChanged, [&](bool c) { changes.push_back(c); });
    int failures = 0;
    QObject::connect(&port, &ComPort::failed, [&] { ++failures; });
    EXPECT_EQ(port.settings().baudRate, 115200);

    port.setSettings(on(pty.path()));
    port.open(); // no modem lines here: not an error
    EXPECT_TRUE(port.connected());
    EXPECT_TRUE(lamp.isLit());
    EXPECT_EQ(lamp.size(), QSize(25, 25));

    termios t{};
    ASSERT_EQ(::tcgetattr(pty.master(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B115200));
    EXPECT_EQ(::cfgetispeed(&t), speed_t(B115200));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(0));

    // A failure is reported through the event queue: whatever the open gave rise to is there.
    QCoreApplication::processEvents();
    EXPECT_EQ(failures, 0);
    port.close();
    EXPECT_FALSE(port.connected());
    EXPECT_FALSE(lamp.isLit());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// Our own sentence first (what happened, what to do where a user can mend it), then the port
// component's message with the system's error code and text in brackets (the text in Qt's
// words, which follow the language of Qt's own texts).
void expectOpenFailure(const std::string& text, const QString& path, const QString& words,
                       int code) {
    const std::string start =
        (words +
         QStringLiteral("\n(Unable to open com port %1: system error %2 (").arg(path).arg(code))
            .toStdString();
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_GT(text.size(), start.size() + 2) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "))") << text;
}

TEST(ComPort, OpenFailuresSayWhatHappenedThenTheSystemError) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    ComPort holder;
    holder.setSettings(on(pty.path()));
    holder.open();

    // A hint only where it is true: a name too long names no port, busy or not.
    const QString cannotOpen = QStringLiteral("COM-порт %1 не открывается.");
    struct Case {
        QString path;
        QString words; // none: that the port does not open
        int code;
    } cases[] = {
        {QStringLiteral("/dev/kv3-no-such-port"),
         QStringLiteral("Такого порта нет: проверьте имя порта и подключение кабеля."), 2},
        {pty.path(), QStringLiteral("Порт занят: его держит открытым другая программа."), 16},
        {QStringLiteral("/dev/") + QString(300, QLatin1Char('x')), {}, 36},
        {QString(300, QLatin1Char('y')), {}, 36},
        {pty.path() + QString(300, QLatin1Char('z')), {}, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ComPort port;
        port.setSettings(on(c.path));
        try {
            port.open();
            ADD_FAILURE() << "opened";
        } catch (const PortError& e) {
            const QString words = c.words.isEmpty() ? cannotOpen.arg(c.path) : c.words;
            expectOpenFailure(e.what(), c.path, words, c.code);
            // Without words of ours, the system's.
            if (c.words.isEmpty()) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(
                    QStringLiteral(" (%1))").arg(port.openFailure())))
                    << port.openFailure().toStdString();
            } else if (c.code != 16) { // a busy port is told as held (ComPort.OneHolderPerDevice…)
                EXPECT_EQ(port.openFailure().toStdString(), c.words.toStdString());
            }
        }
        EXPECT_FALSE(port.connected());
    }
}

// A device that is there but that the user may not open: the message names the device's group
// and the command that joins it, and says to log out and in. Root opens any device, so the open
// runs in a child process under the unprivileged user "nobody".
TEST(ComPort, APortWithoutPermissionNamesTheGroupAndTheCommand) {
    const passwd* nobody = ::getpwnam("nobody");
    const group* dialout = ::getgrnam("dialout");
    if (!nobody || !dialout || ::geteuid() != 0)
        GTEST_SKIP() << "needs root, the user nobody and the group dialout";
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const QByteArray device = QFile::encodeName(pty.path());
    ASSERT_EQ(::chown(device.constData(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(device.constData(), 0660), 0);

    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(answer[0]);
        QByteArray said = "could not become nobody";
        if (::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 &&
            ::setuid(nobody->pw_uid) == 0) {
            ComPort port;
            port.setSettings(on(pty.path()));
            try {
                port.open();
                said = "opened";
            } catch (const PortError& e) {
                said = QByteArray(e.what()) + '\0' + port.openFailure().toUtf8();
            }
        }
        for (qsizetype done = 0; done < said.size();) {
            const ssize_t n = ::write(answer[1], said.constData() + done, said.size() - done);
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(answer[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(answer[0]);
    ::waitpid(child, nullptr, 0);

    const QString hint =
        QStringLiteral("Нет доступа к %1: устройство принадлежит группе \"dialout\", в которую "
                       "ваш пользователь не входит. Добавьте себя в неё командой\n"
                       "sudo usermod -aG dialout $USER\n"
                       "затем выйдите из системы и войдите снова.")
            .arg(pty.path());
    const QList<QByteArray> parts = said.split('\0');
    ASSERT_EQ(parts.size(), 2) << said.constData();
    expectOpenFailure(parts[0].toStdString(), pty.path(), hint, 13);
    EXPECT_EQ(parts[1].toStdString(), hint.toStdString());
    EXPECT_TRUE(pty.receive(1, 100).empty());
}

// Another process holds the device locked under another name (a link to it): the port is
// refused as held, the holder named, and nothing reaches the board; once the holder is gone
// the port opens. Root passes the terminal's exclusive mode, so this holds for root as well.
TEST(ComPort, OneHolderPerDeviceWhateverItsName) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("board-link"));
    ASSERT_TRUE(QFile::link(pty.path(), link));
    const pid_t child = lockInAChild(QFile::encodeName(link));
    ASSERT_GT(child, 0);
    QFile comm(QStringLiteral("/proc/%1/comm").arg(child));
    ASSERT_TRUE(comm.open(QIODevice::ReadOnly));
    const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();

    ComPort port;
    port.setSettings(on(pty.path()));
    try {
        port.open();
        ADD_FAILURE() << "opened a device another process holds";
    } catch (const PortError& e) {
        const QString text = QString::fromUtf8(e.what());
        expectOpenFailure(text.toStdString(), pty.path(),
                          QStringLiteral("Порт занят программой %1, pid %2.").arg(name).arg(child),
                          16);
    }
    EXPECT_FALSE(port.connected());
    EXPECT_TRUE(port.heldElsewhere());
    EXPECT_EQ(port.openFailure(),
              QStringLiteral("Порт занят программой %1, pid %2.").arg(name).arg(child));
    EXPECT_TRUE(pty.receive(1, 200).empty());

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    port.open();
    EXPECT_TRUE(port.connected());
    EXPECT_FALSE(port.heldElsewhere());
    EXPECT_TRUE(port.openFailure().isEmpty());
}

// A program refused for a busy device changes nothing of it: while the holder's line runs at
// 115200, a second open through another name (a link) asking for 300 baud is refused as held,
// and neither the line's speed (watched all along from a descriptor of the test's own) nor the
// terminal's exclusive mode moved, not even for a moment. Root passes the exclusive mode, so
// the refusal must come before the port is opened; the holder is a port of ours (exclusive
// mode set) or a program that only locks the device.
TEST(ComPort, ARefusedOpenChangesNothingOfTheHoldersLine) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("board-link"));
    ASSERT_TRUE(QFile::link(pty.path(), link));
    const QByteArray device = QFile::encodeName(pty.path());
    // Open before any holder, so that the exclusive mode does not keep it out.
    const int watch = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(watch, 0);
    const auto speed = [&] {
        termios t{};
        return ::tcgetattr(watch, &t) == 0 ? ::cfgetospeed(&t) : speed_t(-1);
    };
    const auto exclusive = [&] {
        int on = -1;
        return ::ioctl(watch, TIOCGEXCL, &on) == 0 ? on : -1;
    };
    for (const bool ourPort : {true, false}) {
        SCOPED_TRACE(ourPort ? "held by a port of ours" : "held by a program's lock alone");
        ComPort holder;
        pid_t child = -1;
        if (ourPort) {
            holder.setSettings(on(pty.path()));
            holder.open();
        } else {
            termios t{};
            ASSERT_EQ(::tcgetattr(watch, &t), 0);
            ::cfsetspeed(&t, B115200);
            ASSERT_EQ(::tcsetattr(watch, TCSANOW, &t), 0);
            child = lockInAChild(device);
            ASSERT_GT(child, 0);
        }
        ASSERT_EQ(speed(), speed_t(B115200));
        const int exclusiveBefore = exclusive();
        EXPECT_EQ(exclusiveBefore, ourPort ? 1 : 0);

        std::atomic<bool> watching{true};
        std::atomic<int> otherSpeeds{0};
        std::atomic<int> otherModes{0};
        std::thread watcher([&] {
            while (watching) {
                if (speed() != speed_t(B115200))
                    ++otherSpeeds;
                if (exclusive() != exclusiveBefore)
                    ++otherModes;
            }
        });
        PortSettings slow = on(link);
        slow.baudRate = 300;
        for (int attempt = 0; attempt < 20; ++attempt) {
            ComPort refused;
            refused.setSettings(slow);
            EXPECT_THROW(refused.open(), PortError);
            EXPECT_TRUE(refused.heldElsewhere());
            EXPECT_FALSE(refused.connected());
        }
        watching = false;
        watcher.join();
        EXPECT_EQ(otherSpeeds, 0) << "the line's speed moved";
        EXPECT_EQ(otherModes, 0) << "the exclusive mode moved";
        EXPECT_EQ(speed(), speed_t(B115200));
        EXPECT_EQ(exclusive(), exclusiveBefore);
        EXPECT_TRUE(pty.receive(1, 100).empty()) << "no byte from the refused program";
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    ::close(watch);
}

TEST(ComPort, TellsOfArrivalsAndWritesReachTheOtherSide) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    ComPort port;
    port.setSettings(on(pty.path()));
    port.open();

    Bytes got;
    QObject::connect(&port, &ComPort::readyRead, [&] {
        std::uint8_t b[16];
        for (std::int64_t n; (n = port.read(b, 16)) > 0;)
            got.insert(got.end(), b, b + n);
    });
    pty.send({0x93, 0x0A, 0x07, 0x09, 0x55});
    EXPECT_TRUE(QTest::qWaitFor([&] { return got.size() == 5; }, 10000));
    EXPECT_EQ(got, (Bytes{0x93, 0x0A, 0x07, 0x09, 0x55}));
    EXPECT_EQ(port.bytesWaiting(), 0);

    port.write(Bytes{0x01, 0x04}.data(), 2);
    EXPECT_EQ(pty.receive(2), (Bytes{0x01, 0x04}));
    Bytes chunk(1000);
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = std::uint8_t(i * 7);
    port.write(chunk.data(), std::int64_t(chunk.size()));
    EXPECT_EQ(pty.receive(chunk.size()), chunk);
}

TEST(ComPort, HangUpOfTheOtherSideIsReportedOnce) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    ComPort port;
    ComLed lamp;
    lamp.bind(&port);
    port.setSettings(on(pty.path()));
    port.open();
    QStringList failures;
    QObject::connect(&port, &ComPort::failed, [&](const QString& text) { failures << text; });
    bool closedBeforeReport = false;
    QObject::connect(&port, &ComPort::failed, [&] { closedBeforeReport = !port.connected(); });

    pty.hangUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !failures.isEmpty(); }, 10000));
    // The port is closed before the report: only what is already queued could add another.
    QCoreApplication::processEvents();
    ASSERT_EQ(failures.size(), 1);
    // Named as what it is, not by whatever the system said last (a pseudo-terminal's end of
    // file comes with no error of its own).
    EXPECT_TRUE(
        failures.front().contains(pty.path() + QStringLiteral(" потеряна: устройство отключено")))
        << failures.front().toStdString();
    EXPECT_TRUE(closedBeforeReport);
    EXPECT_FALSE(port.connected());
    EXPECT_FALSE(lamp.isLit());
}

TEST(ComPort, NewSettingsApplyAtOnceAndARenamedPortIsReopened) {
    Pty first;
    Pty second;
    ASSERT_TRUE(first.ok() && second.ok());
    ComPort port;
    port.setSettings(on(first.path()));
    port.open();

    PortSettings chosen = on(second.path());
    chosen.baudRate = 57600;
    port.setSettings(chosen);
    EXPECT_EQ(port.settings(), chosen);
    ASSERT_TRUE(port.connected());
    termios t{};
    ASSERT_EQ(::tcgetattr(second.master(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B57600));
    port.write(Bytes{0x01, 0x09}.data(), 2);
    EXPECT_EQ(second.receive(2), (Bytes{0x01, 0x09}));
    EXPECT_TRUE(first.receive(1, 100).empty());
}

// The board stops reading: the bytes written pile up until the driver's send buffer is full.
// Whether the driver refuses the next write ("Resource temporarily unavailable", here while the
// board's own bytes wait unread) or the write waits in vain, the text says what happened.
TEST(ComPort, ABoardThatStopsReadingIsNamedAsSuch) {
    struct Case {
        std::size_t boardSends; // unread bytes from the board
        QString why;
    } cases[] = {
        {5000,
         QStringLiteral("буфер передачи порта полон: системная ошибка 11 (Resource temporarily "
                        "unavailable))")},
        {0, QStringLiteral("остаток не принят за 4200 мс)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boardSends);
        Pty pty;
        ASSERT_TRUE(pty.ok());
        ComPort port;
        port.setSettings(on(pty.path()));
        port.open();
        pty.send(Bytes(c.boardSends, 0x07));
        const Bytes chunk(32, 0x55);
        QString text;
        for (int i = 0; i < 100000 && text.isEmpty(); ++i) {
            try {
                port.write(chunk.data(), std::int64_t(chunk.size()));
            } catch (const PortError& e) {
                text = QString::fromUtf8(e.what());
            }
        }
        EXPECT_TRUE(text.startsWith(QStringLiteral("Запись в COM-порт %1 не удалась: плата не "
                                                   "принимает посылаемые ей данные (")
                                        .arg(pty.path())))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" из 32 байт; ") + c.why)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nПроверьте, что плата включена и работает, "
                                                 "затем настройте порт заново.")))
            << text.toStdString();
    }
}

TEST(ComPort, AWriteToAHungUpPortThrowsAndIsNotReportedAgain) {
    Pty pty;
    ASSERT_TRUE(pty.ok());
    ComPort port;
    port.setSettings(on(pty.path()));
    port.open();
    int failures = 0;
    QObject::connect(&port, &ComPort::failed, [&] { ++failures; });

    pty.hangUp();
    const Bytes frame{0x01, 0x02, 0x00, 0x29};
    try {
        port.write(frame.data(), std::int64_t(frame.size()));
        ADD_FAILURE() << "a write to a hung-up port must throw";
    } catch (const PortError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            pty.path() + QStringLiteral(" потеряна: устройство отключено")))
            << e.what();
    }
    port.close(); // as the link does when a write fails
    QCoreApplication::processEvents(); // a report would be queued by now; nothing comes later
    EXPECT_EQ(failures, 0) << "the failure was the write's to report";
    EXPECT_THROW(port.write(frame.data(), 1), PortError) << "closed";
    std::uint8_t b = 0;
    EXPECT_THROW(port.read(&b, 1), PortError);
}
