#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

// The standard streams of a command-line program: what the system gives it and how text reaches
// a person reading it. One file per system: Console_posix.cpp, Console_windows.cpp.
namespace kv3::console {

// Before anything opens a file: a standard stream that is closed is held by the null device
// opened for reading only, so that a port opened later never takes its number (and gets the
// results) and a write to the stream fails as it should. A reader that went away makes a write
// fail (an output failure like any other) instead of ending the program in the middle of a
// transfer with the board never let go. Text in every language reaches the console as written.
void prepare();

// Whether the stream (stdout or stderr) shows on a terminal a person reads, where lines can be
// drawn again in place.
bool isTerminal(std::FILE* stream);
// Columns of the terminal the stream shows on; 80 where that cannot be told.
int terminalColumns(std::FILE* stream);

// Writes UTF-8 text to stdout or stderr and flushes it. False when it could not be written
// whole, with `reason` in the system's words (our sentence first).
bool write(std::FILE* stream, const QByteArray& utf8, QString* reason);
// Flushes the stream; false when that fails or an earlier write to it had failed, with `reason`
// as for write().
bool flush(std::FILE* stream, QString* reason);

} // namespace kv3::console
