/*
 * Handles a window program's command line in two steps that share one set of option descriptions.
 * printHelpOrVersion looks through the raw argv before any application object exists and tells the
 * caller whether the program is already done. parse then checks the remaining arguments, keeps the
 * file named among them and reports a usage error on stderr. Both build a new parser through
 * describe, so the help lists the options that parse accepts.
 */
#include "WindowCommandLine.h"

#include "CommonTexts.h"
#include "Console.h"
#include "Language.h"
#include "ProgramVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace kv3 {

namespace {

// The options, described in the language of the moment.
void describe(QCommandLineParser& parser, QString (*fileHelp)()) {
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                           commonTexts::text(commonTexts::kHelpOption)));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        commonTexts::text(commonTexts::kVersionOption)));
    parser.addOption(QCommandLineOption(QStringLiteral("lang"),
                                        commonTexts::text(commonTexts::kLanguageOption),
                                        QStringLiteral("language")));
    if (fileHelp)
        parser.addPositionalArgument(QStringLiteral("file"), fileHelp(), QStringLiteral("[file]"));
}

} // namespace

WindowCommandLine::WindowCommandLine(const char* program, QString (*fileHelp)())
    : program_(QString::fromLatin1(program)), fileHelp_(fileHelp) {}

bool WindowCommandLine::printHelpOrVersion(int argc, char** argv) const {
    for (int i = 1; i < argc; ++i) {
        // What follows "--" is no option, so a file named "--help" can still be given after it.
        if (std::strcmp(argv[i], "--") == 0)
            break;
        for (const char* help : {"--help", "-h", "-?", "--help-all"}) {
            if (std::strcmp(argv[i], help) != 0)
                continue;
            // The parser words its usage line after the application's arguments: a core
            // application, which needs no display, stands in for the window's.
            int coreArgc = 1;
            // Qt keeps a reference to coreArgc, which must therefore outlive core; the count of 1
            // leaves only the program's own path in the arguments.
            QCoreApplication core(coreArgc, argv);
            // In the language the window would speak (--lang, the remembered one, the system's).
            useStartLanguage(argc, argv);
            QCommandLineParser parser;
            // Must come after useStartLanguage: the texts are fetched as the options are added.
            describe(parser, fileHelp_);
            console::write(stdout, parser.helpText().toUtf8(), nullptr);
            return true;
        }
    }
    return printVersionIfAsked(argc, argv, program_.toLatin1().constData());
}

bool WindowCommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser, fileHelp_);
    QString error;
    if (!parser.parse(arguments)) {
        error = parser.errorText();
    } else {
        const QStringList files = parser.positionalArguments();
        // With "a b" and a program that takes a file, 2 > 1 and the second argument, "b", is
        // named; a program that takes none already names "a".
        if (files.size() > (fileHelp_ ? 1 : 0))
            error = QStringLiteral("Unexpected argument '%1'.").arg(files.at(fileHelp_ ? 1 : 0));
        else if (!files.isEmpty())
            file_ = files.constFirst();
    }
    if (error.isEmpty())
        return true;
    // arg() with both values replaces them in one pass, so a "%1" the user typed, repeated in
    // error, stays as it is.
    console::write(stderr,
                   QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program_, error).toUtf8(),
                   nullptr);
    return false;
}

} // namespace kv3
