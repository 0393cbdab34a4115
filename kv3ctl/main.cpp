// kv3ctl: the Kestrivane V3 board from the command line, on the configurator's board link.
#include "CommandLine.h"
#include "ConfigFields.h"
#include "Language.h"
#include "Output.h"
#include "ProcessSetup.h"
#include "Runner.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

// `kv3ctl --complete keys|languages|values KEY`: what the shell's completion offers, from the
// lists' own homes; not a command for users. The values of a key are every text it may be given
// as, one a line.
bool printCompletion(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--complete") != 0)
        return false;
    const char* what = argv[2];
    if (std::strcmp(what, "values") == 0) {
        const kv3::Field* f = argc == 4 ? kv3::fieldByKey(QString::fromUtf8(argv[3])) : nullptr;
        if (f)
            for (const QString& value : kv3::acceptedValues(*f))
                std::printf("%s\n", value.toUtf8().constData());
        return true;
    }
    if (argc != 3)
        return false;
    if (std::strcmp(what, "keys") == 0)
        for (const kv3::Field& f : kv3::kFields)
            std::printf("%s\n", f.key);
    else if (std::strcmp(what, "languages") == 0)
        for (const kv3::LanguageEntry& entry : kv3::kLanguages)
            std::printf("%s\n", entry.code);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    kv3ctl::output::prepareStandardStreams();
    kv3::prepareProcess();
    // Read as UTF-8 from here on: a file name in any language arrives whole on every system.
    kv3::Utf8Arguments words(argc, argv);
    if (printCompletion(words.count(), words.values()))
        return 0;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kv3ctl"));
    kv3::useStartLanguage(words.count(), words.values());
    int exitCode = 0;
    const auto request = kv3ctl::parseCommandLine(words.count(), words.values(), exitCode);
    if (!request)
        return kv3ctl::finish(exitCode, nullptr);
    return kv3ctl::finish(kv3ctl::run(*request), &*request);
}
