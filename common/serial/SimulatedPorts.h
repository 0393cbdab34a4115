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
//
// Another user of the machine must not be able to plant a port there: the folder is used only
// when it belongs to this user alone (owned by the user, mode 0700, not a link), and only files
// owned by the user are read. A live process id proves nothing (pid 1 is always alive).
//
// The simulated board is a Linux program: on Windows nothing is announced and none is listed
// (a simulated board reaches a Windows program as a COM port of its own).
// One file per system: SimulatedPorts_posix.cpp, SimulatedPorts_windows.cpp.
struct SimulatedPort {
    QString devicePath;
    QString description;
};

class SimulatedPorts {
public:
    // "kv3sim" in $XDG_RUNTIME_DIR when that is set, else "kv3sim-<user id>" in the temporary
    // folder, where anyone could have made it first.
    static QString directory();
    // Nothing when the folder is missing or not this user's alone.
    static std::vector<SimulatedPort> list();
    // The announcements in `folder` that are files of `user` (list() asks with this user's id,
    // once the folder is known to be this user's alone), of simulators still running.
    static std::vector<SimulatedPort> announcements(const QString& folder, unsigned long user);

    // Writes the announcement of this process and tidies away those of simulators that were
    // killed outright. Creates the folder (mode 0700) when it is missing and refuses one that is
    // not this user's alone. Returns the file written, or an empty string with `error` set.
    static QString announce(const QString& devicePath, const QString& description, QString& error);
    static void withdraw(const QString& file);
};

} // namespace kv3
