#include "PortLock.h"

#include "CommonTexts.h"
#include "SystemErrors.h"

#include <QSerialPort>

#include <windows.h>

namespace kv3 {

// The system opens a COM port for one program at a time: the port's own open (CreateFile with
// no sharing) is the lock, and a port another program holds is refused there with "access
// denied" before anything of its line is touched. Nothing is taken before the open.
struct PortLock::Held {};

PortLock::PortLock() = default;
PortLock::~PortLock() = default;

bool PortLock::take(const QString& portName) {
    Q_UNUSED(portName);
    return true;
}

void PortLock::release() {}

// The system does not tell which program holds a COM port.
QString PortLock::holder(const QString& portName) {
    Q_UNUSED(portName);
    return {};
}

PortOpenError portOpenError(const QSerialPort& serial, const QString& portName) {
    Q_UNUSED(portName);
    switch (serial.error()) {
    case QSerialPort::PermissionError: // ERROR_ACCESS_DENIED: another program has it open
        return {int(ERROR_ACCESS_DENIED), serial.errorString(), true};
    case QSerialPort::DeviceNotFoundError:
        return {int(ERROR_FILE_NOT_FOUND), serial.errorString(), false};
    default:
        return {int(::GetLastError()), serial.errorString(), false};
    }
}

PortOpenError portBusyError() {
    return {int(ERROR_ACCESS_DENIED), systemCallWords(ERROR_ACCESS_DENIED), true};
}

QString portOpenHint(const QString& portName, const PortOpenError& error) {
    Q_UNUSED(portName);
    if (error.busy || error.code == int(ERROR_SHARING_VIOLATION))
        return commonTexts::text(commonTexts::kPortBusy);
    if (error.code == int(ERROR_FILE_NOT_FOUND) || error.code == int(ERROR_PATH_NOT_FOUND))
        return commonTexts::text(commonTexts::kNoSuchPort);
    return {};
}

} // namespace kv3
