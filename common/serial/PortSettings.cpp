#include "PortSettings.h"

#include "SimulatedPorts.h"

#include <QSerialPortInfo>

namespace kv3 {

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

PortSettings PortSettings::defaults() {
    PortSettings s;
#ifdef Q_OS_WIN
    s.portName = QStringLiteral("COM1");
#else
    std::vector<ListedPort> listed;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        listed.push_back(
            {info.portName(), info.hasVendorIdentifier() || !info.description().isEmpty()});
    std::vector<QString> sims;
    for (const SimulatedPort& sim : SimulatedPorts::list())
        sims.push_back(sim.devicePath);
    s.portName = chooseDefaultPort(listed, sims);
#endif
    return s;
}

} // namespace kv3
