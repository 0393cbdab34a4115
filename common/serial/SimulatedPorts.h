#pragma once

#include <QString>
#include <vector>

namespace kv3 {

// A simulated board (kv3sim) announces its pseudo-terminal while it runs, so that the port
// setup dialog can offer it next to the real serial ports.
//
// Each running simulator writes one file named "<pid>.port" into directory(); the file holds
// the device path on its first line and a description on its second, and is removed when the
// simulator exits. Files of simulators that are no longer running are ignored.
struct SimulatedPort {
    QString devicePath;
    QString description;
};

class SimulatedPorts {
public:
    static QString directory(); // <temp>/kv3sim-<user id>
    static std::vector<SimulatedPort> list();

    // Writes the announcement of this process and tidies away those of simulators that were
    // killed outright. Returns the file written, or an empty string with `error` set.
    static QString announce(const QString& devicePath, const QString& description, QString& error);
    static void withdraw(const QString& file);
};

} // namespace kv3
