#include "ComPort.h"

#include "CommonTexts.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

#include <optional>

namespace kv3 {

namespace {

QString deviceLocation(const QString& portName) {
    if (portName.startsWith(QLatin1Char('/')))
        return portName;
    const QString listed = QSerialPortInfo(portName).systemLocation();
#ifdef Q_OS_UNIX
    if (listed.isEmpty()) // where the port opens a name that is not listed
        return QStringLiteral("/dev/") + portName;
#endif
    return listed;
}

struct SystemError {
    int code;
    QString text;
};

// The system's code and text of a failed open. On Unix the port's own text is the system's
// text for errno, except when the device's lock could not be taken.
SystemError openError(const QSerialPort& serial, const QString& portName) {
#ifdef Q_OS_WIN
    return {int(::GetLastError()), serial.errorString()};
#else
    const int code = errno;
    if (serial.errorString().contains(QStringLiteral("locking"))) {
        // The device's lock is taken before the device is opened, and its failure does not say
        // why: a device that cannot even be looked up (a name too long, say) is reported as
        // such; one that is there is held by another program.
        struct stat info {};
        if (::stat(QFile::encodeName(deviceLocation(portName)).constData(), &info) != 0)
            return {errno, QString::fromLocal8Bit(std::strerror(errno))};
        return {EBUSY, QString::fromLocal8Bit(std::strerror(EBUSY))};
    }
    if (QString::fromLocal8Bit(std::strerror(code)) == serial.errorString())
        return {code, serial.errorString()};
    switch (serial.error()) {
    case QSerialPort::DeviceNotFoundError:
        return {ENOENT, serial.errorString()};
    case QSerialPort::PermissionError:
        return {EACCES, serial.errorString()};
    default:
        return {code, serial.errorString()};
    }
#endif
}

#ifdef Q_OS_UNIX
// Who holds the lock on the device ("Порт занят программой NAME, pid N."), from the system's
// table of locks; empty when it cannot be found (no lock of ours, another namespace, no /proc).
QString lockHolder(const QString& portName) {
    struct stat info {};
    if (::stat(QFile::encodeName(deviceLocation(portName)).constData(), &info) != 0)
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
#endif

// A one-line hint for the failures a user can mend, or nothing.
QString openHint(const QString& portName, int code) {
#ifdef Q_OS_WIN
    if (code == ERROR_ACCESS_DENIED)
        return commonTexts::text(commonTexts::kPortBusy);
#else
    if (code == EBUSY)
        return commonTexts::text(commonTexts::kPortBusy);
    if (code == ENOENT || code == ENODEV || code == ENXIO)
        return commonTexts::text(commonTexts::kNoSuchPort);
    if (code == EACCES || code == EPERM) {
        const QString location = deviceLocation(portName);
        QString group = QFileInfo(location).group();
        if (group.isEmpty() || group == QStringLiteral("root"))
            group = QStringLiteral("dialout");
        return commonTexts::text(commonTexts::kPortPermission).arg(group, location);
    }
#endif
    Q_UNUSED(portName);
    return {};
}

// A failed open in the user's words first ("Такого порта нет: …", or that the port would not
// open), then the port component's own message with the system's error code, in brackets.
QString openFailureText(const QString& portName, const QString& hint, const SystemError& error) {
    const QString words =
        hint.isEmpty() ? commonTexts::text(commonTexts::kCannotOpen).arg(portName) : hint;
    return words + QStringLiteral("\n(Unable to open com port %1: system error %2 (%3))")
                       .arg(portName)
                       .arg(error.code)
                       .arg(error.text);
}

// A write the driver refused because its send buffer is full ("Resource temporarily
// unavailable"): the other end takes nothing.
bool sendBufferFull(const QSerialPort& serial) {
#ifdef Q_OS_UNIX
    return serial.error() == QSerialPort::ResourceError &&
           (serial.errorString() == QString::fromLocal8Bit(std::strerror(EAGAIN)) ||
            serial.errorString() == QString::fromLocal8Bit(std::strerror(EWOULDBLOCK)));
#else
    Q_UNUSED(serial);
    return false;
#endif
}

// Why a write did not complete, in words a board owner understands, the system's words after.
QString writeFailure(const QString& portName, const QSerialPort& serial, qint64 count,
                     bool timedOut) {
    const qint64 notSent = serial.bytesToWrite();
    if (timedOut || sendBufferFull(serial)) {
        const QString why =
            timedOut ? commonTexts::text(commonTexts::kRestNotTaken).arg(100 * count + 1000)
                     : commonTexts::text(commonTexts::kSendBufferFull)
                           .arg(EAGAIN)
                           .arg(serial.errorString());
        return commonTexts::text(commonTexts::kBoardNotTaking)
            .arg(portName)
            .arg(notSent)
            .arg(count)
            .arg(why);
    }
    if (serial.error() == QSerialPort::ResourceError)
        return commonTexts::text(commonTexts::kPortLost).arg(portName, serial.errorString());
    return commonTexts::text(commonTexts::kWriteFailed).arg(portName, serial.errorString());
}

} // namespace

class ComPort::Private {
public:
    Private(ComPort* q, const PortSettings& settings) : q(q), settings(settings) {}

    // Errors raised while one of our own calls runs are reported by that call.
    struct InCall {
        explicit InCall(Private* d) : d(d) { ++d->inCall; }
        ~InCall() { --d->inCall; }
        Private* d;
    };

    void onError(QSerialPort::SerialPortError error);
    void askLowLatency();
    void restoreLatency();
    void holdLinesInactive();
    void applyLineSettings();

    ComPort* q;
    QSerialPort serial;
    PortSettings settings;
    int inCall = 0;
    bool failing = false;
    QString openFailure;
    bool heldElsewhere = false;
    // The driver's flags before low-latency mode was asked for, to be put back on close.
    std::optional<int> driverFlags;
#ifdef Q_OS_UNIX
    // A descriptor of the device of our own that holds the device's lock for as long as the
    // port is open; -1 while it is closed.
    int lockFd = -1;
    bool takeDeviceLock();
    void dropDeviceLock();
#endif
};

#ifdef Q_OS_UNIX
// One holder per device, whatever name it is opened by and whoever opens it: the exclusive mode
// of the terminal does not stop root, and the port's lock file goes by the name. The lock is
// taken on a descriptor of our own before the port is opened, so that a program refused for a
// busy device has not touched it: no line setting, no exclusive mode, no byte (the port's own
// open sets the line and the exclusive mode first, and its close clears the mode for the
// holder too). Returns false when another holder has the device; openFailure and heldElsewhere
// tell it then. A device that will not open here is left to the port's open, which names why.
bool ComPort::Private::takeDeviceLock() {
    dropDeviceLock(); // a port the system closed under us kept its lock until now
    const QString location = deviceLocation(settings.portName);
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
    if (busy) {
        const QString holder = lockHolder(settings.portName);
        openFailure = holder.isEmpty() ? commonTexts::text(commonTexts::kPortHeld) : holder;
        heldElsewhere = true;
        return false;
    }
    lockFd = fd;
    return true;
}

void ComPort::Private::dropDeviceLock() {
    if (lockFd >= 0)
        ::close(lockFd);
    lockFd = -1;
}
#endif

// Many USB-serial adapters hold a lone received byte back for several milliseconds before
// passing it on; with one request byte per 32-byte chunk that makes an upload several times
// slower than the wire. Linux drivers that know low-latency mode pass each byte on at once.
// A pseudo-terminal or a driver without the mode refuses, and the port works as it is.
void ComPort::Private::askLowLatency() {
#ifdef Q_OS_LINUX
    const int fd = int(serial.handle());
    serial_struct info{};
    if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &info) != 0)
        return;
    if (info.flags & ASYNC_LOW_LATENCY)
        return;
    const int before = info.flags;
    info.flags |= ASYNC_LOW_LATENCY;
    if (::ioctl(fd, TIOCSSERIAL, &info) == 0)
        driverFlags = before;
#endif
}

void ComPort::Private::restoreLatency() {
#ifdef Q_OS_LINUX
    if (!driverFlags)
        return;
    const int fd = int(serial.handle());
    serial_struct info{};
    if (fd >= 0 && ::ioctl(fd, TIOCGSERIAL, &info) == 0) {
        info.flags = *driverFlags;
        ::ioctl(fd, TIOCSSERIAL, &info);
    }
    driverFlags.reset();
#endif
}

void ComPort::Private::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
    case QSerialPort::NotOpenError:
        return;
    default:
        break;
    }
    if (inCall > 0 || !serial.isOpen() || failing)
        return;
    failing = true;
    // The system's text for a vanished device ("Resource temporarily unavailable" and the
    // like) says little; name what happened and keep the system's words after it. A read that
    // finds the end of the device (a pseudo-terminal whose other side went away) comes as a
    // read error with no system error of its own, so its text is whatever failed before.
    QString text;
    if (error == QSerialPort::ResourceError)
        text =
            commonTexts::text(commonTexts::kPortLost).arg(settings.portName, serial.errorString());
    else if (error == QSerialPort::ReadError)
        text = commonTexts::text(commonTexts::kPortLost)
                   .arg(settings.portName, commonTexts::text(commonTexts::kNoLongerReadable));
    else
        text = commonTexts::text(commonTexts::kPortLostOther)
                   .arg(settings.portName, serial.errorString());
    // Closed after the port's own notification has returned, and reported once.
    QMetaObject::invokeMethod(
        q,
        [this, text] {
            if (!failing)
                return;
            q->close();
            emit q->failed(text);
        },
        Qt::QueuedConnection);
}

void ComPort::Private::holdLinesInactive() {
    // A pseudo-terminal has no modem lines ("Inappropriate ioctl for device"); lines that
    // cannot be set are none the board needs, so failures here are not reported.
    InCall call(this);
    if (serial.flowControl() != QSerialPort::HardwareControl)
        serial.setRequestToSend(false);
    serial.setDataTerminalReady(false);
    serial.clearError();
}

void ComPort::Private::applyLineSettings() {
    serial.setBaudRate(settings.baudRate);
    serial.setDataBits(settings.dataBits);
    serial.setParity(settings.parity);
    serial.setStopBits(settings.stopBits);
    serial.setFlowControl(settings.flowControl);
}

ComPort::ComPort(QObject* parent) : ComPort(PortSettings::defaults(), parent) {}

ComPort::ComPort(const PortSettings& settings, QObject* parent)
    : QObject(parent), d(new Private(this, settings)) {
    d->serial.setReadBufferSize(1024);
    connect(&d->serial, &QSerialPort::readyRead, this, &ComPort::readyRead);
    connect(&d->serial, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { d->onError(error); });
}

ComPort::~ComPort() {
    d->serial.close();
#ifdef Q_OS_UNIX
    d->dropDeviceLock();
#endif
    delete d;
}

PortSettings ComPort::settings() const {
    return d->settings;
}

void ComPort::setSettings(const PortSettings& settings) {
    const bool wasOpen = isOpen();
    const bool renamed = settings.portName != d->settings.portName;
    d->settings = settings;
    if (!wasOpen)
        return;
    if (renamed) {
        close();
        open();
        return;
    }
    Private::InCall call(d);
    d->applyLineSettings();
    if (d->serial.error() != QSerialPort::NoError &&
        d->serial.error() != QSerialPort::UnsupportedOperationError)
        throw PortError(commonTexts::text(commonTexts::kLineSettingsFailed)
                            .arg(d->settings.portName, d->serial.errorString())
                            .toStdString());
    d->holdLinesInactive();
}

void ComPort::open() {
    if (isOpen())
        return;
    Private::InCall call(d);
    d->heldElsewhere = false;
#ifdef Q_OS_UNIX
    if (!d->takeDeviceLock()) {
        const QString holder = lockHolder(d->settings.portName);
        throw PortError(openFailureText(d->settings.portName,
                                        holder.isEmpty() ? commonTexts::text(commonTexts::kPortBusy)
                                                         : holder,
                                        {EBUSY, QString::fromLocal8Bit(std::strerror(EBUSY))})
                            .toStdString());
    }
#endif
    d->serial.setPortName(d->settings.portName);
    d->applyLineSettings();
    errno = 0;
    if (!d->serial.open(QIODevice::ReadWrite)) {
#ifdef Q_OS_UNIX
        d->dropDeviceLock();
#endif
        const SystemError error = openError(d->serial, d->settings.portName);
        QString hint = openHint(d->settings.portName, error.code);
        d->openFailure = hint.isEmpty() ? error.text : hint;
#ifdef Q_OS_UNIX
        // Held under this very name: the holder is named where its lock shows it.
        if (error.code == EBUSY) {
            d->heldElsewhere = true;
            const QString holder = lockHolder(d->settings.portName);
            d->openFailure = holder.isEmpty() ? commonTexts::text(commonTexts::kPortHeld) : holder;
            if (!holder.isEmpty())
                hint = holder;
        }
#endif
        d->serial.clearError();
        throw PortError(openFailureText(d->settings.portName, hint, error).toStdString());
    }
    d->holdLinesInactive();
    d->askLowLatency();
    // Bytes queued before the open (a stale reply, noise of the line) belong to no exchange
    // of this connection.
    d->serial.clear(QSerialPort::Input);
    d->serial.clearError();
    d->failing = false;
    d->openFailure.clear();
    emit connectedChanged(true);
}

QString ComPort::openFailure() const {
    return d->openFailure;
}

bool ComPort::heldElsewhere() const {
    return d->heldElsewhere;
}

bool ComPort::isOpen() const {
    return d->serial.isOpen();
}

std::int64_t ComPort::bytesWaiting() const {
    return d->serial.isOpen() ? d->serial.bytesAvailable() : 0;
}

std::int64_t ComPort::read(std::uint8_t* data, std::int64_t count) {
    if (!isOpen())
        throw PortError(commonTexts::text(commonTexts::kNotOpen).toStdString());
    Private::InCall call(d);
    const qint64 n = d->serial.read(reinterpret_cast<char*>(data), count);
    if (n < 0)
        throw PortError(commonTexts::text(commonTexts::kReadFailed)
                            .arg(d->settings.portName, d->serial.errorString())
                            .toStdString());
    return n;
}

void ComPort::write(const std::uint8_t* data, std::int64_t count) {
    if (!isOpen())
        throw PortError(commonTexts::text(commonTexts::kNotOpen).toStdString());
    Private::InCall call(d);
#ifndef Q_OS_WIN
    // Straight to the device while nothing of an earlier write waits in the port's buffer: the
    // buffer has the event loop watch for writability once per write, which costs the lockstep
    // exchange more than the write itself.
    if (d->serial.bytesToWrite() == 0) {
        ssize_t put = 0;
        do
            put = ::write(int(d->serial.handle()), data, std::size_t(count));
        while (put < 0 && errno == EINTR);
        if (put == count)
            return;
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            const int code = errno;
            const QString system = QString::fromLocal8Bit(std::strerror(code));
            throw PortError(commonTexts::text(code == EIO || code == ENXIO || code == ENODEV
                                                  ? commonTexts::kPortLost
                                                  : commonTexts::kWriteFailed)
                                .arg(d->settings.portName, system)
                                .toStdString());
        }
        if (put > 0) {
            data += put;
            count -= put;
        }
    }
#endif
    if (d->serial.write(reinterpret_cast<const char*>(data), count) != count)
        throw PortError(writeFailure(d->settings.portName, d->serial, count, false).toStdString());
    // Mostly the bytes go out at once; only what the driver did not take is waited for.
    d->serial.flush();
    const QDeadlineTimer deadline(100 * count + 1000);
    while (d->serial.bytesToWrite() > 0) {
        const bool progressed = d->serial.waitForBytesWritten(int(deadline.remainingTime()));
        if (progressed)
            continue;
        const bool timedOut =
            deadline.hasExpired() || d->serial.error() == QSerialPort::TimeoutError;
        throw PortError(
            writeFailure(d->settings.portName, d->serial, count, timedOut).toStdString());
    }
}

void ComPort::close() {
    d->failing = false;
    if (!d->serial.isOpen()) {
#ifdef Q_OS_UNIX
        d->dropDeviceLock();
#endif
        return;
    }
    d->restoreLatency();
    d->serial.close();
#ifdef Q_OS_UNIX
    d->dropDeviceLock();
#endif
    emit connectedChanged(false);
}

} // namespace kv3
