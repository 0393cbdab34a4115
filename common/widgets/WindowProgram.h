#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace kv3 {

// What tells one window program from the other at start.
struct WindowProgram {
    const char* name;        // the program's name, as its command line and settings know it
    const char* desktopFile; // its desktop entry, for the icon and name the desktop shows
    // The help for the one file the program takes, in the language of the moment; none: it
    // takes none.
    QString (*fileHelp)() = nullptr;
};

// Starts a window program and returns its exit code: the process set-up, --help and --version
// before anything needs a display, the application object, the command line, the language, then
// the window `makeWindow` builds (given the file named on the command line, or an empty text),
// shown until the program ends.
int runWindowProgram(
    int argc, char** argv, const WindowProgram& program,
    const std::function<std::unique_ptr<QWidget>(const QString& file)>& makeWindow);

} // namespace kv3
