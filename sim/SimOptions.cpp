/*
 * Turns the command line into a SimOptions, or into a message and an exit code when the simulator
 * should not start. The options are declared first, then parsed, then applied in stages: numbers
 * through a table with ranges, records, stray bytes, and last the switches and paths. Two helpers,
 * number and parseHex, only report bad text as nullopt; parseOptions words the message, because it
 * knows which option was meant. The first problem found ends the work, and a half-filled
 * SimOptions is never returned. Nothing is written to disk here.
 */
#include "SimOptions.h"

#include "Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>

#include <cctype>
#include <functional>

namespace kv3sim {

namespace {

// An empty XDG_STATE_HOME counts as not set. With /x in it the result is /x/kv3sim; without it,
// .cache/kv3sim under the home folder.
QString defaultStateDir() {
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    // The folder the demo uses, so that a board started by hand remembers its record too.
    const QString base = xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : xdg;
    return base + QStringLiteral("/kv3sim");
}

// Decimal or 0x-prefixed hexadecimal, within [low, high].
std::optional<int> number(const QString& text, int low, int high) {
    bool ok = false;
    // Base 0 lets the prefix choose the base: "0x93" gives 147 and "147" gives the same, while a
    // leading zero means octal, so "010" gives 8.
    const int value = text.trimmed().toInt(&ok, 0);
    // ok is false for empty text, for trailing characters as in "12ms" and for values that do not
    // fit an int. Both bounds are allowed values.
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// The one record held in `bytes`, which the callers have checked to be as long as one.
Record recordOf(const QByteArray& bytes) {
    Record r{};
    // The copy does not look at the size of its target, so longer input would write past the
    // record. One caller gets the length enforced by parseHex, the other compares the size itself.
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

// Printed by --help above the option list. The protocol bytes and sizes in it are plain text, so a
// change to the protocol has to be repeated here by hand.
const char* const kHelp = R"(
Plays a Kestrivane V3 board on a pseudo-terminal. The first line on stdout is the device path
to give the configurator; while the simulator runs, the port setup dialog also lists it.

The board answers 01 04 with 93 and its version, sends its 41-byte record on 01 01 00 29 (and
checks every echo), asks for the record with 07 on 01 02 00 29, and for chunks of up to 32
bytes on 01 03 (firmware) and 01 08 (pictures), then reports 09. After a firmware upload it
answers with its new version. 01 09 ends the session.

State: the record lives in the flash file, so a written record is read back on the next
connection; uploads are stored as firmware.kv3 and pictures.pct in the store folder.

The simulator ends on SIGINT, SIGTERM, or the end of its standard input when that is a pipe or
a terminal, and then writes its transcript (JSON: every command the host sent, and each request
of the board with the host's answer and the microseconds between the request leaving and the
whole answer arriving). SIGUSR1 writes the transcript without ending.)";

} // namespace

// Spaces and colons may stand anywhere, so "01 04", "01:04" and "0104" all give the two bytes 01
// 04. A length of zero or more must be met exactly; a negative one admits any whole number of
// bytes. That includes none: empty text then gives an empty array, not nullopt, and a caller that
// needs bytes has to test for it.
std::optional<QByteArray> parseHex(const QString& text, int length) {
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    digits.remove(QLatin1Char(':'));
    // Two digits make a byte, so a 41-byte record needs 82 digits once the separators are gone. An
    // odd count is refused because fromHex would otherwise make up the missing half byte.
    if (digits.size() % 2 != 0 || (length >= 0 && digits.size() != 2 * length))
        return std::nullopt;
    for (QChar c : digits)
        if (!isxdigit(c.toLatin1()))
            return std::nullopt;
    // fromHex skips characters that are not hex digits instead of failing, so the loop above has
    // to refuse them first; otherwise a typing error would silently give fewer or shifted bytes.
    return QByteArray::fromHex(digits.toLatin1());
}

// Three outcomes: options with exitCode 0; nullopt with exitCode 0 and the help or version text in
// message; nullopt with exitCode 2 and an error in message. On success message is left as the
// caller passed it, so the returned optional, not the message, tells whether to go on.
std::optional<SimOptions> parseOptions(const QStringList& arguments, QString& message,
                                       int& exitCode) {
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(kHelp));
    // With this mode -quiet means --quiet; by default the parser would read it as the bundled
    // short options -q, -u, -i and so on.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    // The defaults quoted in these help texts are only words. Apart from the split gap and the
    // paths, which are filled in below, an option not given leaves the initial value in
    // SimOptions, so the two have to be kept in step.
    const QCommandLineOption version(
        QStringLiteral("version"),
        QStringLiteral("Firmware version byte (default 10: V1.0). Last on the command line and "
                       "without N: print the program's version."),
        QStringLiteral("N"));
    // The "version + 1" default is not worked out here: without this option o.newVersion stays as
    // SimOptions initialises it.
    const QCommandLineOption newVersion(
        QStringLiteral("new-version"),
        QStringLiteral("Version after a firmware upload (default: version + 1)."),
        QStringLiteral("N"));
    const QCommandLineOption record(
        QStringLiteral("record"),
        QStringLiteral(
            "The 41-byte record in hex, written to the flash at start (a first byte of 6 "
            "or more is a board without a valid record)."),
        QStringLiteral("HEX41"));
    const QCommandLineOption recordFile(QStringLiteral("record-file"),
                                        QStringLiteral("As --record, from a 41-byte file."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption stateDir(
        QStringLiteral("state-dir"),
        QStringLiteral("Folder of the flash file, uploads and transcript (default "
                       "$XDG_STATE_HOME/kv3sim or ~/.cache/kv3sim)."),
        QStringLiteral("DIR"));
    const QCommandLineOption flash(
        QStringLiteral("flash"),
        QStringLiteral("The board's flash: its record (default STATE/flash.bin; the factory record "
                       "when missing)."),
        QStringLiteral("FILE"));
    const QCommandLineOption store(
        QStringLiteral("store"),
        QStringLiteral("Where uploads are stored (default STATE/uploads)."), QStringLiteral("DIR"));
    const QCommandLineOption transcript(
        QStringLiteral("transcript"),
        QStringLiteral("Transcript file (default STATE/transcript.json)."), QStringLiteral("FILE"));
    const QCommandLineOption baud(
        QStringLiteral("baud"),
        QStringLiteral("Line speed: every byte in either direction takes 10/N s, as on the wire "
                       "(start bit, 8 data bits, stop bit). Default: as fast as the "
                       "pseudo-terminal goes."),
        QStringLiteral("N"));
    const QCommandLineOption deviceLink(
        QStringLiteral("device-link"),
        QStringLiteral("Also make the device reachable at PATH, a symbolic link, as a USB adapter "
                       "keeps its name when it is plugged in again; removed when the device goes "
                       "away."),
        QStringLiteral("PATH"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("No activity lines on stderr."));
    const QCommandLineOption noIdentify(
        QStringLiteral("no-identify"), QStringLiteral("Fault: never answer the identify command."));
    const QCommandLineOption identifyByte(
        QStringLiteral("identify-byte"),
        QStringLiteral("Fault: first byte of the identify reply (normally 0x93)."),
        QStringLiteral("BYTE"));
    const QCommandLineOption splitIdentify(
        QStringLiteral("split-identify"),
        QStringLiteral("Fault: send the two identify bytes apart (see --split-ms)."));
    const QCommandLineOption splitMs(QStringLiteral("split-ms"),
                                     QStringLiteral("Gap of --split-identify (default 300)."),
                                     QStringLiteral("MS"));
    const QCommandLineOption idleJunk(
        QStringLiteral("idle-junk"),
        QStringLiteral("Fault: send junk bytes (07 09 55 93 07) 50 ms after a record transfer or "
                       "picture upload, while the host is idle."));
    const QCommandLineOption noDone(
        QStringLiteral("no-done"),
        QStringLiteral("Fault: never send 0x09 at the end of a transfer."));
    const QCommandLineOption extraRequests(
        QStringLiteral("extra-requests"),
        QStringLiteral(
            "Fault: N further 0x07 after the last byte, each waiting --extra-wait ms and "
            "noting whatever the host sends."),
        QStringLiteral("N"));
    const QCommandLineOption extraWait(QStringLiteral("extra-wait"),
                                       QStringLiteral("Wait of each extra request (default 200)."),
                                       QStringLiteral("MS"));
    const QCommandLineOption hangup(
        QStringLiteral("hangup-after"),
        QStringLiteral("Fault: the device goes away (the pseudo-terminal is hung up and the "
                       "simulator ends) after N answered file chunks."),
        QStringLiteral("N"));
    const QCommandLineOption restart(
        QStringLiteral("restart-after-firmware"),
        QStringLiteral("Fault: after a firmware upload the board restarts and ignores everything "
                       "for MS."),
        QStringLiteral("MS"));
    const QCommandLineOption wipe(
        QStringLiteral("wipe-record-after-firmware"),
        QStringLiteral("Fault: new firmware erases the record (all bytes 0xFF): after a firmware "
                       "upload the board holds no valid record."));
    const QCommandLineOption recordAfterFirmware(
        QStringLiteral("record-after-firmware"),
        QStringLiteral("Fault: new firmware changes the record: after a firmware upload the board "
                       "holds these 41 bytes (hex)."),
        QStringLiteral("HEX"));
    const QCommandLineOption answerTimeout(
        QStringLiteral("answer-timeout"),
        QStringLiteral("A host that does not answer a request within MS abandons the transfer "
                       "(default 2000)."),
        QStringLiteral("MS"));
    const QCommandLineOption strayBeforeReply(
        QStringLiteral("stray-before-reply"),
        QStringLiteral("Fault: send these bytes (hex) just before the identify reply, as a line "
                       "that holds stale bytes."),
        QStringLiteral("HEX"));
    const QCommandLineOption noiseInWrites(
        QStringLiteral("noise-in-writes"),
        QStringLiteral("Fault: answer a record write or an upload with noise (0x55 every 50 ms) "
                       "and never ask for a byte, until the host sends something."));
    const QCommandLineOption sendAheadAt(
        QStringLiteral("send-ahead-at"),
        QStringLiteral("Fault: in a record read, send byte N+1 together with byte N (counted from "
                       "0), before the echo of byte N."),
        QStringLiteral("N"));
    const QCommandLineOption storeDiffers(
        QStringLiteral("store-differs"),
        QStringLiteral("Fault: keep a written record with byte N (counted from 0) one higher than "
                       "the host sent it, as a board whose flash stores something else."),
        QStringLiteral("N"));
    // An option declared above has to be listed here too, or the parser refuses it as unknown.
    p.addOptions({help,          version,     newVersion,    record,           recordFile,
                  stateDir,      flash,       store,         transcript,       quiet,
                  deviceLink,    noIdentify,  identifyByte,  splitIdentify,    splitMs,
                  idleJunk,      noDone,      extraRequests, extraWait,        hangup,
                  answerTimeout, baud,        restart,       strayBeforeReply, noiseInWrites,
                  sendAheadAt,   storeDiffers, wipe,
                  recordAfterFirmware});

    // --version takes the simulated firmware's version byte; without one, at the end of the
    // command line, it asks for the program's version, as it does of the other programs.
    if (arguments.size() > 1 && arguments.constLast() == QLatin1String("--version")) {
        // This has to come before parse(), which would report a trailing --version as lacking its
        // value. "--version 12" does not get here, since the last argument is then 12, nor does
        // "--version=12".
        message = QStringLiteral("kv3sim %1").arg(QLatin1String(kv3::kVersion));
        exitCode = 0;
        return std::nullopt;
    }

    // From here on a plain return means a usage error; only the help branch and the end of the
    // function set the code back to 0.
    exitCode = 2;
    // parse() hands errors back, where process() would print them and exit the program itself.
    // Unknown options and missing values are caught here, so "--help" beside an unknown option
    // still gives the error.
    if (!p.parse(arguments)) {
        message = p.errorText();
        return std::nullopt;
    }
    // Help comes before the checks of single values, so "--help --baud x" shows the help and does
    // not complain about x.
    if (p.isSet(help)) {
        message = p.helpText();
        exitCode = 0;
        return std::nullopt;
    }
    // The simulator takes no positional arguments. A value after a switch that takes none lands
    // here: in "--quiet 5" the 5 is reported. Only the first such argument is named.
    if (!p.positionalArguments().isEmpty()) {
        message = QStringLiteral("unexpected argument: ") + p.positionalArguments().constFirst();
        return std::nullopt;
    }

    SimOptions o;
    // An entry refers to its option and its setter refers to o, so the table must not outlive this
    // function's locals.
    struct IntOption {
        const QCommandLineOption& option;
        int low;
        int high;
        std::function<void(int)> set;
    };
    // Both bounds are inclusive, and a new numeric option needs a row here to take effect. Byte
    // values stop at 255, so the casts lose nothing. The baud minimum keeps zero away from
    // Channel::setLineSpeed, which divides by it. sendAheadAt stops at kRecordLength - 2 because
    // byte N+1 must exist as well: with 41 bytes N is at most 39, and 40 is the last byte.
    // storeDiffers touches byte N alone and may be 40.
    const IntOption ints[] = {
        {version, 0, 255, [&](int v) { o.version = std::uint8_t(v); }},
        {newVersion, 0, 255, [&](int v) { o.newVersion = std::uint8_t(v); }},
        {identifyByte, 0, 255, [&](int v) { o.identifyByte = std::uint8_t(v); }},
        {splitMs, 0, 60000, [&](int v) { o.splitIdentifyMs = v; }},
        {extraRequests, 0, 1000, [&](int v) { o.extraRequests = v; }},
        {extraWait, 0, 60000, [&](int v) { o.extraWaitMs = v; }},
        {hangup, 0, 1 << 30, [&](int v) { o.hangupAfterChunks = v; }},
        {answerTimeout, 1, 600000, [&](int v) { o.answerTimeoutMs = v; }},
        {restart, 0, 600000, [&](int v) { o.restartMs = v; }},
        {baud, 50, 4000000, [&](int v) { o.baud = v; }},
        {sendAheadAt, 0, kRecordLength - 2, [&](int v) { o.sendAheadAt = v; }},
        {storeDiffers, 0, kRecordLength - 1, [&](int v) { o.storeDiffersAt = v; }},
    };
    for (const IntOption& i : ints) {
        if (!p.isSet(i.option))
            continue;
        // For an option given more than once value() returns the last one, so "--baud 9600 --baud
        // 19200" sets 19200.
        const auto value = number(p.value(i.option), i.low, i.high);
        if (!value) {
            // The user's text is filled in last, so a "%1" typed in it is not taken for a
            // placeholder. "--baud x" gives: --baud: expected a number from 50 to 4000000, got
            // "x".
            message = QStringLiteral("--%1: expected a number from %2 to %3, got \"%4\"")
                          .arg(i.option.names().constLast())
                          .arg(i.low)
                          .arg(i.high)
                          .arg(p.value(i.option));
            return std::nullopt;
        }
        i.set(*value);
    }
    // This must follow the loop, which stores --split-ms in the same field. A negative value
    // stands for "not given": "--split-identify" alone gives 300, with "--split-ms 500" it stays
    // 500, and an explicit 0 stays 0.
    if (p.isSet(splitIdentify) && o.splitIdentifyMs < 0)
        o.splitIdentifyMs = 300;

    // Without this check the file would silently win, as it is stored after the hex text.
    if (p.isSet(record) && p.isSet(recordFile)) {
        message = QStringLiteral("--record and --record-file exclude each other");
        return std::nullopt;
    }
    // Both options take the same 41 bytes and differ only in where they go. A target whose option
    // is absent is not touched.
    for (const auto& [option, target] :
         {std::pair{&record, &o.record}, std::pair{&recordAfterFirmware, &o.recordAfterFirmware}}) {
        if (!p.isSet(*option))
            continue;
        // Passing the length here is what meets recordOf's precondition.
        const auto bytes = parseHex(p.value(*option), kRecordLength);
        if (!bytes) {
            message = QStringLiteral("--%1: expected %2 bytes in hex")
                          .arg(option->names().constLast())
                          .arg(kRecordLength);
            return std::nullopt;
        }
        *target = recordOf(*bytes);
    }
    if (p.isSet(recordFile)) {
        QFile f(p.value(recordFile));
        if (!f.open(QIODevice::ReadOnly)) {
            message = QStringLiteral("--record-file: %1: %2").arg(f.fileName(), f.errorString());
            return std::nullopt;
        }
        // Asking for one byte more than a record reveals a file that is too long without reading
        // all of it: 41 bytes come back as 41, while a file of 42 bytes or of many megabytes comes
        // back as 42 and is refused. A short file fails the same comparison.
        const QByteArray bytes = f.read(kRecordLength + 1);
        if (bytes.size() != kRecordLength) {
            message = QStringLiteral("--record-file: %1 holds %2 bytes, not %3")
                          .arg(f.fileName())
                          .arg(f.size())
                          .arg(kRecordLength);
            return std::nullopt;
        }
        o.record = recordOf(bytes);
    }

    if (p.isSet(strayBeforeReply)) {
        // No length is passed, so any number of bytes will do, except none: an empty value parses
        // well and has to be refused separately.
        const auto bytes = parseHex(p.value(strayBeforeReply));
        if (!bytes || bytes->isEmpty()) {
            message = QStringLiteral("--stray-before-reply: expected bytes in hex");
            return std::nullopt;
        }
        o.strayBeforeReply = *bytes;
    }
    o.noiseInWrites = p.isSet(noiseInWrites);
    o.quiet = p.isSet(quiet);
    // Stays empty when the option is not given, as it has no default value.
    o.deviceLink = p.value(deviceLink);
    o.noIdentify = p.isSet(noIdentify);
    o.idleJunk = p.isSet(idleJunk);
    o.noDone = p.isSet(noDone);
    o.wipeAfterFirmware = p.isSet(wipe);
    // The state folder has to be settled first, since the next three defaults are built on it.
    // "--state-dir /tmp/b" gives /tmp/b/flash.bin, /tmp/b/uploads and /tmp/b/transcript.json;
    // adding "--flash /tmp/f" moves the flash file alone. The paths are only put together here,
    // and no folder is made.
    o.stateDir = p.isSet(stateDir) ? p.value(stateDir) : defaultStateDir();
    o.flashFile = p.isSet(flash) ? p.value(flash) : o.stateDir + QStringLiteral("/flash.bin");
    o.storeDir = p.isSet(store) ? p.value(store) : o.stateDir + QStringLiteral("/uploads");
    o.transcriptFile =
        p.isSet(transcript) ? p.value(transcript) : o.stateDir + QStringLiteral("/transcript.json");
    // Replaces the 2 set before parsing, now that every check has passed.
    exitCode = 0;
    return o;
}

} // namespace kv3sim
