#pragma once

#include "ConfigFields.h"
#include "SerialIo.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace kv3 {

// Which controls the user may operate, derived from the link alone.
struct ControlEnables {
    bool config = false;        // MCLK1, GroupBox1, GroupBox2, GroupBox4, DISPLAY_TYPE
    bool writeConfig = false;   // Button5
    bool writeFirmware = false; // Button6
    bool writePictures = false; // Button1
    bool openFiles = false;     // FileOpen1 and FileOpen2 with their menu entries (FileOpen2
                                // also follows the display type)
    bool setupPort = false;     // "настроить.."

    friend bool operator==(const ControlEnables&, const ControlEnables&) = default;
};

// Firmware version text for the second byte of the identify reply; empty when the label is to
// keep the text it has.
QString versionText(std::uint8_t version);
// The version text, or for a byte no text stands for, that byte named.
QString versionName(std::uint8_t version);

// The answer to a request the user made (open a file, start an upload): done, or refused with
// the text to show (none when the request is not possible in the link's state).
struct LinkOutcome {
    bool done = true;
    QString message;
    explicit operator bool() const { return done; }
    static LinkOutcome refused(const QString& message = {}) { return {false, message}; }
};

// A file open on the link for an upload: where it lies and how large it is now.
struct OpenFile {
    QString path;
    std::int64_t size = 0;
};

// A transfer that the board completed.
enum class LinkTransfer { Record, Firmware, Pictures };

// Why a transfer ended without success.
enum class LinkFailure {
    PortLost,   // the device went away or the port failed
    Stalled,    // the board stopped answering in the middle of a transfer
    EndedEarly, // the board reported the end before it had asked for every byte
    OutOfStep,  // a record read lost its lockstep: a byte came before the echo of the last
};

// The board link: the protocol state machine on one serial port.
//
// It never shows anything: it tells the world through signals, and whoever shows boxes (the
// window) does so after the link's step has returned. received() handles every byte that is
// waiting, so the link keeps answering the board while a box of the window is open.
class BoardLink : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdentifyTimeoutMs = 1000;
    static constexpr int kStallTimeoutMs = 10000;
    // After new firmware the board restarts: it is asked for its version this often, for at
    // most this long.
    static constexpr int kReidentifyRetryMs = 250;
    static constexpr int kReidentifyTimeoutMs = 10000;

    explicit BoardLink(SerialIo& port, QObject* parent = nullptr);
    ~BoardLink() override;

    // --- state
    LinkState state() const { return linkState_; }
    bool isIdentified() const { return identified_; }
    int configCount() const { return configCount_; }
    std::int64_t sentBytes() const { return sentBytes_; }
    // The size of the running upload, or the record's length during a record transfer.
    std::int64_t transferSize() const;
    bool firmwareOpen() const { return bool(firmware_); }
    bool picturesOpen() const { return bool(pictures_); }
    // The files open for the uploads (none when closed).
    std::optional<OpenFile> firmwareFile() const { return openFile(firmware_, firmwarePath_); }
    std::optional<OpenFile> picturesFile() const { return openFile(pictures_, picturesPath_); }
    // The record as it last crossed the line: read from the board, or sent to it.
    const ConfigRecord& record() const { return configRecord_; }
    bool transferRunning() const { return linkState_ != lkIdle; }
    ControlEnables enables() const;
    bool identifyTimerActive() const { return identifyTimer_.isActive(); }

    // Where "default.kv3" and "default.pct" are looked for when the board holds no valid
    // record; empty: they are not opened.
    void setDefaultFilesFolder(const QString& folder) { defaultFolder_ = folder; }
    void setStallTimeout(int ms) { stallTimeoutMs_ = ms; }
    // Whether the identify reply is followed by the read of the record, as the window wants.
    // Without it the link is idle once the version is known (a look at the board, an upload).
    void setReadRecordOnIdentify(bool read) { readRecordOnIdentify_ = read; }
    bool readsRecordOnIdentify() const { return readRecordOnIdentify_; }
    void setIdentifyTimeout(int ms) { identifyTimer_.setInterval(ms); }
    void setReidentifyTimeout(int ms) { reidentifyTimeoutMs_ = ms; }
    // The waits the link keeps: for the identify reply, for a sign of life in a transfer, for
    // the new version after new firmware.
    int identifyTimeoutMs() const { return identifyTimer_.interval(); }
    int stallTimeoutMs() const { return stallTimeoutMs_; }
    int reidentifyTimeoutMs() const { return reidentifyTimeoutMs_; }
    // Whether the board's 09 after new firmware starts the questions for its new version at
    // once (the default); without it the link waits in lkReidentify for startReidentify(), so
    // that a face may first tell the user the firmware went up.
    void setReidentifyAtFirmwareDone(bool atOnce) { reidentifyAtDone_ = atOnce; }

    // --- the port's side: bytes have arrived. Every waiting unit is handled; a port failure
    // ends the transfer (see portFailed).
    void received();
    // The port failed (the device went away, a write did not complete): the running transfer
    // ends, the port is closed, failed(PortLost) is emitted, and the port can be set up again.
    void portFailed(const QString& text);

    // --- connection
    void beginConnect(); // state lkIdentify (before the setup dialog and the open)
    void sendIdentify(); // 01 04 and the identify time-out (after the port has opened)
    // After new firmware (state lkReidentify; the link starts it itself at the board's 09
    // unless told otherwise):
    // asks the board for its new version now and every kReidentifyRetryMs until it answers
    // (versionRead) or kReidentifyTimeoutMs have passed by the clock (reidentifyFailed; the old
    // version stays). A second call while the wait runs changes nothing.
    void startReidentify();
    // Asks an identified, idle board for its version once more, as after new firmware (once
    // the line has settled, so that a reply of the old firmware still on it is not taken):
    // what waits is dropped first; versionRead or reidentifyFailed tells the end.
    LinkOutcome startVersionCheck();
    // The user dismissed the "not connected" message: the port closes unless a reply came.
    void noBoardDismissed();
    // 01 09 to an identified board, then the port and both files are closed. With `asked` a
    // board asked for its version that has not answered yet gets 01 09 as well (a program
    // stopped in the middle of the question lets every board it spoke to go).
    void disconnect(bool asked = false);

    // --- transfers (each refused unless the controls that start it are enabled)
    // A record whose first byte is no display type is refused with a message: the board
    // would hold no valid record after it.
    LinkOutcome startConfigWrite(const ConfigRecord& record);
    // Reads the board's record again (01 01 00 29), as after identify: recordRead() at its end,
    // failed() when the read stalls or loses step. Refused unless a record write may start.
    LinkOutcome startConfigRead();
    LinkOutcome startFirmwareUpload();
    LinkOutcome startPictureUpload();
    // Pictures held in memory (the editor's set as a save writes it) instead of an open file;
    // refused unless no transfer runs on a linked board.
    LinkOutcome startPictureUpload(const QByteArray& pictures);

    // --- files; a failed open keeps the file opened before
    LinkOutcome openFirmware(const QString& path);
    LinkOutcome openPictures(const QString& path);

    // The identify time-out fired (also called by tests in place of the timer).
    void identifyTimeout();
    // The stall time-out fired.
    void stallTimeout();
    // The wait for the version after new firmware ended without one.
    void reidentifyTimeout();

signals:
    // The identify reply: the version byte and its text (empty: the label keeps its text).
    void versionRead(std::uint8_t version, const QString& text);
    // The record was read. `record` is what to show: the board's record when it is valid,
    // otherwise the factory defaults (and the default files have been tried).
    void recordRead(const kv3::ConfigRecord& record, bool valid);
    void progress(int percent);
    void logged(const QString& text);
    // After new firmware the board gave no version in time.
    void reidentifyFailed();
    // A user-facing message that is not a failure of the link (a default file is missing).
    void message(const QString& text);
    void finished(kv3::LinkTransfer transfer);
    void failed(kv3::LinkFailure failure, const QString& text);
    // The board did not answer the identify command in time ("не подключен"); call
    // noBoardDismissed() once the user has seen it.
    void noBoard();
    // The state, the flags or the open files changed: the enables may have changed.
    void stateChanged();

private:
    enum class FileKind { Firmware, Pictures };

    bool step();
    void dropIdleBytes();
    // Reads and drops whatever waits in the port.
    void dropWaitingBytes();
    // The record read: what waits dropped, then 01 01 00 29.
    void readRecord();
    bool readConfigStep();
    bool writeConfigStep();
    bool uploadStep(FileKind kind);
    bool identifyStep(bool reidentify);
    void identified(std::uint8_t version);
    void recordComplete();
    void sendChunk();
    void uploadDone(FileKind kind);
    void send(const CommandFrame& frame);
    bool readByte(std::uint8_t& byte);
    bool linked() const;
    LinkOutcome openFile(FileKind kind, const QString& path, const QString& failText);
    static std::optional<OpenFile> openFile(const std::unique_ptr<QFile>& file,
                                            const QString& path);
    LinkOutcome startUpload(FileKind kind);
    void announceUpload(FileKind kind);
    void openDefaultFiles();
    void endTransfer();
    void beginTransfer(LinkState state, const CommandFrame& frame);
    void boardActive();
    void stop(LinkFailure failure, const QString& text);
    void stopReidentify();

    SerialIo& port_;
    LinkState linkState_ = lkIdle;
    bool identified_ = false;
    // The board on the open port has answered the identify command; cleared when the port
    // fails, so that a reconnect must be answered again before the controls come back.
    bool boardAnswered_ = false;
    bool handling_ = false;
    // The identify reply's first byte has been read; its second is awaited.
    IdentifyReply identifyReply_;
    // After new firmware: the last reply of those that arrived together (earlier ones are
    // stale bytes still on the line).
    std::optional<std::uint8_t> lastReply_;
    int configCount_ = 0;
    std::int64_t sentBytes_ = 0;
    ConfigRecord configRecord_{};
    CommandFrame commandFrame_{};
    // Stays open from its choice until its upload is complete or the window closes.
    std::unique_ptr<QFile> firmware_;
    std::unique_ptr<QFile> pictures_;
    // Their paths as chosen (a file opened on its descriptor does not keep its name).
    QString firmwarePath_;
    QString picturesPath_;
    // The running upload's bytes, read whole when it starts.
    QByteArray upload_;
    QString defaultFolder_;
    QTimer identifyTimer_;
    QTimer reidentifyRetry_;
    QTimer reidentifyDeadline_;
    QElapsedTimer reidentifyClock_; // from the board's 09 after new firmware
    int reidentifyTimeoutMs_ = kReidentifyTimeoutMs;
    // The record read under way follows identification (it may open the default files).
    bool readAfterIdentify_ = false;
    // The stall time-out runs from the start of a transfer; every reply of the board (a record
    // byte, 07 or 09) moves the time of its last sign of life, and the timer, when it fires,
    // waits for the rest. Other bytes are noise and prove nothing.
    QTimer stallTimer_;
    QElapsedTimer lastActivity_;
    int stallTimeoutMs_ = kStallTimeoutMs;
    bool readRecordOnIdentify_ = true;
    bool reidentifyAtDone_ = true;
};

} // namespace kv3
