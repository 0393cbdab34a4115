#pragma once

#include "BoardConnection.h"
#include "ConfigBackups.h"
#include "ConfigModel.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv3 {

// New firmware for the board on a connection, with the board's settings kept safe. The one
// home of firmware day for every face:
//  1. a copy of the board's record, when it holds a valid one, is kept (ConfigBackups); when the
//     copy cannot be written nothing goes up;
//  2. the firmware goes up;
//  3. the restarting board is asked for its new version (the link does so from the board's 09,
//     or from when the face has told the user, for kReidentifyTimeoutMs by the
//     clock); once it answered and the line has settled it is asked once more, and that answer
//     is its version, checked against the one before (the same, a lower or an unreadable one is
//     told: result().version);
//  4. its record is read and compared with the copy;
//  5. with `restore` (or restoreCopy() afterwards), a record that differs is written back from
//     the copy, byte for byte, and read back to check it.
// ended() tells what happened to the board and its record; the faces only show it. The copy
// stays held in ConfigBackups (never rotated away) unless the board ends up holding its record
// (kept or restored), or nothing was sent.
class FirmwareUpdate : public QObject {
    Q_OBJECT
public:
    enum class End {
        Done,         // the board runs the new firmware (see record for its settings)
        CopyFailed,   // the copy could not be written: nothing was sent
        Refused,      // the file would not open or the upload could not start: nothing sent
        LinkFailed,   // the transfer or a read broke off (failure, message)
        NoNewVersion, // the board did not answer within the wait after new firmware
    };
    // What became of the board's record.
    enum class Record {
        Unknown,     // no copy to compare with (the board held no valid record), or not read
        Kept,        // the board holds the copy's bytes
        Changed,     // the new firmware changed the fields in `differing`
        Erased,      // the board holds no valid record now
        Restored,    // it differed; the copy was written back and reads back the same
        NotRestored, // written back, but the board holds the fields in `differing` otherwise
    };
    // The version the board told after new firmware, against the one before.
    enum class Version {
        Unknown,    // not known: the board did not come back (or nothing was sent)
        Newer,      // a higher version than before
        Same,       // the version it had: the new firmware may not have been taken
        Lower,      // a lower version than before
        Unreadable, // a byte that is no version
    };
    struct Result {
        End end = End::Done;
        TransferFailure failure = TransferFailure::PortLost; // with LinkFailed
        QString message;                                     // why, for the ends other than Done
        QString copyPath;                                    // empty when no copy was kept
        std::optional<ConfigRecord> copy;
        std::optional<std::uint8_t> newVersion;
        std::uint8_t oldVersion = 0; // the board's version before the upload
        Version version = Version::Unknown;
        // The upload broke off before the board reported the firmware stored: the board may
        // hold incomplete firmware and must be flashed again.
        bool uploadCut = false;
        Record record = Record::Unknown;
        ConfigRecord after{};             // the board's record after the new firmware, as read last
        MovedFields differing;            // the fields the board holds otherwise than the copy
        BoardConnection::Progress upload; // the firmware upload's own figures

        bool ok() const {
            return end == End::Done && record != Record::NotRestored && version == Version::Newer;
        }
        // The board came back with a version that is not newer than before.
        bool versionNotNewer() const {
            return version == Version::Same || version == Version::Lower ||
                   version == Version::Unreadable;
        }
        // What a window shows of the board's record now: the factory defaults for one erased.
        ConfigRecord shown() const { return recordValid(after) ? after : kFactoryDefaults; }
        // The new firmware left the record other than it was, and it was not put back.
        bool recordLost() const { return record == Record::Changed || record == Record::Erased; }
    };

    // What start() with an empty path would do now, for a face to show before it asks the
    // user: the firmware file open on the connection, the board's version, and whether a copy
    // of its record is kept first.
    struct Plan {
        OpenFile file;
        std::uint8_t boardVersion = 0;
        bool keepsCopy = false;
    };
    // None when no upload could start now (no file open, or a transfer runs).
    std::optional<Plan> plan() const;

    // After the first answer the board is asked for its version again this much later: an
    // answer to a question for the version that crossed the reply on the line comes within it,
    // and is dropped.
    static constexpr int kSettleMs = 150;

    explicit FirmwareUpdate(BoardConnection& connection, QObject* parent = nullptr);
    ~FirmwareUpdate() override;

    // Starts the update of an identified, idle board: `path` is opened first, or with an empty
    // path the firmware file already open on the connection goes up. `port` names the copy.
    // Returns false when nothing started; ended() has then been emitted (CopyFailed or Refused)
    // unless the link simply could not upload now (no message).
    bool start(const QString& path, const QString& port, bool restore);
    // The same with a firmware file opened and checked before.
    bool start(const UploadFile& file, const QString& port, bool restore);
    // After an end with a lost record: writes the copy back and reads it again; ends again.
    bool restoreCopy();

    bool running() const { return phase_ != Phase::Idle; }
    const Result& result() const { return result_; }

signals:
    // A copy of the record was kept at `path` (empty: the board held no valid record).
    void copyKept(const QString& path);
    // The board stored the new firmware and restarts.
    void uploaded();
    // The board told its new version (asked once more after the line settled; result().version
    // says how it compares); its record is read next when there is a copy.
    void newVersion(std::uint8_t version);
    // The record after the new firmware is known (result().record); `restoring` when the copy
    // is written back next.
    void compared(bool restoring);
    // The board took the copy written back; it is read back next.
    void copyWritten();
    void ended(const kv3::FirmwareUpdate::Result& result);

private:
    enum class Phase { Idle, Uploading, Restarting, Settling, Confirming, Reading, Restoring };

    void onFinished(TransferKind transfer);
    void onFailed(TransferFailure failure, const QString& message);
    void onVersion(std::uint8_t version);
    void versionConfirmed(std::uint8_t version);
    void onRecord();
    void compare();
    void onRecordWriteChecked(const BoardConnection::RecordCheck& check);
    bool start(const std::function<RequestOutcome()>& openFile, const QString& port, bool restore);
    void end(End end, const QString& message = {});

    BoardConnection& connection_;
    Phase phase_ = Phase::Idle;
    bool restore_ = false;
    Result result_;
    // The copy is in use by this update until the next one starts (or this one goes).
    ConfigBackups::RunHold copyInUse_;
};

} // namespace kv3
