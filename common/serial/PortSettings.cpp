#include "PortSettings.h"

#include "SimulatedPorts.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace kv3 {

namespace {

QString realDevice(const QString& name) {
    const QString real = QFileInfo(name).canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(name) : real;
}

} // namespace

bool samePort(const QString& a, const QString& b) {
    return a == b || realDevice(a) == realDevice(b);
}

QString chooseDefaultPort(const std::vector<ListedPort>& listed,
                          const std::vector<QString>& simulatedBoards) {
    for (const ListedPort& port : listed)
        if (port.hasDevice)
            return port.name;
    if (!simulatedBoards.empty())
        return simulatedBoards.front();
    if (!listed.empty())
        return listed.front().name;
    return {};
}

std::vector<ListedPort> listPorts() {
    std::vector<ListedPort> out;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QStringList words;
        for (const QString& w : {info.description(), info.manufacturer()})
            if (!w.isEmpty() && !words.contains(w))
                words << w;
#ifdef Q_OS_WIN
        const QString name = info.portName();
#else
        const QString name = info.systemLocation();
#endif
        out.push_back({name, info.hasVendorIdentifier() || !info.description().isEmpty(),
                       words.join(QStringLiteral(", ")), false});
    }
    for (const SimulatedPort& sim : SimulatedPorts::list())
        if (std::none_of(out.begin(), out.end(),
                         [&](const ListedPort& p) { return p.name == sim.devicePath; }))
            out.push_back({sim.devicePath, false, sim.description, true});
    return out;
}

PortSettings PortSettings::defaults() {
    PortSettings s;
#ifdef Q_OS_WIN
    s.portName = QStringLiteral("COM1");
#else
    std::vector<ListedPort> listed;
    std::vector<QString> sims;
    for (const ListedPort& port : listPorts()) {
        if (port.simulated)
            sims.push_back(port.name);
        else
            listed.push_back(port);
    }
    s.portName = chooseDefaultPort(listed, sims);
#endif
    return s;
}

} // namespace kv3
