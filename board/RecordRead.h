#pragma once

#include "BoardConnection.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kv3 {

// Reading the board on a connection: the port opened, the board asked for its version and, when
// wanted, its record read (a board without a valid record is shown the factory defaults, and the
// connection offers the default files from its folder). ended() tells what was read, or why
// nothing was, once.
class RecordRead : public QObject {
    Q_OBJECT
public:
    enum class End {
        Done,       // the version (and the record) are known
        PortFailed, // the port would not open; nothing was sent
        Busy,       // another program holds the device; nothing was sent
        NoBoard,    // nothing answered the identify command
        Failed,     // the read broke off (failure)
    };
    struct Result {
        End end = End::Done;
        QString message; // why, for the ends other than Done
        TransferFailure failure = TransferFailure::PortLost;
        std::uint8_t version = 0;
        bool recordRead = false; // the record was asked for and read
        ConfigRecord shown{};    // what to show: the record, or the factory defaults
        ConfigRecord bytes{};    // the record as the board sent it, byte for byte
        bool valid = false;
    };

    explicit RecordRead(BoardConnection& connection, QObject* parent = nullptr);
    ~RecordRead() override;

    // Opens the port, unless it is open, and asks for the board; with `readRecord` its record
    // is read after its version. Returns false when nothing started (ended() has been emitted).
    bool start(bool readRecord);
    bool running() const { return running_; }
    const Result& result() const { return result_; }

signals:
    void ended(const kv3::RecordRead::Result& result);

private:
    void end(End end, const QString& message = {});

    BoardConnection& connection_;
    Result result_;
    bool running_ = false;
    bool readRecord_ = true;
};

} // namespace kv3
