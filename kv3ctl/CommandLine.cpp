#include "CommandLine.h"

#include "ConfigFile.h"
#include "Texts.h"
#include "Version.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace kv3ctl {

namespace {

std::string u8(const char* source) {
    return texts::utf8(source);
}

QString text(const char* source) {
    return texts::text(source);
}

void printError(const QString& message) {
    std::fprintf(stderr, "kv3ctl: %s\n", message.toUtf8().constData());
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

void addCommon(CLI::App* command, Common& common, PortOption port) {
    // --port takes one value each time; several are collected (for flash and pictures).
    if (port != PortOption::None)
        command
            ->add_option("--port", common.ports,
                         u8(port == PortOption::Many ? texts::kHelpPortMany : texts::kHelpPort))
            ->type_name(u8(texts::kTypePort))
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command->add_option("--baud", common.baud, u8(texts::kHelpBaud))
        ->type_name(u8(texts::kTypeBaud));
    command->add_flag("--json", common.json, u8(texts::kHelpJson));
    command->add_flag("-q,--quiet", common.quiet, u8(texts::kHelpQuiet));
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
    }
    return "";
}

std::optional<Request> parseCommandLine(int argc, char** argv, int& exitCode) {
    CLI::App app(u8(texts::kDescription), "kv3ctl");
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    formatter->label("Usage", u8(texts::kLabelUsage));
    formatter->label("OPTIONS", u8(texts::kLabelOptions));
    formatter->label("SUBCOMMAND", u8(texts::kLabelSubcommand));
    formatter->label("SUBCOMMANDS", u8(texts::kLabelSubcommand));
    formatter->label("Positionals", u8(texts::kLabelPositionals));
    formatter->label("REQUIRED", u8(texts::kLabelRequired));
    formatter->column_width(34);
    app.option_defaults()->group(u8(texts::kGroupOptions));
    app.set_help_flag("-h,--help", u8(texts::kHelpHelp));
    app.set_version_flag("--version", std::string("kv3ctl ") + kv3::kVersion,
                         u8(texts::kHelpVersion));
    app.require_subcommand(1);
    // The language was taken from the command line before the help was made (in the texts'
    // language); here --lang is only checked, and is taken before or after the command.
    std::string language;
    app.add_option("--lang", language, u8(texts::kHelpLang))
        ->type_name("ru|en")
        ->check(CLI::IsMember({"ru", "en"}).description(""));
    app.fallthrough();
    app.footer(u8(texts::kExitCodes));

    Common common;
    Request request;
    std::string output, file;
    std::vector<std::string> changes;

    const auto subcommand = [&](const char* name, const char* help) {
        CLI::App* c = app.add_subcommand(name, u8(help));
        c->group(u8(texts::kGroupCommands));
        c->set_help_flag("-h,--help", u8(texts::kHelpHelp));
        c->option_defaults()->group(u8(texts::kGroupOptions));
        return c;
    };

    CLI::App* ports = subcommand("ports", texts::kHelpPorts);
    ports->add_flag("--probe", request.probe, u8(texts::kHelpProbe));
    addCommon(ports, common, PortOption::None);

    CLI::App* identify = subcommand("identify", texts::kHelpIdentify);
    addCommon(identify, common, PortOption::One);

    CLI::App* read = subcommand("read", texts::kHelpRead);
    read->add_option("-o,--output", output, u8(texts::kHelpOutput))
        ->type_name(u8(texts::kTypeFile));
    addCommon(read, common, PortOption::One);

    CLI::App* write = subcommand("write", texts::kHelpWrite);
    write->add_option(u8(texts::kTypeFile), file, u8(texts::kHelpWriteFile))->type_name("");
    write->add_option("--set", changes, u8(texts::kHelpSet))
        ->type_name(u8(texts::kTypeSet))
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    addCommon(write, common, PortOption::One);
    write->footer([] {
        return u8(texts::kKeysHeader) + '\n' + kv3::ConfigFile::describe().toStdString() + '\n' +
               u8(texts::kSetExample);
    });

    CLI::App* flash = subcommand("flash", texts::kHelpFlash);
    flash->add_option(u8(texts::kTypeFile), file, u8(texts::kHelpFlashFile))
        ->type_name("")
        ->required();
    addCommon(flash, common, PortOption::Many);

    CLI::App* pictures = subcommand("pictures", texts::kHelpPictures);
    pictures->add_option(u8(texts::kTypeFile), file, u8(texts::kHelpPicturesFile))
        ->type_name("")
        ->required();
    addCommon(pictures, common, PortOption::Many);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        exitCode = app.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        printError(text(texts::kUsageError).arg(QString::fromStdString(e.what())));
        exitCode = 2;
        return std::nullopt;
    }

    const std::pair<CLI::App*, Command> commands[] = {
        {ports, Command::Ports}, {identify, Command::Identify}, {read, Command::Read},
        {write, Command::Write}, {flash, Command::Flash},       {pictures, Command::Pictures}};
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
        if (request.ports.contains(port))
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

    if (request.command != Command::Ports) {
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
