#pragma once

#include <QString>

#include <memory>

class QSerialPort;

namespace kv3 {

// One holder per serial device, whatever name it is opened by and whoever opens it, so that
// the windows and kv3ctl exclude each other and a port held by another program is refused
// with the busy message before anything touches its line (no line setting, no byte).
// One file per system: PortLock_posix.cpp (the device's own lock, taken before the port is
// opened), PortLock_windows.cpp (the system opens a COM port for one program at a time, so the
// port's own open is the lock and its refusal the busy port).
class PortLock {
public:
    PortLock();
    ~PortLock(); // lets go of the lock
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Before the port `portName` is opened: false when another holder has the device, which
    // then was not touched. A device that cannot even be looked at here is left to the port's
    // own open, which says why.
    bool take(const QString& portName);
    // Lets go of the lock (after the port was closed, or its open failed).
    void release();

    // Who holds the device, in the user's words ("Порт занят программой NAME, pid N."); empty
    // where the system does not tell.
    static QString holder(const QString& portName);

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

// Why an open of a serial port failed, in the system's terms.
struct PortOpenError {
    int code = 0;      // the system's error code (errno; on Windows the system error)
    QString text;      // the system's words
    bool busy = false; // held by another program
};

// Read right after `serial` failed to open `portName`.
PortOpenError portOpenError(const QSerialPort& serial, const QString& portName);
// The error of a port refused because PortLock::take() found it held.
PortOpenError portBusyError();
// A one-line hint for the failures a user can mend (a busy port, no such port, no permission:
// the group to join), or nothing.
QString portOpenHint(const QString& portName, const PortOpenError& error);

} // namespace kv3
