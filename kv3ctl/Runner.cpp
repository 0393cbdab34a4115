/*
 * Carries out one request, from the input checks to the exit code. run() calls prepare(), which
 * leaves the checked inputs in prepared_, then lists ports or backups or goes on to runOnBoards().
 * There each port gets a BoardSession, and one event loop serves them together: a session's ready
 * signal leads to startJob() and its changesKnown signal to reportChanges(). Once every session
 * has ended, report() prints the results and picks the exit code. Results go to stdout, while
 * messages during the run go through progress_ to stderr. finish() then turns lost output into a
 * failure.
 */
#include "Runner.h"

#include "BoardSearch.h"
#include "BoardSession.h"
#include "BoardTexts.h" // the configurator's texts of completed transfers
#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "Console.h"
#include "Inputs.h"
#include "Interrupts.h"
#include "Output.h"
#include "PortSettings.h"
#include "ProgressLines.h"
#include "SafeSave.h"
#include "Texts.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace kv3ctl {

namespace {

using texts::text;

void writeOut(const QByteArray& bytes) {
    output::write(stdout, bytes);
}

void printLine(const QString& line) {
    writeOut(line.toUtf8() + '\n');
}

// The compact form has no line breaks, so each object takes exactly one line and a script can read
// the output line by line.
void printJson(const QJsonObject& object) {
    writeOut(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

bool stderrIsTerminal() {
    return kv3::console::isTerminal(stderr);
}

// Tests make the stall time-out short through this variable; it is not meant for users, who
// get the configurator's 10 seconds.
int stallTimeoutMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KV3CTL_TEST_STALL_TIMEOUT_MS", &ok);
    // An unset variable, a text that is no number, 0 and negative numbers all give the default.
    return ok && ms > 0 ? ms : kv3::kStallTimeoutMs;
}

// For a byte without a known version text, "version" is null; "version_byte" carries the number
// either way, so a script can still tell such boards apart.
void addVersion(QJsonObject& o, std::uint8_t byte) {
    const QString known = kv3::versionText(byte);
    o.insert(QStringLiteral("version"), known.isEmpty() ? QJsonValue() : QJsonValue(known));
    o.insert(QStringLiteral("version_byte"), byte);
}

// Every listed port asked at once whether a board answers (one second for all), as the board
// library's search does it; each board that answered is let go again at once.
kv3::BoardSearch::Result searchBoards(qint32 baudRate) {
    kv3::BoardSearch search;
    kv3::PortSettings line;
    line.baudRate = baudRate;
    // The nested loop holds this call until the search reports its end. A signal does not cut it
    // short, so callers look at interrupts_.received() afterwards.
    QEventLoop loop;
    QObject::connect(&search, &kv3::BoardSearch::ended, &loop, &QEventLoop::quit);
    search.start(line);
    loop.exec();
    return search.result();
}

// What the request carries to every board, checked before any port opens.
struct Prepared {
    // When this is set, startJob() restores the record; otherwise it applies `changes`.
    std::optional<kv3::CopyRestore::Result> file; // write FILE (a kept copy, or any other)
    QList<QPair<QString, QString>> changes;       // write --set
    QByteArray pictures;                          // pictures FILE, read whole
    // Opened once by prepare() and handed to runFirmware() for each board, so the path is not
    // opened again per board.
    kv3::UploadFile firmware{kv3::UploadFile::Kind::Firmware}; // flash FILE, open
};

// One object serves one request. interrupts_ is made with it, so signals are watched from before
// the input checks until the object goes.
class Runner {
public:
    // Progress lines need all three: a command that sends data, a terminal on stderr and no
    // --quiet. progress_ is made in any case, because error() and other messages go through it.
    explicit Runner(const Request& request)
        : r_(request), progress_(showsProgress(request) && stderrIsTerminal() && !request.quiet) {}

    int run();

private:
    // The record's own commands read it, flash, which keeps a copy of it first, and pictures,
    // which go only to a board with the LED matrix; a look at the board need not.
    static bool readsRecord(const Request& r) {
        return r.command == Command::Read || r.command == Command::Write ||
               r.command == Command::Flash || r.command == Command::Pictures;
    }
    static bool showsProgress(const Request& r) {
        return r.command == Command::Write || r.command == Command::Flash ||
               r.command == Command::Pictures;
    }
    // Goes through progress_ rather than straight to stderr, so that a drawn block is erased first
    // and not torn by the text.
    void error(const QString& message) { progress_.message(QStringLiteral("kv3ctl: ") + message); }
    int inputError(const QString& message);
    std::optional<QString> prepare();
    int listOrProbe();
    int listBackups();
    int runOnBoards();
    std::unique_ptr<BoardSession> makeSession(const QString& port);
    // Runs the event loop until `done` holds; it is checked whenever a session reports.
    void runUntil(const std::vector<BoardSession*>& sessions, const std::function<bool()>& done);
    void startJob(BoardSession& session);
    int report(const std::vector<BoardSession*>& sessions);
    void reportSuccess(const BoardSession& s);
    void reportChanges(const BoardSession& s);
    void addFlashResult(QJsonObject& o, const BoardSession& s) const;
    static const char* recordAfterName(kv3::FirmwareUpdate::Record record);
    QString recordLostWarning(const BoardSession& s) const;
    // A board's result; `outcome` when the board's work went well but what followed did not.
    QJsonObject resultObject(const BoardSession& s) const { return resultObject(s, s.outcome()); }
    QJsonObject resultObject(const BoardSession& s, const Outcome& outcome) const;
    // A signal came before any board was opened (while the ports were asked).
    int interrupted();

    // Held by reference: the request must outlive the runner.
    const Request& r_;
    kv3::Interrupts interrupts_;
    ProgressLines progress_;
    Prepared prepared_;
    int stallMs_ = stallTimeoutMs();
};

// The message goes to stderr in either mode, and --json adds an object on stdout. The returned 2
// is the exit code for bad input, so a caller can return this call's value directly.
int Runner::inputError(const QString& message) {
    error(message);
    if (r_.json)
        printJson({{QStringLiteral("command"), QLatin1String(commandName(r_.command))},
                   {QStringLiteral("ok"), false},
                   {QStringLiteral("exit"), 2},
                   {QStringLiteral("error"), QStringLiteral("input")},
                   {QStringLiteral("message"), message}});
    return 2;
}

// Looks only at what the chosen command uses. A returned text is the message for inputError();
// nothing returned means that prepared_ holds what startJob() will need.
std::optional<QString> Runner::prepare() {
    switch (r_.command) {
    case Command::Read:
        if (!r_.output.isEmpty())
            return checkOutputFile(r_.output);
        return std::nullopt;
    case Command::Write:
        if (!r_.file.isEmpty()) {
            kv3::CopyRestore::Result loaded;
            if (auto error = loadConfigFile(r_.file, loaded))
                return error;
            // A notice is shown but does not stop the write.
            if (!loaded.notice.isEmpty())
                error(loaded.notice);
            prepared_.file = loaded;
            return std::nullopt;
        }
        return parseChanges(r_.changes, prepared_.changes);
    case Command::Flash:
        return checkFirmwareFile(r_.file, prepared_.firmware);
    case Command::Pictures:
        return checkPictureFile(r_.file, prepared_.pictures);
    default:
        return std::nullopt;
    }
}

// Making a session does not start it: runOnBoards() connects its signals first and calls start()
// later.
std::unique_ptr<BoardSession> Runner::makeSession(const QString& port) {
    auto session = std::make_unique<BoardSession>(port, r_.baudRate);
    session->setWriteMode(r_.dryRun, r_.verify);
    return session;
}

// The code follows the shell's custom of 128 plus the signal number: SIGINT is 2, so Ctrl+C gives
// 130.
int Runner::interrupted() {
    error(text(texts::kInterrupted));
    return 128 + interrupts_.received();
}

void Runner::runUntil(const std::vector<BoardSession*>& sessions,
                      const std::function<bool()>& done) {
    // If the condition already holds, no further signal may come to end the loop, so it is not
    // entered.
    if (done())
        return;
    QEventLoop loop;
    const auto check = [&] {
        if (done())
            loop.quit();
    };
    std::vector<QMetaObject::Connection> connections;
    // The condition is tested again at each ready and each ended of each session given. A session
    // that fails may end without having been ready, so watching one signal would not do.
    for (BoardSession* s : sessions) {
        connections.push_back(QObject::connect(s, &BoardSession::ready, &loop, check));
        connections.push_back(QObject::connect(s, &BoardSession::ended, &loop, check));
    }
    loop.exec();
    for (const auto& c : connections)
        QObject::disconnect(c);
}

// Called from a session's ready signal, so each board begins its job as soon as it can, without
// waiting for the others.
void Runner::startJob(BoardSession& s) {
    switch (r_.command) {
    case Command::Identify:
        s.runIdentify();
        break;
    case Command::Read:
        s.runRead();
        break;
    case Command::Write:
        if (prepared_.file)
            s.runRestore(*prepared_.file);
        else
            s.runChanges(prepared_.changes);
        break;
    case Command::Flash:
        s.runFirmware(prepared_.firmware, r_.keepConfig);
        break;
    case Command::Pictures:
        s.runPictures(prepared_.pictures);
        break;
    // run() answers these two commands before a session is made; the cases keep the switch
    // complete, and would just let the board go.
    case Command::Ports:
    case Command::Backups:
        s.release();
        break;
    }
}

// The input check comes before the choice of command, so bad input ends the request with 2 before
// any port is listed, asked or opened.
int Runner::run() {
    if (auto error = prepare())
        return inputError(*error);
    if (r_.command == Command::Ports)
        return listOrProbe();
    if (r_.command == Command::Backups)
        return listBackups();
    return runOnBoards();
}

int Runner::listBackups() {
    const kv3::ConfigBackups store;
    if (r_.prune) {
        const kv3::ConfigBackups::Pruned pruned = store.prune();
        if (!pruned.error.isEmpty()) {
            error(pruned.error);
            if (r_.json)
                printJson({{QStringLiteral("command"), QStringLiteral("backups")},
                           {QStringLiteral("ok"), false},
                           {QStringLiteral("exit"), 1},
                           {QStringLiteral("error"), QStringLiteral("output")},
                           {QStringLiteral("message"), pruned.error}});
            return 1;
        }
        // Counted from the store again after the removal, so "kept" tells what is there now.
        const int left = int(store.list().size());
        if (r_.json)
            printJson({{QStringLiteral("command"), QStringLiteral("backups")},
                       {QStringLiteral("ok"), true},
                       {QStringLiteral("removed"), pruned.removed},
                       {QStringLiteral("kept"), left}});
        else if (!r_.quiet)
            printLine(text(texts::kPruned).arg(pruned.removed).arg(left));
        return 0;
    }
    const std::vector<kv3::ConfigBackups::Entry> entries = store.list();
    // Having no copies is not a failure: the note goes to stderr and the code is still 0. With
    // --json an empty store prints nothing, as there is one object per copy.
    if (entries.empty() && !r_.json && !r_.quiet)
        error(text(texts::kNoBackups).arg(store.folder()));
    for (const kv3::ConfigBackups::Entry& e : entries) {
        const QString date = e.date();
        const QString time = e.time();
        if (r_.json) {
            printJson({{QStringLiteral("number"), e.number},
                       {QStringLiteral("date"), date},
                       {QStringLiteral("time"), time},
                       {QStringLiteral("port"), e.port},
                       {QStringLiteral("version"), e.version},
                       {QStringLiteral("held"), e.held},
                       {QStringLiteral("in_use"), e.inUse},
                       {QStringLiteral("file"), e.path}});
            continue;
        }
        // The column has room for one state, and "in use" goes before "held"; the JSON object
        // gives both flags. The "-" keeps the column filled, so a script that splits at tabs finds
        // the path in the same place each time.
        const QString state = e.inUse  ? text(texts::kBackupInUse)
                              : e.held ? text(texts::kBackupHeld)
                                       : QStringLiteral("-");
        printLine(
            QStringList{date, time, e.port, e.version, state, e.path}.join(QLatin1Char('\t')));
    }
    return 0;
}

int Runner::listOrProbe() {
    // Without a probe the plain port list is wrapped in a search result with no answers in it, so
    // the loop below serves both cases.
    const kv3::BoardSearch::Result found =
        r_.probe ? searchBoards(r_.baudRate) : kv3::BoardSearch::Result{kv3::listPorts(), {}, {}};
    const std::vector<kv3::ListedPort>& ports = found.listed;
    // A search cut into by a signal prints no list; the exit code tells of the signal instead.
    if (interrupts_.received())
        return interrupted();
    if (ports.empty() && !r_.json && !r_.quiet)
        error(text(texts::kNoPorts));
    bool anyBoard = false;
    for (const kv3::ListedPort& p : ports) {
        // This may be null. Both flags below are then false, and the line or object leaves out
        // what a probe would have told.
        const kv3::ProbeResult* result = found.resultFor(p.name);
        const bool board = result && result->outcome == kv3::ProbeResult::Outcome::Answered;
        const bool failed = result && result->outcome == kv3::ProbeResult::Outcome::Unopenable;
        anyBoard = anyBoard || board;
        if (r_.json) {
            QJsonObject o{{QStringLiteral("port"), p.name},
                          {QStringLiteral("description"), p.description},
                          {QStringLiteral("simulated"), p.simulated}};
            // "board" is present only if there is a probe result, so a script can tell "no board
            // answered" (false) from "not asked" (no key).
            if (result) {
                o.insert(QStringLiteral("board"), board);
                if (board)
                    addVersion(o, std::uint8_t(result->version));
                else if (failed)
                    o.insert(QStringLiteral("error"), result->text);
            }
            printJson(o);
            continue;
        }
        QString line = p.name + QLatin1Char('\t') + p.description;
        if (result)
            line += QLatin1Char('\t') +
                    (board ? text(texts::kProbeBoard).arg(result->text) : result->outcomeText());
        printLine(line);
    }
    // 3 means that a probe found no board, also when there were no ports to ask. A plain listing
    // gives 0 even if it is empty.
    return r_.probe && !anyBoard ? 3 : 0;
}

int Runner::runOnBoards() {
    // `owned` keeps the sessions alive until this function returns; `sessions` holds the same
    // pointers to pass around. progress_ keeps them too, so its redraws must have ended by then.
    std::vector<std::unique_ptr<BoardSession>> owned;
    std::vector<BoardSession*> sessions;
    // True only if "auto" is the single entry of the list.
    const bool autoPort = r_.ports == QStringList{QStringLiteral("auto")};

    QStringList ports = r_.ports;
    if (autoPort) {
        // Every port is asked at once; exactly one board must answer, and the job runs on it.
        const kv3::BoardSearch::Result found = searchBoards(r_.baudRate);
        if (interrupts_.received())
            return interrupted(); // every board asked has been let go
        const QStringList& answered = found.boards;
        // No board gives 3, as a probe without an answer does. Several boards count as bad input
        // (2), since the job must not run on a board picked by chance.
        if (answered.isEmpty()) {
            error(text(texts::kAutoNone).arg(found.listed.size()));
            return 3;
        }
        if (answered.size() > 1)
            return inputError(text(texts::kAutoSeveral).arg(answered.join(QStringLiteral(", "))));
        ports = answered;
    }
    // Every session is made and connected before the first one starts, so that no ready or ended
    // signal finds its receiver missing.
    for (const QString& port : ports) {
        owned.push_back(makeSession(port));
        BoardSession* s = owned.back().get();
        sessions.push_back(s);
        progress_.add(s);
        // The session is also the context of its connections, so they end with it and the captured
        // pointer is not used after it is gone.
        QObject::connect(s, &BoardSession::ready, s, [this, s] { startJob(*s); });
        QObject::connect(s, &BoardSession::step, s, [this, s](const QString& line) {
            // --quiet drops the steps, but failures still reach stderr through error().
            if (!r_.quiet)
                progress_.message(text(texts::kPortPrefix).arg(s->port(), line));
        });
        QObject::connect(s, &BoardSession::changesKnown, s, [this, s] { reportChanges(*s); });
    }
    // A signal: every board is let go at once (01 09, its port closed).
    const QMetaObject::Connection onSignal = QObject::connect(
        &interrupts_, &kv3::Interrupts::interrupted, &interrupts_, [&](int signal) {
            for (BoardSession* s : sessions)
                s->interrupt(signal, text(texts::kInterrupted));
        });
    if (interrupts_.received()) {
        QObject::disconnect(onSignal);
        return interrupted(); // before any port opened
    }
    // The flag tells the session whether this command needs the board's record; identify does
    // without it.
    for (BoardSession* s : sessions)
        s->start(stallMs_, readsRecord(r_));
    // The loop runs until the last board has ended. A failure on one board does not stop the
    // others here; report() sorts out the results afterwards.
    runUntil(sessions, [&] {
        return std::all_of(sessions.begin(), sessions.end(),
                           [](BoardSession* s) { return s->hasEnded(); });
    });
    // The handler refers to the local `sessions`, so it must be cut off before this function
    // returns.
    QObject::disconnect(onSignal);
    // Must come before report(): with the timer stopped, results and warnings follow the last
    // drawn lines instead of being overwritten by a redraw.
    progress_.finish();
    return report(sessions);
}

// "ok" and the error keys follow `outcome` and not s.outcome(), because a board may have been read
// well while saving the file failed.
QJsonObject Runner::resultObject(const BoardSession& s, const Outcome& outcome) const {
    QJsonObject o{{QStringLiteral("port"), s.port()},
                  {QStringLiteral("command"), QLatin1String(commandName(r_.command))},
                  {QStringLiteral("ok"), outcome.ok()}};
    // This stands before the return for failures, so a failed write also tells which changes were
    // meant. No key means that no changes are known; an empty array means that there was nothing
    // to change.
    if (s.changes()) {
        QJsonArray changes;
        for (const kv3::ConfigFile::Change& c : *s.changes())
            changes.append(QJsonObject{{QStringLiteral("key"), c.key},
                                       {QStringLiteral("old"), c.before},
                                       {QStringLiteral("new"), c.after}});
        o.insert(QStringLiteral("changes"), changes);
    }
    if (!outcome.ok()) {
        o.insert(QStringLiteral("exit"), outcome.exitCode());
        o.insert(QStringLiteral("error"), QLatin1String(outcome.errorName()));
        o.insert(QStringLiteral("message"), outcome.message);
        // Where the board's configuration is kept, for a script to put it back, and what the
        // board told after new firmware.
        if (r_.command == Command::Flash && !s.backupPath().isEmpty())
            o.insert(QStringLiteral("backup"), s.backupPath());
        // A flash can fail before the board has told its new version, and addFlashResult() reads
        // that value without checking it.
        if (r_.command == Command::Flash && s.newVersion())
            addFlashResult(o, s);
        return o;
    }
    const kv3::BoardConnection::Progress p = s.progress();
    if (r_.command == Command::Write) {
        o.insert(QStringLiteral("dry_run"), r_.dryRun);
        o.insert(QStringLiteral("written"), s.written());
        // With verification asked for but nothing written, this is false.
        o.insert(QStringLiteral("verified"), r_.verify && s.written());
    }
    switch (r_.command) {
    case Command::Identify:
        addVersion(o, s.version());
        break;
    case Command::Read:
        // The record itself goes into the object only without an output file. With one, report()
        // has saved the file before this runs, so its name is enough.
        if (r_.output.isEmpty())
            o.insert(QStringLiteral("config"), kv3::ConfigFile::toJson(s.record()));
        else
            o.insert(QStringLiteral("file"), r_.output);
        break;
    case Command::Flash:
        // On success the key is there in any case, null when no copy was kept; a failed flash
        // leaves it out instead.
        o.insert(QStringLiteral("backup"),
                 s.backupPath().isEmpty() ? QJsonValue() : QJsonValue(s.backupPath()));
        addFlashResult(o, s);
        // Flash goes on to the bytes and seconds that it shares with the other two uploads.
        [[fallthrough]];
    case Command::Pictures:
    case Command::Write:
        if (r_.command == Command::Write && !s.written())
            break; // nothing was sent
        o.insert(QStringLiteral("bytes"), qint64(p.total));
        // Milliseconds become seconds with a fraction: 2500 gives 2.5.
        o.insert(QStringLiteral("seconds"), double(p.elapsedMs) / 1000.0);
        break;
    case Command::Ports:
    case Command::Backups:
        break;
    }
    return o;
}

// What the board told after new firmware and what became of its record.
void Runner::addFlashResult(QJsonObject& o, const BoardSession& s) const {
    // newVersion() must be set when this is called, as it is read without a check.
    addVersion(o, *s.newVersion());
    const kv3::FirmwareUpdate::Result& f = s.firmwareResult();
    o.insert(QStringLiteral("old_version_byte"), f.oldVersion);
    // Present only when keeping the configuration was asked for, so a false here means that it was
    // asked for and not done.
    if (r_.keepConfig)
        o.insert(QStringLiteral("restored"), s.restored());
    o.insert(QStringLiteral("config"), QLatin1String(recordAfterName(f.record)));
    if (f.recordLost()) {
        QJsonArray changed;
        // Compares the copy kept before the upload with the record found after it, so "old" is the
        // value that a restore would bring back.
        for (const kv3::ConfigFile::Change& c : kv3::ConfigFile::changes(*f.copy, f.after))
            changed.append(QJsonObject{{QStringLiteral("key"), c.key},
                                       {QStringLiteral("old"), c.before},
                                       {QStringLiteral("new"), c.after}});
        o.insert(QStringLiteral("config_changes"), changed);
        o.insert(QStringLiteral("warning"), recordLostWarning(s));
    }
}

// Called for a board whose work went well, including the saved file of a read. It prints even with
// --quiet, which holds back steps and change lines but not this result.
void Runner::reportSuccess(const BoardSession& s) {
    if (r_.json) {
        printJson(resultObject(s));
        return;
    }
    const auto withPort = [&](const QString& line) {
        return text(texts::kPortPrefix).arg(s.port(), line);
    };
    switch (r_.command) {
    case Command::Identify:
        printLine(kv3::versionName(s.version()));
        break;
    case Command::Read:
        // The bytes go out with no port prefix and no added text. They are the same bytes that -o
        // would save, so redirected output matches the file.
        if (r_.output.isEmpty())
            writeOut(kv3::ConfigFile::toBytes(s.record()));
        else
            printLine(text(texts::kRecordSaved).arg(r_.output));
        break;
    case Command::Write:
        // The dry run is tested first, so it is named as such whether or not there was anything to
        // change.
        printLine(withPort(r_.dryRun      ? text(texts::kDryRunDone)
                           : !s.written() ? text(texts::kNothingWritten)
                                          : kv3::texts::text(kv3::texts::kConfigUpdated)));
        break;
    case Command::Flash:
        printLine(withPort(kv3::texts::text(kv3::texts::kFirmwareUpdated) + QLatin1Char(' ') +
                           versionWords(*s.newVersion())));
        break;
    case Command::Pictures:
        printLine(withPort(kv3::texts::text(kv3::texts::kPicturesUpdated)));
        break;
    case Command::Ports:
    case Command::Backups:
        break;
    }
}

// The name of what became of the record after new firmware, for scripts.
const char* Runner::recordAfterName(kv3::FirmwareUpdate::Record record) {
    using R = kv3::FirmwareUpdate::Record;
    // There is no default case, so a compiler can warn when the enumeration gains a value; the
    // return below the switch answers for a value outside it.
    switch (record) {
    case R::Unknown:
        return "unknown";
    case R::Kept:
        return "kept";
    case R::Changed:
        return "changed";
    case R::Erased:
        return "erased";
    case R::Restored:
        return "restored";
    case R::NotRestored:
        return "not-restored";
    }
    return "unknown";
}

// New firmware changed or erased the record and it was not put back: each field that changed
// (key: old → new), or that the record is gone, and how to write the copy back.
QString Runner::recordLostWarning(const BoardSession& s) const {
    const kv3::FirmwareUpdate::Result& f = s.firmwareResult();
    const QString restore = text(texts::kRestoreWith).arg(f.copyPath, s.port());
    // An erased record has no fields left to compare, so this case returns before the field list
    // is built. Both texts end with the way to restore, which names the copy and the port.
    if (f.record == kv3::FirmwareUpdate::Record::Erased)
        return text(texts::kFlashErasedRecord) + QLatin1Char(' ') + restore;
    QStringList fields;
    // valueText() turns the values into the form shown to a reader; the JSON objects carry
    // c.before and c.after as they are.
    for (const kv3::ConfigFile::Change& c : kv3::ConfigFile::changes(*f.copy, f.after))
        fields << kv3::texts::text(kv3::texts::kChangeLine)
                      .arg(c.key, kv3::ConfigFile::valueText(c.key, c.before),
                           kv3::ConfigFile::valueText(c.key, c.after));
    return text(texts::kFlashChangedRecord).arg(fields.join(QStringLiteral(", "))) +
           QLatin1Char(' ') + restore;
}

// Each field the write changes, "key: old → new" on stderr, in the language shown, before
// anything is written.
void Runner::reportChanges(const BoardSession& s) {
    if (!s.changes() || r_.quiet)
        return;
    // Without a valid record there are no old values to set against the new ones, so one line
    // stands in for the list.
    if (!s.recordValid()) {
        progress_.message(text(texts::kNoValidBefore).arg(s.port()));
        return;
    }
    if (s.changes()->isEmpty())
        progress_.message(text(texts::kNoChanges));
    for (const kv3::ConfigFile::Change& c : *s.changes())
        progress_.message(kv3::texts::text(kv3::texts::kChangeLine)
                              .arg(c.key, kv3::ConfigFile::valueText(c.key, c.before),
                                   kv3::ConfigFile::valueText(c.key, c.after)));
}

// The first failure in port order sets the code: boards ending with 0, 3 and 1 give 3. Later
// boards are still reported in full, and a signal overrides the result at the end.
int Runner::report(const std::vector<BoardSession*>& sessions) {
    int exitCode = 0;
    int succeeded = 0;
    const bool several = sessions.size() > 1;
    for (BoardSession* s : sessions) {
        const Outcome& o = s->outcome();
        // New firmware took the board's settings: told on stderr in either mode, whatever else
        // went wrong.
        if (r_.command == Command::Flash && s->firmwareResult().recordLost())
            progress_.message(text(texts::kPortPrefix).arg(s->port(), recordLostWarning(*s)));
        if (o.ok() && r_.command == Command::Read) {
            // This is only a notice: the read still counts as a success. It goes to stderr, so the
            // record on stdout stays free of it.
            if (const QStringList raw = kv3::ConfigFile::rawFields(s->record()); !raw.isEmpty())
                error(text(texts::kRawBytes).arg(raw.join(QStringLiteral(", "))));
        }
        // A fresh Outcome counts as good and stays so unless the save below fails, so the test
        // after it passes for other commands too.
        Outcome written;
        if (o.ok() && r_.command == Command::Read && !r_.output.isEmpty()) {
            // The board was read: a file that cannot be written is a failure, not bad input.
            QString reason;
            if (kv3::saveFileSafely(r_.output, kv3::ConfigFile::toBytes(s->record()), &reason) !=
                kv3::SaveStatus::Ok)
                written = {Outcome::Kind::Output, text(texts::kWriteFailed).arg(r_.output, reason)};
        }
        // The board's own outcome is good here, so the JSON object has to be built from `written`.
        // The board is left out of the successes in the summary.
        if (!written.ok()) {
            error(written.message);
            if (r_.json)
                printJson(resultObject(*s, written));
            if (exitCode == 0)
                exitCode = written.exitCode();
            continue;
        }
        if (o.ok()) {
            ++succeeded;
            reportSuccess(*s);
            continue;
        }
        error(text(texts::kPortPrefix).arg(s->port(), o.message));
        if (r_.json)
            printJson(resultObject(*s));
        else if (several)
            printLine(text(texts::kPortPrefix)
                          .arg(s->port(), text(texts::kFailedWith)
                                              .arg(o.exitCode())
                                              .arg(o.message.section(QLatin1Char('\n'), 0, 0))));
        if (exitCode == 0)
            exitCode = o.exitCode();
    }
    // Example: three boards of which one failed fill the summary with 2 and 3.
    if (several && !r_.json)
        printLine(text(texts::kSummary).arg(succeeded).arg(sessions.size()));
    // A signal decides the code, whatever each board's end.
    if (interrupts_.received())
        return 128 + interrupts_.received();
    return exitCode;
}

} // namespace

// The runner lives for this one expression, so its signal watch is gone when the code is returned.
int run(const Request& request) {
    return Runner(request).run();
}

// Call it after the last output, since it judges what was written up to then. A lost stream turns
// 0 into 1, while a code such as 3 stays 3. `request` may be null, and then no JSON object is
// written.
int finish(int exitCode, const Request* request) {
    const output::Failure failed = output::check();
    if (!failed.any())
        return exitCode;
    const QString message = text(texts::kOutputFailed).arg(failed.stream, failed.reason);
    // The notice goes to the stream that still works: stderr if only stdout failed, or stdout, as
    // an object, if only stderr failed and --json is on. If both failed, the exit code alone
    // tells.
    if (!failed.onStderr)
        output::write(stderr, "kv3ctl: " + message.toUtf8() + '\n');
    else if (request && request->json && !failed.onStdout)
        printJson({{QStringLiteral("command"), QLatin1String(commandName(request->command))},
                   {QStringLiteral("ok"), false},
                   {QStringLiteral("exit"), 1},
                   {QStringLiteral("error"), QStringLiteral("output")},
                   {QStringLiteral("message"), message}});
    // Whatever failed before decides the code; a command that went well fails here.
    return exitCode == 0 ? 1 : exitCode;
}

} // namespace kv3ctl
