#pragma once

#include "BoardConnection.h"
#include "ConfigFile.h"
#include "CopyRestore.h"
#include "FirmwareUpdate.h"
#include "PictureSend.h"
#include "RecordRead.h"
#include "RecordWrite.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <optional>

namespace kv3ctl {

// A version byte as the texts put it after a verb: "версия V1.1", or "неизвестная версия (байт 0)"
// for a byte that is no version.
QString versionWords(std::uint8_t version);

// How the work on one board ended.
struct Outcome {
    enum class Kind {
        Ok,
        NoBoard,       // nothing answered the identify command
        PortFailed,    // the port would not open
        Busy,          // another program holds the device (under any name); nothing was sent
        Stalled,       // the board stopped answering in the middle of a transfer
        EndedEarly,    // the board ended an upload before it had taken every byte
        PortLost,      // the device went away, or a write did not complete
        InvalidRecord, // the board holds no valid record
        NoNewVersion,  // after new firmware the board did not tell its version
        BadInput,      // a change that the board's record does not allow; nothing was written
        OutOfStep,     // the record read lost its lockstep; nothing was decoded
        Output,        // the board was read, but its record could not be written out
        NotKept,       // after new firmware the board did not take its old record back
        Verify,        // the record read back after a write is not the one written
        Interrupted,   // a signal stopped the work; the board was let go
        NoMatrix,      // pictures for a board whose indicator shows none; nothing was sent
        NotNewer,      // after new firmware the board told the same, a lower or no version
    };
    Kind kind = Kind::Ok;
    QString message;
    int signal = 0; // Interrupted: the signal's number

    bool ok() const { return kind == Kind::Ok; }
    // 0 success, 1 the board or port failed, 2 input, 3 no board, 4 the board came back from
    // new firmware with the same, a lower or an unreadable version, 128 + the signal's number
    // after a signal (130 SIGINT, 143 SIGTERM, 129 SIGHUP).
    int exitCode() const;
    // A stable ASCII name for scripts (the "error" of a JSON result).
    const char* errorName() const;
};

// One board on one port: opens the port, identifies the board and reads its record (RecordRead),
// runs one job as an operation of the board library (RecordWrite, CopyRestore, FirmwareUpdate,
// PictureSend)
// and lets the board go (01 09). It hears only the operations' results. Everything runs on the
// event loop of the calling thread, so any number of sessions share one loop.
class BoardSession : public QObject {
    Q_OBJECT
public:
    BoardSession(const QString& port, qint32 baudRate, QObject* parent = nullptr);
    ~BoardSession() override;

    const QString& port() const { return portName_; }

    // Opens the port and sends the identify command. Emits ready() once the board has answered
    // (and its record has been read, when the job needs it), or ended() when that fails.
    void start(int stallTimeoutMs, bool readRecord);

    // The jobs, after ready(); each ends with ended().
    void runIdentify();
    void runRead();
    // Writes the record (unless a dry run), after taking its changes from the board's record;
    // with verify the record is read back and compared (RecordWrite).
    void runWrite(const kv3::ConfigRecord& record);
    // Writes a configuration file loaded before (a kept copy, or any other) as runWrite writes
    // a record; a copy the board holds again afterwards is held no more (CopyRestore).
    void runRestore(const kv3::CopyRestore::Result& loaded);
    // Reads, changes the fields by name (as `--set` gives them), writes back.
    void runChanges(const QList<QPair<QString, QString>>& changes);
    // New firmware from `file` (opened and checked once for every board), as the board library's
    // FirmwareUpdate runs it: a copy of a valid record
    // first (nothing is uploaded when it cannot be written); after the new version the record is
    // read and compared with the copy; with `keepConfig` a record that differs is written back
    // from the copy and checked, without it the difference is told (firmwareResult()) and kept.
    void runFirmware(const kv3::UploadFile& file, bool keepConfig);
    // The pictures, by the display the board's record names (PictureSend).
    void runPictures(const QByteArray& pictures);
    // Lets the board go without a job.
    void release();
    // How runWrite and runChanges write: a dry run only takes the changes; verify reads the
    // record back after writing it.
    void setWriteMode(bool dryRun, bool verify) {
        dryRun_ = dryRun;
        verify_ = verify;
    }
    // A signal came: nothing more is sent, the board is let go at once (01 09, the port closed),
    // and the session ends as Interrupted.
    void interrupt(int signal, const QString& message);

    bool hasEnded() const { return ended_; }
    const Outcome& outcome() const { return outcome_; }
    std::uint8_t version() const { return version_; }
    std::optional<std::uint8_t> newVersion() const { return newVersion_; }
    // What the board's record shows (the factory defaults when it is not valid).
    const kv3::ConfigRecord& record() const { return record_; }
    bool recordValid() const { return recordValid_; }
    // Write: the fields that differ between the board's record and the one written, once known.
    const std::optional<QList<kv3::ConfigFile::Change>>& changes() const { return changes_; }
    // Write: whether the record went to the board; a record that changes no byte is not sent.
    bool written() const { return written_; }

    // The transfer's progress; after a firmware upload, the upload's own, also while the record
    // is read and written back.
    kv3::BoardConnection::Progress progress() const {
        return firmwareJob_ ? firmware_.result().upload : connection_.progress();
    }
    // The copy of the record kept before the firmware upload; empty when none was.
    const QString& backupPath() const { return firmware_.result().copyPath; }
    // With keepConfig: the copy had to be written back (and it was checked).
    bool restored() const {
        return firmware_.result().record == kv3::FirmwareUpdate::Record::Restored;
    }
    // What the firmware job found of the board's record.
    const kv3::FirmwareUpdate::Result& firmwareResult() const { return firmware_.result(); }

signals:
    void ready();
    void ended();
    // A step of the work worth telling (the firmware's backup and its restore).
    void step(const QString& text);
    // A write's changes are known (changes()), before anything is written.
    void changesKnown();

private:
    void boardRead(const kv3::RecordRead::Result& result);
    void recordWritten(const kv3::RecordWrite::Result& result);
    void picturesSent(kv3::PictureSend::End end, const QString& message);
    void failed(kv3::TransferFailure failure, const QString& text);
    void end(Outcome::Kind kind, const QString& message = {});
    void firmwareEnded(const kv3::FirmwareUpdate::Result& result);
    // A firmware job's failure names the copy of the record and how to write it back.
    QString withCopy(const QString& message) const;

    QString portName_;
    kv3::BoardConnection connection_;
    kv3::RecordRead read_;
    kv3::RecordWrite write_;
    kv3::CopyRestore restore_;
    kv3::PictureSend pictures_;
    bool ended_ = false;
    Outcome outcome_;
    std::uint8_t version_ = 0;
    std::optional<std::uint8_t> newVersion_;
    kv3::ConfigRecord record_{};
    bool recordValid_ = false;
    kv3::FirmwareUpdate firmware_;
    bool firmwareJob_ = false;
    kv3::ConfigRecord boardRecord_{}; // as the board sent it, byte for byte
    bool dryRun_ = false;
    bool verify_ = true;
    std::optional<QList<kv3::ConfigFile::Change>> changes_;
    bool written_ = false;
};

} // namespace kv3ctl
