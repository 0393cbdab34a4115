/*
 * Builds one list of real and simulated ports and picks the default from it. listPorts() gathers
 * both kinds, and PortSettings::defaults() splits them by the `simulated` flag so that
 * chooseDefaultPort() can rank them. Only the port name is worked out; the other settings keep
 * their initial values.
 */
#include "PortSettings.h"

#include "PortNames.h"
#include "SimulatedPorts.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace kv3 {

bool samePort(const QString& a, const QString& b) {
    return a == b || portIdentity(a) == portIdentity(b);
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
        // Empty words and a maker identical to the description are left out, so no text appears
        // twice.
        for (const QString& w : {info.description(), info.manufacturer()})
            if (!w.isEmpty() && !words.contains(w))
                words << w;
        const QString name = listedPortName(info);
        out.push_back({name, listedPortHasDevice(info), words.join(QStringLiteral(", ")), false});
    }
    // A simulated port the system already lists under the same name keeps that entry, with
    // `simulated` false.
    for (const SimulatedPort& sim : SimulatedPorts::list())
        if (std::none_of(out.begin(), out.end(),
                         [&](const ListedPort& p) { return p.name == sim.devicePath; }))
            out.push_back({sim.devicePath, false, sim.description, true});
    return out;
}

PortSettings PortSettings::defaults() {
    PortSettings s;
    std::vector<ListedPort> listed;
    std::vector<QString> sims;
    for (const ListedPort& port : listPorts()) {
        if (port.simulated)
            sims.push_back(port.name);
        else
            listed.push_back(port);
    }
    s.portName = chooseDefaultPort(listed, sims);
    // This may be empty as well, so callers can get settings without a port name.
    if (s.portName.isEmpty())
        s.portName = portWhenNoneListed();
    return s;
}

} // namespace kv3
