/*
 * Drives a simulator child process and turns its output into values a test can compare. The
 * constructor blocks until the child has printed its first line on stdout; after that, flash,
 * uploads and transcript are read from files in the state folder, and stderr gathers in log_. The
 * free functions pick transfers and bytes out of a transcript, make test data and wait on
 * conditions.
 */
#include "SimProcess.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <stdexcept>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that can't be opened gives the same empty array as an empty file, so callers can't
    // tell the two apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// dir_ is declared before stateDir_ and process_, so its path exists here and its folder is
// removed only after the process object is gone.
SimProcess::SimProcess(const QStringList& arguments, QString stateDir)
    : stateDir_(stateDir.isEmpty() ? dir_.path() : std::move(stateDir)) {
    process_.setProgram(QStringLiteral(KV3SIM_EXE));
    process_.setArguments(QStringList{QStringLiteral("--state-dir"), stateDir_} + arguments);
    process_.start();
    if (!process_.waitForStarted(10000))
        throw std::runtime_error("kv3sim did not start: " + process_.errorString().toStdString());
    const QDeadlineTimer deadline(20000);
    // One read may bring only part of the line, so this waits for a full one, within 20 s overall,
    // and gives up early if the child exits.
    while (!process_.canReadLine() && !deadline.hasExpired() &&
           process_.state() == QProcess::Running)
        process_.waitForReadyRead(int(deadline.remainingTime()));
    devicePath_ = QString::fromUtf8(process_.readLine()).trimmed();
    if (devicePath_.isEmpty())
        throw std::runtime_error("kv3sim printed no device path: " +
                                 process_.readAllStandardError().toStdString());
}

SimProcess::~SimProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(10000);
    }
}

QByteArray SimProcess::flash() const {
    return readAll(flashFile());
}

QByteArray SimProcess::stored(const QString& name) const {
    return readAll(storedFile(name));
}

QByteArray SimProcess::log() {
    // Reading drains the channel, so the pieces are appended to keep the earlier output.
    log_ += process_.readAllStandardError();
    return log_;
}

QJsonObject SimProcess::transcript() const {
    return QJsonDocument::fromJson(readAll(transcriptFile())).object();
}

QJsonObject SimProcess::snapshot() {
    // A transcript left by an earlier call would satisfy the wait below at once, so it must go
    // before the signal is sent.
    QFile::remove(transcriptFile());
    ::kill(pid_t(process_.processId()), SIGUSR1);
    // The file appears whole (it is renamed into place), so its existence is the signal.
    if (!QTest::qWaitFor([this] { return QFile::exists(transcriptFile()); }, 10000))
        return {};
    return transcript();
}

QJsonObject SimProcess::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        process_.waitForFinished(10000);
    }
    log();
    return transcript();
}

bool SimProcess::waitForExit(std::chrono::milliseconds timeout) {
    // waitForFinished() returns false for a process that has already ended, hence the state check
    // first.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(int(timeout.count())))
        return false;
    log();
    return true;
}

QList<QJsonObject> transfersOf(const QJsonObject& transcript, const QString& kind) {
    QList<QJsonObject> out;
    for (const QJsonValue& v : transcript.value(QStringLiteral("transfers")).toArray())
        if (v.toObject().value(QStringLiteral("kind")).toString() == kind)
            out << v.toObject();
    return out;
}

QByteArray answers(const QJsonObject& transfer) {
    QByteArray out;
    // fromHex() skips characters that are not hex digits, so "01 0a" adds two bytes.
    for (const QJsonValue& e : transfer.value(QStringLiteral("exchanges")).toArray())
        out +=
            QByteArray::fromHex(e.toObject().value(QStringLiteral("answer")).toString().toLatin1());
    return out;
}

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator rng(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(rng.bounded(256));
    return out;
}

QString hexArg(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}

QStringList kinds(const QJsonObject& transcript) {
    QStringList out;
    for (const QJsonValue& t : transcript[QLatin1String("transfers")].toArray())
        out << t[QLatin1String("kind")].toString();
    return out;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(10);
    loop.exec();
    // Asked once more, so a condition that came true just before the time-out still counts; it
    // must also still hold after the loop quits.
    return condition();
}
