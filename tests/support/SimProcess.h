#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

// kv3sim started as a child process in a folder of its own (flash file, stored uploads,
// transcript), for tests and tools that play against the simulated board.
class SimProcess {
public:
    // Starts kv3sim with `arguments` and waits for it to print its device path; throws
    // std::runtime_error when it does not.
    explicit SimProcess(const QStringList& arguments = {}, QString stateDir = {});
    ~SimProcess();

    const QString& devicePath() const { return devicePath_; }
    QString stateDir() const { return stateDir_; }
    QString flashFile() const { return stateDir_ + QStringLiteral("/flash.bin"); }
    QString storedFile(const QString& name) const {
        return stateDir_ + QStringLiteral("/uploads/") + name;
    }
    QString transcriptFile() const { return stateDir_ + QStringLiteral("/transcript.json"); }
    QByteArray flash() const;
    QByteArray stored(const QString& name) const;
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() == QProcess::Running; }
    // What the simulator wrote on stderr so far (its activity lines).
    QByteArray log();

    // Asks for the transcript without ending the simulator (SIGUSR1) and reads it.
    QJsonObject snapshot();
    // Ends the simulator (SIGTERM) and reads the transcript it writes on exit.
    QJsonObject stop();
    // Closes the simulator's standard input, which ends it.
    void closeInput() { process_.closeWriteChannel(); }
    // Waits for the simulator to end by itself (the hang-up fault); false on time-out.
    bool waitForExit(std::chrono::milliseconds timeout);
    QJsonObject transcript() const;

private:
    QTemporaryDir dir_;
    QString stateDir_;
    QProcess process_;
    QString devicePath_;
    QByteArray log_;
};

// Runs the event loop until `condition` holds or `timeoutMs` passed. A real event loop, blocked in
// the dispatcher while idle, so that the port's bytes are handled the moment they arrive (a
// process-and-sleep loop would add its sleep to every exchange with the board).
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// Transfers of one kind from a transcript, in order.
QList<QJsonObject> transfersOf(const QJsonObject& transcript, const QString& kind);
// The answers of a transfer's exchanges, concatenated.
QByteArray answers(const QJsonObject& transfer);
// Pseudo-random bytes, the same for the same seed.
QByteArray randomBytes(qsizetype size, quint32 seed);

// The record a new simulated board holds (the window's factory defaults encode to it).
inline const QByteArray kFactoryRecord = QByteArray::fromHex(
    "0102000000000001050106010301010000000204000100010000010100000001020304050607010000");
// A valid record far from it: LED matrix, 768Fs, NOS DAC with "18 bit", every option and flag
// set the other way, the outputs and inputs reversed.
inline const QByteArray kCustomRecord = QByteArray::fromHex(
    "0103020101010100060005010400030102000100010001000001000101010706050403020100000101");
// Bytes as kv3sim's options take them (--record, hex digits).
QString hexArg(const QByteArray& bytes);
// The kinds of a transcript's transfers, in order ("identify", "read-config", …).
QStringList kinds(const QJsonObject& transcript);
