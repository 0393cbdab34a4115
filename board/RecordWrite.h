#pragma once

#include "BoardConnection.h"
#include "ConfigFile.h"

#include <QList>
#include <QObject>
#include <QString>

namespace kv3 {

// Writing a record to the board on a connection, identified and its record read, for every face:
// what moves is known first (changesKnown(), before anything is written); a dry run stops there,
// and so does a record the board holds already, byte for byte, unless the face writes it all the
// same (the window's "Обновить конфиг"). Otherwise the record is written and, with verify, read
// back and compared (BoardConnection::writeRecordVerified). ended() tells what became of it,
// once.
class RecordWrite : public QObject {
    Q_OBJECT
public:
    enum class End {
        Done,        // written (and read back the same, with verify)
        Unchanged,   // the board holds these very bytes: no write command went out
        DryRun,      // only the changes were taken
        Refused,     // a record the board would call invalid, or the link busy: nothing sent
        Failed,      // the write or the read back broke off (failure)
        NotVerified, // read back, the board holds the fields in `check.differing` otherwise
    };
    struct Result {
        End end = End::Done;
        QString message; // why, for Refused and Failed
        TransferFailure failure = TransferFailure::PortLost;
        // The fields that move from the board's record to the one written; a board without a
        // valid record has no "before" (each value before is null).
        QList<ConfigFile::Change> changes;
        bool written = false; // the record went to the board
        BoardConnection::RecordCheck check;
        bool ok() const { return end == End::Done || end == End::Unchanged || end == End::DryRun; }
    };

    explicit RecordWrite(BoardConnection& connection, QObject* parent = nullptr);
    ~RecordWrite() override;

    // Writes `record` over the one the board was read with. False when nothing runs on: ended()
    // has been emitted then, unless a write of this operation was running already.
    bool start(const ConfigRecord& record, bool dryRun, bool verify, bool skipWhenEqual = true);
    bool running() const { return running_; }
    const Result& result() const { return result_; }

signals:
    void changesKnown(const QList<kv3::ConfigFile::Change>& changes);
    void ended(const kv3::RecordWrite::Result& result);

private:
    void checked(const BoardConnection::RecordCheck& check);
    void end(End end, const QString& message = {});

    BoardConnection& connection_;
    Result result_;
    bool running_ = false;
};

} // namespace kv3
