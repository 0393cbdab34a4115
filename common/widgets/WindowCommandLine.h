#pragma once

#include <QString>
#include <QStringList>

namespace kv3 {

// The exit code of a command line the program does not take, as with kv3ctl.
inline constexpr int kUsageError = 2;

// The command line of a window program: --help, --version, --lang LANGUAGE and, for a program
// that takes one, a file.
class WindowCommandLine {
public:
    // `fileHelp` describes the one file the program takes, in the language of the moment (a text
    // of the program's own catalogue); none: it takes none.
    explicit WindowCommandLine(const char* program, QString (*fileHelp)() = nullptr);

    // Before the application object: --help or --version anywhere prints its text on stdout and
    // returns true; the program then ends with exit code 0. Needs no display. The help is in the
    // language the window would show.
    bool printHelpOrVersion(int argc, char** argv) const;

    // The arguments the application object left (Qt's own options taken out). False after an
    // unknown option, a missing value or an argument too many was named on stderr; the program
    // then ends with kUsageError.
    bool parse(const QStringList& arguments);

    // The file given, or an empty text.
    QString file() const { return file_; }

private:
    QString program_;
    QString (*fileHelp_)() = nullptr;
    QString file_;
};

} // namespace kv3
