/*
 * Maps port names to device paths on POSIX systems, using Qt's port information and the file
 * system.
 */
#include "PortNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace kv3 {

QString listedPortName(const QSerialPortInfo& info) {
    return info.systemLocation();
}

bool listedPortHasDevice(const QSerialPortInfo& info) {
    return info.hasVendorIdentifier() || !info.description().isEmpty();
}

QString portDevice(const QString& portName) {
    if (portName.startsWith(QLatin1Char('/')))
        return portName;
    const QString listed = QSerialPortInfo(portName).systemLocation();
    if (listed.isEmpty()) // where the port opens a name that is not listed
        return QStringLiteral("/dev/") + portName;
    return listed;
}

QString portIdentity(const QString& portName) {
    const QString real = QFileInfo(portName).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so an absent device is compared
    // by its tidied path: "/dev//ttyUSB0" becomes "/dev/ttyUSB0".
    return real.isEmpty() ? QDir::cleanPath(portName) : real;
}

QString portWhenNoneListed() {
    return {};
}

QString examplePortName() {
    return QStringLiteral("/dev/ttyUSB0");
}

} // namespace kv3
