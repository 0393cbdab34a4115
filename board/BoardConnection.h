#pragma once

#include "BoardLink.h"
#include "ComPort.h"
#include "ConfigModel.h"
#include "TransferEstimate.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace kv3 {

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
    // The link itself, for the board library's operations and for tests; a face goes through
    // the calls and signals below.
    BoardLink& link() { return link_; }
    const BoardLink& link() const { return link_; }

    // --- the link, as a face sees it
    ControlEnables enables() const { return link_.enables(); }
    LinkState state() const { return link_.state(); }
    bool identified() const { return link_.isIdentified(); }
    // Where the default files are looked for after a read finds no valid record.
    void setDefaultFilesFolder(const QString& folder) { link_.setDefaultFilesFolder(folder); }
    void setStallTimeout(int ms) { link_.setStallTimeout(ms); }
    void setReadRecordOnIdentify(bool read) { link_.setReadRecordOnIdentify(read); }
    void noBoardDismissed() { link_.noBoardDismissed(); }
    LinkOutcome writeRecord(const ConfigRecord& record) { return link_.startConfigWrite(record); }
    LinkOutcome readRecord() { return link_.startConfigRead(); }
    LinkOutcome openFirmware(const QString& path) { return link_.openFirmware(path); }
    LinkOutcome openPictures(const QString& path) { return link_.openPictures(path); }
    LinkOutcome uploadFirmware() { return link_.startFirmwareUpload(); }
    LinkOutcome uploadPictures() { return link_.startPictureUpload(); }
    // The record as it last crossed the line, byte for byte (valid or not).
    const ConfigRecord& lastRecord() const { return link_.record(); }
    LinkOutcome uploadPictures(const QByteArray& pictures) {
        return link_.startPictureUpload(pictures);
    }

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
    // (the link's versionRead or reidentifyFailed tells the end).
    void reidentify();
    // Asks the identified, idle board for its version once more (BoardLink::startVersionCheck).
    LinkOutcome checkVersion() { return link_.startVersionCheck(); }

    // The one place of "write a record, then read it back and compare" (kv3ctl write, and a
    // backup written back after new firmware): writes `record` and, with `verify`, reads the
    // board's record again once the board has reported the write, and compares the two byte for
    // byte. recordWriteChecked() tells the end; a link that fails on the way tells it with its
    // failed() instead. Refused as BoardLink::startConfigWrite refuses.
    LinkOutcome writeRecordVerified(const ConfigRecord& record, bool verify = true);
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
    void watchForReplug();
    void stopWatching();
    // Starts the watch by itself when the connection to an identified board is lost.
    void setWatchesForReplug(bool watches) { watchesForReplug_ = watches; }
    bool watching() const { return replugWatch_.isActive() || reconnecting_; }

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
    // The link's own signals, passed on (see BoardLink).
    void versionRead(std::uint8_t version, const QString& text);
    void recordRead(const kv3::ConfigRecord& record, bool valid);
    void progressed(int percent);
    void logged(const QString& text);
    void message(const QString& text);
    void finished(kv3::LinkTransfer transfer);
    void failed(kv3::LinkFailure failure, const QString& text);
    void noBoard();
    void reidentifyFailed();
    void stateChanged();
    // A new estimate of the running upload (a few times a second).
    void estimateChanged();
    // An upload started or ended.
    void uploadingChanged(bool uploading);
    // The watched port came back and its board answered.
    void reconnected();
    // The record write of writeRecordVerified() ended (and was read back when asked).
    void recordWriteChecked(const kv3::BoardConnection::RecordCheck& check);

private:
    BoardConnection(SerialIo* io, const PortSettings* settings, QObject* parent);
    void linkStateChanged();
    void linkProgress();
    void lookForPort();

    ComPort port_;
    SerialIo& io_; // the port the link talks on
    BoardLink link_;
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
};

} // namespace kv3
