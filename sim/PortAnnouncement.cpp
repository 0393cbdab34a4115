#include "PortAnnouncement.h"

#include "SimulatedPorts.h"

#include <cstdio>

namespace kv3sim {

PortAnnouncement::PortAnnouncement(const QString& devicePath, const QString& description) {
    QString error;
    file_ = kv3::SimulatedPorts::announce(devicePath, description, error);
    if (file_.isEmpty()) // the board still works; it is only not offered in the setup dialog
        std::fprintf(stderr, "kv3sim: cannot announce the port: %s\n", error.toUtf8().constData());
}

PortAnnouncement::~PortAnnouncement() {
    withdraw();
}

void PortAnnouncement::withdraw() {
    kv3::SimulatedPorts::withdraw(file_);
    file_.clear();
}

} // namespace kv3sim
