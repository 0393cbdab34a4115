#include "PortNames.h"

#include <QSerialPortInfo>

namespace kv3 {

namespace {

// "\\.\COM12" (or "//./COM12", "\\?\COM12") and "COM12" name one port.
QString withoutDevicePrefix(const QString& portName) {
    for (const char* prefix : {"\\\\.\\", "//./", "\\\\?\\"})
        if (portName.startsWith(QLatin1String(prefix)))
            return portName.mid(4);
    return portName;
}

} // namespace

QString listedPortName(const QSerialPortInfo& info) {
    return info.portName(); // "COM3", as the Device Manager shows it
}

bool listedPortHasDevice(const QSerialPortInfo& info) {
    return info.hasVendorIdentifier();
}

QString portDevice(const QString& portName) {
    const QString bare = withoutDevicePrefix(portName);
    return bare == portName ? QStringLiteral("\\\\.\\") + portName : portName;
}

// The system's names of devices know no case.
QString portIdentity(const QString& portName) {
    return withoutDevicePrefix(portName.trimmed()).toUpper();
}

// The first serial port of a PC.
QString portWhenNoneListed() {
    return QStringLiteral("COM1");
}

QString examplePortName() {
    return QStringLiteral("COM3");
}

} // namespace kv3
