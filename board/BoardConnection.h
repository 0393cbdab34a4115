#pragma once

#include "BoardEvents.h"
#include "ComPort.h"
#include "ConfigModel.h"
#include "TransferEstimate.h"
#include "UploadFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace kv3 {

class BoardLink;

// One board on one serial port, as each face (the configurator's window, kv3ctl) holds it: the
// port, the board link on it, the counters and the estimate of the running transfer, the watch
// for a port that went away, and the question for the new version after new firmware. The
// faces wire nothing of the port to the link themselves.
class BoardConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kReplugPollMs = 1000;

    // On the real port with the default settings, or with the link on a port of the caller's
    // own (a test's fake), when `io` is given; port() is then not used for I/O.
    explicit BoardConnection(SerialIo* io = nullptr, QObject* parent = nullptr);
    // On the real port with the given settings.
    explicit BoardConnection(const PortSettings& settings, QObject* parent = nullptr);
    ~BoardConnection() override;

    ComPort& port() { return port_; }

    // --- the connection's state, as a face sees it
    ControlEnables enables() const;
    Activity activity() const;
    bool identified() const;
    // The board has been asked for its version and the wait for its answer runs.
    bool awaitingAnswer() const;
    // A record write or an upload runs.
    bool writing() const;
    // The record as it last crossed the line, byte for byte (valid or not).
    const ConfigRecord& lastRecord() const;
    // A firmware or picture file is open for its upload.
    bool firmwareOpen() const { return firmwareFile_.isOpen(); }
    bool picturesOpen() const { return pictureFile_.isOpen(); }
    // The files open for the uploads: what the buttons would send (none when closed).
    std::optional<OpenFile> firmwareFile() const { return firmwareFile_.info(); }
    std::optional<OpenFile> picturesFile() const { return pictureFile_.info(); }

    // --- settings
    // Where the default files are looked for after a read finds no valid record.
    void setDefaultFilesFolder(const QString& folder);
    // The waits (see protocol.h for the shipped ones): for the identify reply, for a sign of
    // life in a transfer, for the version after new firmware.
    void setIdentifyTimeout(int ms);
    void setStallTimeout(int ms);
    void setReidentifyTimeout(int ms);
    int identifyTimeoutMs() const;
    int stallTimeoutMs() const;
    int reidentifyTimeoutMs() const;
    // Whether the identify reply is followed by the read of the record, as the window wants.
    void setReadRecordOnIdentify(bool read);
    // Whether the board's 09 after new firmware starts the questions for its new version at
    // once (the default); without it reidentify() starts them.
    void setReidentifyAtFirmwareDone(bool atOnce);

    // --- requests
    // The user dismissed the "not connected" message: the port closes unless a reply came.
    void noBoardDismissed();
    // Refused unless no transfer runs on a linked board; a record whose first byte is no display
    // type is refused with a message (the board would hold no valid record after it).
    RequestOutcome writeRecord(const ConfigRecord& record);
    // Reads the board's record again: recordRead() at its end, failed() when the read stalls or
    // loses step.
    RequestOutcome readRecord();
    // A failed open keeps the file opened before.
    RequestOutcome openFirmware(const QString& path);
    RequestOutcome openPictures(const QString& path);
    // A firmware file opened and checked before (kv3ctl's, for every board it goes to).
    RequestOutcome openFirmware(const UploadFile& opened);
    RequestOutcome uploadFirmware();
    RequestOutcome uploadPictures();
    // Pictures held in memory (the editor's set as a save writes it) instead of an open file.
    RequestOutcome uploadPictures(const QByteArray& pictures);

    // For a port of the caller's own (a test's fake): bytes have arrived on it, or it failed
    // outside a read or write (the device went away).
    void bytesArrived();
    void portFailed(const QString& text);

    // What the board holds, as this connection knows it: the version it told last, and its
    // record as it last crossed the line since then when that record is valid. Unknown from the
    // identification on (a new board, or new firmware) and while a record write runs, until the
    // record has been read or written.
    std::uint8_t boardVersion() const { return boardVersion_; }
    const std::optional<ConfigRecord>& boardRecord() const { return boardRecord_; }

    // Connecting: beginConnect() before the port is chosen (a time-out of an earlier attempt
    // must not close the port being chosen), then openAndIdentify(), which opens the port
    // unless it is open and sends the identify command. Returns the port's error when it will
    // not open; nothing is sent then.
    void beginConnect();
    std::optional<QString> openAndIdentify();

    // After new firmware the board restarts: the identify command goes out now and again
    // every kReidentifyRetryMs until the board answers, for at most kReidentifyTimeoutMs
    // (the link's versionRead or reidentifyFailed tells the end). The link starts it at the
    // board's 09 unless setReidentifyAtFirmwareDone(false).
    void reidentify();
    // Asks the identified, idle board for its version once more, as after new firmware (once
    // the line has settled): what waits is dropped first; versionRead or reidentifyFailed tells
    // the end.
    RequestOutcome checkVersion();

    // The one place of "write a record, then read it back and compare" (kv3ctl write, and a
    // backup written back after new firmware): writes `record` and, with `verify`, reads the
    // board's record again once the board has reported the write, and compares the two byte for
    // byte. recordWriteChecked() tells the end; a link that fails on the way tells it with its
    // failed() instead. Refused as writeRecord() refuses.
    RequestOutcome writeRecordVerified(const ConfigRecord& record, bool verify = true);
    // What writeRecordVerified() found.
    struct RecordCheck {
        bool verified = false; // the record was read back (not with verify false)
        MovedFields differing; // the fields the board holds otherwise than written
        ConfigRecord written{};
        ConfigRecord readBack{}; // as read, byte for byte (verified only)
        bool ok() const { return differing.none(); }
    };

    // Lets the board go: 01 09 to an identified board (with `asked`, also to one asked for its
    // version that has not answered yet), then the port and the files close. Called from inside
    // one of the link's signals, it waits until the link's step returned.
    void release(bool asked = false);

    // After the connection was lost: the port is looked for once a second and, once it is
    // back, opened and the board identified anew; a look that finds no board keeps watching.
    // The board that answers there is checked against the one that left (returned()).
    void watchForReplug();
    void stopWatching();
    // Starts the watch by itself when the connection to an identified board is lost.
    void setWatchesForReplug(bool watches) { watchesForReplug_ = watches; }
    bool watching() const { return replugWatch_.isActive() || reconnecting_; }

    // A board back on the watched port, against the one that left it: its version, and its
    // record once read (when the link reads it on identification).
    struct ReturnCheck {
        std::uint8_t versionBefore = 0;
        std::uint8_t versionNow = 0;
        // What the board that left held, as far as known: its record, and the one being
        // written when it left (either may be on it now).
        std::optional<ConfigRecord> recordBefore;
        std::optional<ConfigRecord> recordWritten;
        std::optional<ConfigRecord> recordNow; // as read, byte for byte
        MovedFields differing;                 // the fields the board holds otherwise than before
        // The same version, and a record the board that left held or was being given; with
        // no record known from before, the version alone.
        bool sameBoard() const;
    };

    // The running transfer (or the last one): bytes done of the total, time taken.
    struct Progress {
        bool started = false; // a transfer has run
        bool running = false;
        std::int64_t done = 0;
        std::int64_t total = 0;
        std::int64_t elapsedMs = 0;
    };
    Progress progress() const;
    // Rate and time left of the running upload (firmware or pictures).
    const TransferEstimate& estimate() const { return estimate_; }
    bool uploading() const { return uploading_; }

signals:
    // What the board told: its version (and the text for it, empty when the label keeps its
    // own), its record (what to show: the factory defaults for one that is not valid), the
    // running transfer's progress and log, a message that is no failure (a default file is
    // missing), a transfer done or failed, no answer to the identify command (call
    // noBoardDismissed() once the user has seen it), no version in time after new firmware, and
    // a change of the state (the enables may have changed).
    void versionRead(std::uint8_t version, const QString& text);
    void recordRead(const kv3::ConfigRecord& record, bool valid);
    void progressed(int percent);
    void logged(const QString& text);
    void message(const QString& text);
    void finished(kv3::TransferKind transfer);
    void failed(kv3::TransferFailure failure, const QString& text);
    void noBoard();
    void reidentifyFailed();
    void stateChanged();
    // A new estimate of the running upload (a few times a second).
    void estimateChanged();
    // An upload started or ended.
    void uploadingChanged(bool uploading);
    // The watched port came back, its board answered and its record was read (before
    // recordRead() of that read), or only answered when the link reads no record on
    // identification.
    void returned(const kv3::BoardConnection::ReturnCheck& check);
    // The record write of writeRecordVerified() ended (and was read back when asked).
    void recordWriteChecked(const kv3::BoardConnection::RecordCheck& check);

private:
    BoardConnection(SerialIo* io, const PortSettings* settings, QObject* parent);
    void linkStateChanged();
    void linkProgress();
    void lookForPort();
    void finishReturn(const std::optional<ConfigRecord>& record);
    void openDefaultFiles();
    bool filesMayOpen() const;
    RequestOutcome uploadFile(UploadFile& file, bool enabled);

    ComPort port_;
    SerialIo& io_; // the port the link talks on
    std::unique_ptr<BoardLink> link_;
    // Chosen by the user, or found in the default folder, for their uploads.
    UploadFile firmwareFile_{UploadFile::Kind::Firmware};
    UploadFile pictureFile_{UploadFile::Kind::Pictures};
    QString defaultFolder_;
    TransferEstimate estimate_;
    QElapsedTimer transferClock_;
    std::int64_t transferMs_ = 0;
    std::int64_t transferTotal_ = 0;
    std::int64_t transferDone_ = 0;
    bool transferring_ = false;
    bool uploading_ = false;
    QTimer replugWatch_;
    bool reconnecting_ = false; // an identify of the returned port is under way
    bool watchesForReplug_ = false;
    // The step of writeRecordVerified() under way.
    enum class Check { None, Writing, Reading };
    Check check_ = Check::None;
    bool verify_ = true;
    RecordCheck result_;
    std::uint8_t boardVersion_ = 0;
    std::optional<ConfigRecord> boardRecord_;
    // The record the board holds as last read or written (valid or not), and the one a write
    // under way (or broken off) is giving it; both unknown from an identification on.
    std::optional<ConfigRecord> held_;
    std::optional<ConfigRecord> writing_;
    // The board that left the watched port; the check of the one that came back, until its
    // record has been read.
    std::optional<ReturnCheck> departed_;
    bool returning_ = false;
};

} // namespace kv3
