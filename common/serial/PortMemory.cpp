/*
 * Stores the last chosen port with its line settings and decides which port is offered at the
 * start. offeredPort() joins the steps: rememberedPort() reads the store, portPresent() checks
 * that the port is there, and startingPort() falls back when either gives nothing. Stored values
 * are checked on reading: a bad line setting gives way to its default in PortSettings, while a
 * missing name voids the whole record.
 */
#include "PortMemory.h"

#include "PortSettings.h"
#include "UserSettings.h"

#include <QFileInfo>

namespace kv3 {

namespace {

const QString kGroup = QStringLiteral("port/");

} // namespace

QSettings portStore() {
    return userSettings(QStringLiteral("devconfig"));
}

std::optional<PortSettings> rememberedPort(const QSettings& settings) {
    const QString name = settings.value(kGroup + QStringLiteral("name")).toString();
    if (name.isEmpty())
        return std::nullopt;
    PortSettings p;
    p.portName = name;
    // A rate that is missing, not a number, zero or negative leaves the default of 115200.
    bool ok = false;
    const int baud = settings.value(kGroup + QStringLiteral("baud")).toInt(&ok);
    if (ok && baud > 0)
        p.baudRate = baud;
    // Accepts a stored number only if it is in `allowed`, so a dataBits of 9 yields Data8. Text
    // that is not a number reads as 0, which is refused for data and stop bits but equals NoParity
    // and NoFlowControl.
    const auto pick = [&](const char* key, auto fallback, std::initializer_list<int> allowed) {
        const int v = settings.value(kGroup + QLatin1String(key), int(fallback)).toInt();
        for (int a : allowed)
            if (a == v)
                return decltype(fallback)(v);
        return fallback;
    };
    p.dataBits =
        pick("dataBits", p.dataBits,
             {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8});
    p.parity = pick("parity", p.parity,
                    {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity,
                     QSerialPort::SpaceParity, QSerialPort::MarkParity});
    p.stopBits = pick("stopBits", p.stopBits,
                      {QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop});
    p.flowControl = pick(
        "flowControl", p.flowControl,
        {QSerialPort::NoFlowControl, QSerialPort::HardwareControl, QSerialPort::SoftwareControl});
    return p;
}

void rememberPort(QSettings& settings, const PortSettings& port) {
    // The keys and the integer form of the enums must match what rememberedPort() reads.
    settings.setValue(kGroup + QStringLiteral("name"), port.portName);
    settings.setValue(kGroup + QStringLiteral("baud"), port.baudRate);
    settings.setValue(kGroup + QStringLiteral("dataBits"), int(port.dataBits));
    settings.setValue(kGroup + QStringLiteral("parity"), int(port.parity));
    settings.setValue(kGroup + QStringLiteral("stopBits"), int(port.stopBits));
    settings.setValue(kGroup + QStringLiteral("flowControl"), int(port.flowControl));
}

PortSettings startingPort(const std::optional<PortSettings>& remembered,
                          const std::function<bool(const QString&)>& present,
                          const std::function<PortSettings()>& fallback) {
    // The record is used whole or not at all: when its port is absent, its baud rate and other
    // line settings are dropped too.
    if (remembered && present(remembered->portName))
        return *remembered;
    return fallback();
}

// With "ttyUSB0" remembered and "/dev/ttyUSB0" listed, the path test is skipped for want of a
// slash and the file name matches.
bool portPresent(const QString& name) {
    if (name.isEmpty())
        return false;
    // A device path that is there is present: the list of ports (a look at every serial device
    // of the system) is taken only for a name without one.
    if (name.startsWith(QLatin1Char('/')) && QFileInfo::exists(name))
        return true;
    // A name remembered before ports were named by their device path is still found.
    for (const ListedPort& port : listPorts())
        if (port.name == name || QFileInfo(port.name).fileName() == name)
            return true;
    return false;
}

PortSettings offeredPort(const std::function<PortSettings()>& fallback) {
    return startingPort(rememberedPort(portStore()), portPresent, fallback);
}

} // namespace kv3
