#include "SimulatedPorts.h"

#include <QDir>

namespace kv3 {

// The simulated board runs on Linux only; to a Windows program it is a COM port like any other
// (under Wine, a COM port linked to its pseudo-terminal), listed by the system.
QString SimulatedPorts::directory() {
    return QDir::tempPath() + QStringLiteral("/kv3sim-") + qEnvironmentVariable("USERNAME");
}

std::vector<SimulatedPort> SimulatedPorts::list() {
    return {};
}

std::vector<SimulatedPort> SimulatedPorts::announcements(const QString& folder,
                                                         unsigned long user) {
    Q_UNUSED(folder);
    Q_UNUSED(user);
    return {};
}

QString SimulatedPorts::announce(const QString& devicePath, const QString& description,
                                 QString& error) {
    Q_UNUSED(devicePath);
    Q_UNUSED(description);
    error = QStringLiteral("simulated boards are announced on Linux only");
    return {};
}

} // namespace kv3
