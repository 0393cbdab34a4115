#pragma once

#include "Channel.h"
#include "SimOptions.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace kv3sim {

class Pty;

// The board went away on purpose (--hangup-after): the simulator ends.
struct DeviceGone {};

// One request of the board and the host's answer: a record byte and its echo, 07 and a record
// byte, or 07 and a file chunk. `us` runs from the request leaving to the whole answer having
// arrived.
struct Exchange {
    std::uint8_t request = 0;
    std::uint8_t answerSize = 0;
    std::array<std::uint8_t, 32> answer{};
    std::int64_t us = 0;
};

// One command of the host and what came of it.
struct Transfer {
    // identify, read-config, write-config, firmware, pictures, disconnect, restart
    QString kind;
    QByteArray frame;       // the command frame as received
    std::int64_t atUs = 0;  // since the simulator started: the frame had arrived
    std::int64_t endUs = 0; // the transfer had ended
    std::int64_t length = 0;
    QByteArray boardSent; // identify reply, or the record sent during a read
    std::vector<Exchange> exchanges;
    int echoErrors = 0;
    int extraRequests = 0;
    // What the host sent in answer to the extra requests, or while the board restarted.
    QByteArray afterLast;
    QString stored; // where an upload (or a written record) was kept
    // done, no-done, ignored, refused, host-timeout, hangup, interrupted (the simulator ended)
    QString status = QStringLiteral("interrupted");
};

// The board: waits for command frames and plays each exchange.
class Board {
public:
    Board(SimOptions options, Pty& pty, int wakeFd, int inputFd);

    // Serves the host until the simulator is told to end (Shutdown) or the device goes away
    // (DeviceGone); LineError when the line fails.
    void run();
    // Writes the transcript file (atomically); false with a note on stderr when it cannot.
    bool writeTranscript() const;

    void setRecord(const Record& record) { record_ = record; }

private:
    struct Frame {
        std::uint8_t command = 0;
        std::uint32_t length = 0;
        QByteArray bytes;
    };
    Frame readFrame();
    void identify(Transfer& t);
    bool noise(Transfer& t);
    void readConfig(Transfer& t);
    void writeConfig(Transfer& t);
    void upload(Transfer& t, bool firmware);
    void extraRequests(Transfer& t);
    void finish(Transfer& t);
    void restart();
    void noteUnexpected(const QByteArray& bytes);
    void scheduleJunk();
    std::int64_t sinceStart() const;
    Clock::time_point answerDeadline() const;
    void log(const QString& text) const;

    SimOptions o_;
    Pty& pty_;
    Channel channel_;
    Record record_{};
    std::uint8_t version_;
    std::int64_t chunksAnswered_ = 0;
    bool junkDue_ = false;
    Clock::time_point junkAt_{};
    Clock::time_point start_ = Clock::now();
    std::vector<Transfer> transfers_;
    struct Unexpected {
        std::int64_t atUs;
        QByteArray bytes;
    };
    std::vector<Unexpected> unexpected_;
    std::vector<Unexpected> junkSent_;
};

// Keeps the board's record in its flash file: `options.record` when given (written to the
// file), else the file's content, else the factory record (written to the file). Returns an
// error text, empty on success.
QString loadFlash(const SimOptions& options, Record& record);
// How the configurator shows a version byte ("V1.0", "V_CL"), or the bare byte.
QString versionText(std::uint8_t version);
// Stores `bytes` at `path` atomically, making its folder; returns an error text or empty.
QString saveFile(const QString& path, const QByteArray& bytes);

} // namespace kv3sim
