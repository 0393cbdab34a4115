#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kv3ctl {

enum class Command { Ports, Identify, Read, Write, Flash, Pictures, Backups };

// What the command line asks for.
struct Request {
    Command command = Command::Ports;
    QStringList ports; // as given; "auto" alone asks to find the one board
    qint32 baudRate = 115200;
    bool json = false;
    bool quiet = false;
    bool probe = false;      // ports --probe
    QString output;          // read -o
    QString file;            // write FILE, flash FILE, pictures FILE
    QStringList changes;     // write --set NAME=VALUE, in order
    bool dryRun = false;     // write --dry-run: read, show the changes, write nothing
    bool verify = true;      // write: read the record back after writing (not with --no-verify)
    bool keepConfig = false; // flash --keep-config
    bool prune = false;      // backups --prune
};

// The name of a command as typed.
const char* commandName(Command command);

// Parses the command line. Returns the request, or nullopt when the program is to end at once
// with `exitCode` (0 after --help or --version, 2 for a usage error; the text has been printed).
std::optional<Request> parseCommandLine(int argc, char** argv, int& exitCode);

} // namespace kv3ctl
