#pragma once

#include <QString>

namespace kv3sim {

// While it lives, tells the configurators on this machine that a simulated board is at
// `devicePath`: the port setup dialog lists it (see kv3::SimulatedPorts).
class PortAnnouncement {
public:
    PortAnnouncement(const QString& devicePath, const QString& description);
    ~PortAnnouncement();
    PortAnnouncement(const PortAnnouncement&) = delete;
    PortAnnouncement& operator=(const PortAnnouncement&) = delete;

    const QString& file() const { return file_; }
    // The device is gone: the announcement is withdrawn at once.
    void withdraw();

private:
    QString file_;
};

} // namespace kv3sim
