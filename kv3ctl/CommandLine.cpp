#include "CommandLine.h"

#include "Interrupts.h"
#include "Language.h"
#include "Output.h"

#include "ConfigFile.h"
#include "PortNames.h"
#include "PortSettings.h"
#include "Texts.h"
#include "Version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace kv3ctl {

namespace {

using texts::text;
using texts::utf8;

// The help and the version go through the checked output too, so that they reach a console
// in every language and a failed write is told.
int printExit(const CLI::App& app, const CLI::Error& e) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = app.exit(e, out, err);
    if (!out.str().empty())
        output::write(stdout, QByteArray::fromStdString(out.str()));
    if (!err.str().empty())
        output::write(stderr, QByteArray::fromStdString(err.str()));
    return code;
}

void printError(const QString& message) {
    output::write(stderr, "kv3ctl: " + message.toUtf8() + '\n');
}

// The options every command takes, bound to one set of variables.
struct Common {
    std::vector<std::string> ports;
    std::string baud = "115200";
    bool json = false;
    bool quiet = false;
};

// CLI11 pads the option column by bytes; Russian type names take two bytes a letter, so the
// padding counts letters here.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* opt, bool is_positional) const override {
        const std::string name =
            "  " + make_option_name(opt, is_positional) + make_option_opts(opt);
        const std::size_t width = get_column_width();
        const std::size_t letters = std::size_t(QString::fromStdString(name).size());
        std::string out = name;
        if (letters >= width)
            out += '\n' + std::string(width, ' ');
        else
            out += std::string(width - letters, ' ');
        return out + make_option_desc(opt) + '\n';
    }
};

enum class PortOption { None, One, Many };

std::vector<std::string> languageCodes() {
    std::vector<std::string> out;
    for (const kv3::LanguageEntry& entry : kv3::kLanguages)
        out.emplace_back(entry.code);
    return out;
}

// What the command line parser found wrong, in the language of the texts. The parser's own
// words are English; those that say the same for every program are told anew, the others
// are kept.
QString parseErrorText(const CLI::ParseError& e) {
    const QString what = QString::fromStdString(e.what());
    const QString after = what.section(QStringLiteral(": "), 1); // what the message names
    const QString before = what.section(QStringLiteral(": "), 0, 0);
    if (dynamic_cast<const CLI::ExtrasError*>(&e))
        return text(texts::kNotExpected).arg(after);
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (what.contains(QStringLiteral("subcommand")))
            return text(texts::kCommandRequired);
        return text(texts::kRequired).arg(what.section(QLatin1Char(' '), 0, 0));
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e))
        return text(texts::kValueMissing).arg(before);
    if (dynamic_cast<const CLI::ValidationError*>(&e))
        return text(texts::kBadValueOf).arg(before, after.section(QLatin1Char(' '), 0, 0));
    if (what.startsWith(QStringLiteral("The following argument was not expected")) ||
        what.startsWith(QStringLiteral("The following arguments were not expected")))
        return text(texts::kNotExpected).arg(after);
    return what;
}

constexpr const char* kCommands[] = {"ports", "identify", "read",   "write",
                                     "flash", "pictures", "backups"};

// The options that take the next word as their value, wherever they stand.
bool takesValue(const std::string& word) {
    return word == "--lang" || word == "--port" || word == "-p" || word == "--baud";
}

// The options every command takes, which may also stand before the command.
bool isCommonOption(const std::string& word) {
    for (const char* option : {"--port", "-p", "--baud", "--json", "-q", "--quiet"})
        if (word == option || (word.rfind(option, 0) == 0 && word.size() > std::strlen(option) &&
                               word[std::strlen(option)] == '='))
            return true;
    return false;
}

// The position of the first word that is neither an option nor an option's value: the command
// the user meant; 0 when there is none.
int commandPosition(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (takesValue(word)) {
            ++i;
            continue;
        }
        if (word.empty() || word[0] == '-')
            continue;
        return i;
    }
    return 0;
}

// That word, when it is no command: it is what the user took for one.
QString unknownCommand(int argc, char** argv) {
    const int at = commandPosition(argc, argv);
    if (at == 0)
        return {};
    for (const char* command : kCommands)
        if (std::strcmp(argv[at], command) == 0)
            return {};
    return QString::fromUtf8(argv[at]);
}

// The command line with the common options given before the command moved after it, where
// the command takes them: `kv3ctl -p P identify` is `kv3ctl identify -p P`.
std::vector<std::string> commonOptionsAfterTheCommand(int argc, char** argv) {
    std::vector<std::string> words(argv, argv + argc);
    const int at = commandPosition(argc, argv);
    if (at == 0 || !unknownCommand(argc, argv).isEmpty())
        return words;
    std::vector<std::string> before{words[0]}, moved;
    for (int i = 1; i < at; ++i) {
        const bool common = isCommonOption(words[std::size_t(i)]);
        std::vector<std::string>& to = common ? moved : before;
        to.push_back(words[std::size_t(i)]);
        if (takesValue(words[std::size_t(i)]) && i + 1 < at)
            to.push_back(words[std::size_t(++i)]);
    }
    before.push_back(words[std::size_t(at)]);
    before.insert(before.end(), moved.begin(), moved.end());
    before.insert(before.end(), words.begin() + at + 1, words.end());
    return before;
}

void addCommon(CLI::App* command, Common& common, PortOption port) {
    // --port takes one value each time; several are collected (for flash and pictures; the
    // others refuse a second one by name, and their help shows one).
    if (port != PortOption::None) {
        CLI::Option* option = command
                                  ->add_option("-p,--port", common.ports,
                                               utf8(port == PortOption::Many ? texts::kHelpPortMany
                                                                             : texts::kHelpPort))
                                  ->type_name(utf8(texts::kTypePort))
                                  ->allow_extra_args(false)
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        if (port == PortOption::One)
            option->expected(1);
    }
    command->add_option("--baud", common.baud, utf8(texts::kHelpBaud))
        ->type_name(utf8(texts::kTypeBaud));
    command->add_flag("--json", common.json, utf8(texts::kHelpJson));
    command->add_flag("-q,--quiet", common.quiet, utf8(texts::kHelpQuiet));
}

} // namespace

const char* commandName(Command command) {
    switch (command) {
    case Command::Ports:
        return "ports";
    case Command::Identify:
        return "identify";
    case Command::Read:
        return "read";
    case Command::Write:
        return "write";
    case Command::Flash:
        return "flash";
    case Command::Pictures:
        return "pictures";
    case Command::Backups:
        return "backups";
    }
    return "";
}

std::optional<Request> parseCommandLine(int argc, char** argv, int& exitCode) {
    CLI::App app(utf8(texts::kDescription), "kv3ctl");
    // Options are written --like-this everywhere: on Windows a path such as /fw/new.kv3 is a
    // file, not an option in the system's /style.
    app.allow_windows_style_options(false);
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    formatter->label("Usage", utf8(texts::kLabelUsage));
    formatter->label("OPTIONS", utf8(texts::kLabelOptions));
    formatter->label("SUBCOMMAND", utf8(texts::kLabelSubcommand));
    formatter->label("SUBCOMMANDS", utf8(texts::kLabelSubcommand));
    formatter->label("Positionals", utf8(texts::kLabelPositionals));
    formatter->label("REQUIRED", utf8(texts::kLabelRequired));
    formatter->column_width(34);
    app.option_defaults()->group(utf8(texts::kGroupOptions));
    app.set_help_flag("-h,--help", utf8(texts::kHelpHelp));
    app.set_version_flag("--version", std::string("kv3ctl ") + kv3::kVersion,
                         utf8(texts::kHelpVersion));
    app.require_subcommand(1);
    // The language was taken from the command line before the help was made (in the texts'
    // language); here --lang is only checked, and is taken before or after the command.
    std::string language;
    app.add_option("--lang", language, utf8(texts::kHelpLang))
        ->type_name("ru|en")
        ->check(CLI::IsMember(languageCodes()).description(""));
    app.fallthrough();
    app.footer(utf8(texts::kCommandHelp) + "\n\n" +
               texts::text(texts::kExitCodes).arg(kv3::Interrupts::requestNames()).toStdString());

    Common common;
    Request request;
    std::string output, file;
    std::vector<std::string> changes;

    const auto subcommand = [&](const char* name, const char* help) {
        CLI::App* c = app.add_subcommand(name, utf8(help));
        c->group(utf8(texts::kGroupCommands));
        c->set_help_flag("-h,--help", utf8(texts::kHelpHelp));
        c->option_defaults()->group(utf8(texts::kGroupOptions));
        return c;
    };

    CLI::App* ports = subcommand("ports", texts::kHelpPorts);
    ports->add_flag("--probe", request.probe, utf8(texts::kHelpProbe));
    addCommon(ports, common, PortOption::None);

    CLI::App* identify = subcommand("identify", texts::kHelpIdentify);
    addCommon(identify, common, PortOption::One);

    CLI::App* read = subcommand("read", texts::kHelpRead);
    read->add_option("-o,--output", output, utf8(texts::kHelpOutput))
        ->type_name(utf8(texts::kTypeFile));
    addCommon(read, common, PortOption::One);

    CLI::App* write = subcommand("write", texts::kHelpWrite);
    write->add_option(utf8(texts::kTypeFile), file, utf8(texts::kHelpWriteFile))->type_name("");
    write->add_option("--set", changes, utf8(texts::kHelpSet))
        ->type_name(utf8(texts::kTypeSet))
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    write->add_flag("--dry-run", request.dryRun, utf8(texts::kHelpDryRun));
    bool noVerify = false;
    write->add_flag("--no-verify", noVerify, utf8(texts::kHelpNoVerify));
    addCommon(write, common, PortOption::One);
    write->footer([] {
        return utf8(texts::kKeysHeader) + '\n' + kv3::ConfigFile::describe().toStdString() + '\n' +
               texts::text(texts::kSetExample).arg(kv3::examplePortName()).toStdString();
    });

    CLI::App* flash = subcommand("flash", texts::kHelpFlash);
    flash->add_option(utf8(texts::kTypeFile), file, utf8(texts::kHelpFlashFile))
        ->type_name("")
        ->required();
    flash->add_flag("--keep-config", request.keepConfig, utf8(texts::kHelpKeepConfig));
    addCommon(flash, common, PortOption::Many);

    CLI::App* pictures = subcommand("pictures", texts::kHelpPictures);
    pictures->add_option(utf8(texts::kTypeFile), file, utf8(texts::kHelpPicturesFile))
        ->type_name("")
        ->required();
    addCommon(pictures, common, PortOption::Many);

    CLI::App* backups = subcommand("backups", texts::kHelpBackups);
    backups->add_flag("--prune", request.prune, utf8(texts::kHelpPrune));
    backups->add_flag("--json", common.json, utf8(texts::kHelpJson));
    backups->add_flag("-q,--quiet", common.quiet, utf8(texts::kHelpQuiet));

    const std::vector<std::string> words = commonOptionsAfterTheCommand(argc, argv);
    std::vector<const char*> wordPointers;
    for (const std::string& word : words)
        wordPointers.push_back(word.c_str());
    try {
        app.parse(int(wordPointers.size()), wordPointers.data());
    } catch (const CLI::CallForHelp& e) {
        exitCode = printExit(app, e);
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        exitCode = printExit(app, e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        const QString unknown = unknownCommand(argc, argv);
        printError(text(texts::kUsageError)
                       .arg(unknown.isEmpty() ? parseErrorText(e)
                                              : text(texts::kUnknownCommand).arg(unknown)));
        exitCode = 2;
        return std::nullopt;
    }
    request.verify = !noVerify;

    const std::pair<CLI::App*, Command> commands[] = {
        {ports, Command::Ports},    {identify, Command::Identify}, {read, Command::Read},
        {write, Command::Write},    {flash, Command::Flash},       {pictures, Command::Pictures},
        {backups, Command::Backups}};
    for (const auto& [app_, command] : commands)
        if (app_->parsed())
            request.command = command;

    exitCode = 2;
    const auto refuse = [&](const QString& message) {
        printError(message);
        return std::nullopt;
    };
    for (const std::string& p : common.ports) {
        const QString port = QString::fromStdString(p);
        // One device under two names would be opened twice.
        if (std::any_of(request.ports.begin(), request.ports.end(),
                        [&](const QString& given) { return kv3::samePort(given, port); }))
            return refuse(text(texts::kPortTwice).arg(port));
        request.ports << port;
    }
    bool baudOk = false;
    request.baudRate = QString::fromStdString(common.baud).toInt(&baudOk);
    if (!baudOk || request.baudRate <= 0)
        return refuse(text(texts::kBadBaud).arg(QString::fromStdString(common.baud)));
    request.json = common.json;
    request.quiet = common.quiet;
    request.output = QString::fromStdString(output);
    request.file = QString::fromStdString(file);
    for (const std::string& c : changes)
        request.changes << QString::fromStdString(c);

    if (request.command != Command::Ports && request.command != Command::Backups) {
        if (request.ports.isEmpty())
            return refuse(text(texts::kNoPort));
        if (request.ports.size() > 1 && request.ports.contains(QStringLiteral("auto")))
            return refuse(text(texts::kAutoAlone));
        const bool many = request.command == Command::Flash || request.command == Command::Pictures;
        if (!many && request.ports.size() > 1)
            return refuse(
                text(texts::kOnePortOnly).arg(QLatin1String(commandName(request.command))));
    }
    if (request.command == Command::Write) {
        if (!request.file.isEmpty() && !request.changes.isEmpty())
            return refuse(text(texts::kFileAndSet));
        if (request.file.isEmpty() && request.changes.isEmpty())
            return refuse(text(texts::kNeitherFileNorSet));
    }
    exitCode = 0;
    return request;
}

} // namespace kv3ctl
