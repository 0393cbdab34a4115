// kv3ctl: the Kestrivane V3 board from the command line, on the configurator's board link.
#include "CommandLine.h"
#include "ConfigFields.h"
#include "Language.h"
#include "ProcessSetup.h"
#include "Runner.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

// `kv3ctl --complete keys|languages`: what the shell's completion offers, from the lists' own
// homes; not a command for users.
bool printCompletion(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--complete") != 0)
        return false;
    if (std::strcmp(argv[2], "keys") == 0)
        for (const kv3::Field& f : kv3::kFields)
            std::printf("%s\n", f.key);
    else if (std::strcmp(argv[2], "languages") == 0)
        for (const kv3::LanguageEntry& entry : kv3::kLanguages)
            std::printf("%s\n", entry.code);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    kv3::prepareProcess();
    if (printCompletion(argc, argv))
        return 0;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kv3ctl"));
    kv3::useStartLanguage(argc, argv);
    int exitCode = 0;
    const auto request = kv3ctl::parseCommandLine(argc, argv, exitCode);
    if (!request)
        return exitCode;
    return kv3ctl::run(*request);
}
