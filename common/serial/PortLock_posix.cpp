#include "PortLock.h"

#include "CommonTexts.h"
#include "PortNames.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kv3 {

namespace {

QString systemWords(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

// A descriptor of the device of our own that holds the device's lock for as long as the port
// is open. The exclusive mode of the terminal does not stop root, and the port's lock file goes
// by the name, so the lock is flock() on the device itself. It is taken before the port is
// opened, so that a program refused for a busy device has not touched it: no line setting, no
// exclusive mode, no byte (the port's own open sets the line and the exclusive mode first, and
// its close clears the mode for the holder too).
struct PortLock::Held {
    int fd = -1;
};

PortLock::PortLock() : held_(std::make_unique<Held>()) {}

PortLock::~PortLock() {
    release();
}

bool PortLock::take(const QString& portName) {
    release(); // a port the system closed under us kept its lock until now
    const QString location = portDevice(portName);
    // Through a link to the device itself (a USB adapter's stable name); the device is then
    // opened by its own name and never through a further link.
    const QString canonical = QFileInfo(location).canonicalFilePath();
    const QByteArray device = QFile::encodeName(canonical.isEmpty() ? location : canonical);
    int fd = -1;
    do
        fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    bool busy = fd < 0 && errno == EBUSY; // held in the terminal's exclusive mode
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        ::close(fd);
        fd = -1;
    }
    if (busy)
        return false;
    held_->fd = fd;
    return true;
}

void PortLock::release() {
    if (held_->fd >= 0)
        ::close(held_->fd);
    held_->fd = -1;
}

// From the system's table of locks; empty when it cannot be found (no lock of ours, another
// namespace, no /proc).
QString PortLock::holder(const QString& portName) {
    struct stat info {};
    if (::stat(QFile::encodeName(portDevice(portName)).constData(), &info) != 0)
        return {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // "1: FLOCK  ADVISORY  WRITE 1234 00:19:5 0 EOF": the pid, then major:minor:inode of the
    // file system the locked file lives on.
    const QString self = QString::number(::getpid());
    const QString file = QStringLiteral("%1:%2:%3")
                             .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(quint64(info.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList parts =
            QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 6 || parts[1] != QLatin1String("FLOCK"))
            continue;
        if (parts[5] != file || parts[4] == self)
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(parts[4]));
        QString name;
        if (comm.open(QIODevice::ReadOnly))
            name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        if (name.isEmpty())
            name = QStringLiteral("?");
        return commonTexts::text(commonTexts::kPortHeldBy).arg(name, parts[4]);
    }
    return {};
}

// The port's own text is the system's text for errno, except when the device's lock could not
// be taken.
PortOpenError portOpenError(const QSerialPort& serial, const QString& portName) {
    const int code = errno;
    PortOpenError error;
    if (serial.errorString().contains(QStringLiteral("locking"))) {
        // The device's lock is taken before the device is opened, and its failure does not say
        // why: a device that cannot even be looked up (a name too long, say) is reported as
        // such; one that is there is held by another program.
        struct stat info {};
        if (::stat(QFile::encodeName(portDevice(portName)).constData(), &info) != 0)
            error = {errno, systemWords(errno)};
        else
            error = {EBUSY, systemWords(EBUSY)};
    } else if (systemWords(code) == serial.errorString()) {
        error = {code, serial.errorString()};
    } else {
        switch (serial.error()) {
        case QSerialPort::DeviceNotFoundError:
            error = {ENOENT, serial.errorString()};
            break;
        case QSerialPort::PermissionError:
            error = {EACCES, serial.errorString()};
            break;
        default:
            error = {code, serial.errorString()};
            break;
        }
    }
    error.busy = error.code == EBUSY; // held under this very name
    return error;
}

PortOpenError portBusyError() {
    return {EBUSY, systemWords(EBUSY), true};
}

QString portOpenHint(const QString& portName, const PortOpenError& error) {
    const int code = error.code;
    if (code == EBUSY)
        return commonTexts::text(commonTexts::kPortBusy);
    if (code == ENOENT || code == ENODEV || code == ENXIO)
        return commonTexts::text(commonTexts::kNoSuchPort);
    if (code == EACCES || code == EPERM) {
        const QString location = portDevice(portName);
        QString group = QFileInfo(location).group();
        if (group.isEmpty() || group == QStringLiteral("root"))
            group = QStringLiteral("dialout");
        return commonTexts::text(commonTexts::kPortPermission).arg(group, location);
    }
    return {};
}

} // namespace kv3
