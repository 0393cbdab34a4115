/*
 * Works on the descriptor beneath a QSerialPort to change the driver's low-latency flag and to
 * write bytes past the port's own buffer. ask() leaves the old flags in driverFlags_ and restore()
 * puts them back, so restore() has to run while the descriptor is still open. On systems other
 * than Linux both do nothing.
 */
#include "LowLatency.h"

#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace kv3 {

// Linux drivers that know low-latency mode pass each byte on at once.
void LowLatency::ask(const QSerialPort& serial) {
#ifdef __linux__
    const int fd = int(serial.handle());
    serial_struct info{};
    if (fd < 0 || ::ioctl(fd, TIOCGSERIAL, &info) != 0)
        return;
    // Nothing is saved when the mode is already on, so restore() has no reason to turn it off.
    if (info.flags & ASYNC_LOW_LATENCY)
        return;
    const int before = info.flags;
    info.flags |= ASYNC_LOW_LATENCY;
    if (::ioctl(fd, TIOCSSERIAL, &info) == 0)
        driverFlags_ = before;
#else
    Q_UNUSED(serial);
#endif
}

void LowLatency::restore(const QSerialPort& serial) {
#ifdef __linux__
    if (!driverFlags_)
        return;
    const int fd = int(serial.handle());
    // TIOCSSERIAL takes the whole structure, so the current settings are read first and only the
    // flags are replaced.
    serial_struct info{};
    if (fd >= 0 && ::ioctl(fd, TIOCGSERIAL, &info) == 0) {
        info.flags = *driverFlags_;
        ::ioctl(fd, TIOCSSERIAL, &info);
    }
    driverFlags_.reset();
#else
    Q_UNUSED(serial);
#endif
}

DirectWrite writeDirectly(const QSerialPort& serial, const std::uint8_t* data, std::int64_t count) {
    DirectWrite result;
    ssize_t put = 0;
    do
        put = ::write(int(serial.handle()), data, std::size_t(count));
    while (put < 0 && errno == EINTR);
    // A short write counts as success: if 20 of 32 bytes are taken, `written` is 20.
    if (put >= 0) {
        result.written = put;
        return result;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK)
        return result; // the driver's buffer is full: the port's buffer waits for room
    // Copied at once, because later library calls may change errno.
    const int code = errno;
    result.failed = true;
    result.lost = code == EIO || code == ENXIO || code == ENODEV;
    result.text = QString::fromLocal8Bit(std::strerror(code));
    return result;
}

// "Resource temporarily unavailable": the other end takes nothing.
std::optional<int> sendBufferFull(const QSerialPort& serial) {
    if (serial.error() != QSerialPort::ResourceError)
        return std::nullopt;
    for (const int code : {EAGAIN, EWOULDBLOCK})
        if (serial.errorString() == QString::fromLocal8Bit(std::strerror(code)))
            return EAGAIN;
    return std::nullopt;
}

} // namespace kv3
