#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// kv3ctl's stdout and stderr: every write is checked, and a result that could not be written is
// a failure of its own ("output"), not a success.
namespace kv3ctl::output {

// Before anything opens a file (kv3::console::prepare): a closed standard stream is held so
// that a port opened later never takes its number, and a reader that went away is a failed
// write, not the end of the program.
void prepareStandardStreams();

// Writes and flushes; the first failure of each stream is kept with the system's words.
void write(std::FILE* stream, const QByteArray& bytes);

struct Failure {
    QString stream; // "stdout" or "stderr"
    QString reason; // the system's words
    bool onStdout = false;
    bool onStderr = false;
    bool any() const { return onStdout || onStderr; }
};
// Flushes both streams and tells whether anything written to them, by us or by the command
// line's help, was lost.
Failure check();

} // namespace kv3ctl::output
