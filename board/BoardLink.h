#pragma once

#include "BoardEvents.h"
#include "SerialIo.h"
#include "protocol.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace kv3 {

// The board link: the protocol state machine on one serial port.
//
// It takes bytes and gives signals: it opens no file and knows nothing of what the record's
// bytes mean (BoardConnection does). It never shows anything: whoever shows boxes (the window)
// does so after the link's step has returned. received() handles every byte that is waiting, so
// the link keeps answering the board while a box of the window is open.
class BoardLink : public QObject {
    Q_OBJECT
public:
    explicit BoardLink(SerialIo& port, QObject* parent = nullptr);
    ~BoardLink() override;

    // --- state
    LinkState state() const { return linkState_; }
    bool isIdentified() const { return identified_; }
    int configCount() const { return configCount_; }
    std::int64_t sentBytes() const { return sentBytes_; }
    // The size of the running upload, or the record's length during a record transfer.
    std::int64_t transferSize() const;
    // The record as it last crossed the line: read from the board, or sent to it.
    const ConfigRecord& record() const { return configRecord_; }
    // Whether the record read that ended last followed identification (rather than being asked
    // for with startConfigRead()).
    bool lastReadFollowedIdentify() const { return lastReadAfterIdentify_; }
    bool transferRunning() const { return linkState_ != lkIdle; }
    // What the link allows; an upload's enable is that of a record write (writeConfig), as the
    // link holds no file: whoever holds the data adds its own condition.
    ControlEnables enables() const;
    bool identifyTimerActive() const { return identifyTimer_.isActive(); }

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
    RequestOutcome startVersionCheck();
    // The user dismissed the "not connected" message: the port closes unless a reply came.
    void noBoardDismissed();
    // 01 09 to an identified board, then the port and both files are closed. With `asked` a
    // board asked for its version that has not answered yet gets 01 09 as well (a program
    // stopped in the middle of the question lets every board it spoke to go).
    void disconnect(bool asked = false);

    // --- transfers, each refused unless no transfer runs on a linked board
    RequestOutcome startConfigWrite(const ConfigRecord& record);
    // Reads the board's record again (01 01 00 29), as after identify: recordRead() at its end,
    // failed() when the read stalls or loses step.
    RequestOutcome startConfigRead();
    // The bytes go up as they are given, in chunks as the board asks for them; data longer
    // than the length field allows is refused with a message.
    RequestOutcome startFirmwareUpload(const QByteArray& firmware);
    RequestOutcome startPictureUpload(const QByteArray& pictures);

    // The identify time-out fired (also called by tests in place of the timer).
    void identifyTimeout();
    // The stall time-out fired.
    void stallTimeout();
    // The wait for the version after new firmware ended without one.
    void reidentifyTimeout();

signals:
    // The identify reply: the version byte and its text (empty: the label keeps its text).
    void versionRead(std::uint8_t version, const QString& text);
    // The record was read: its bytes as they came.
    void recordRead(const kv3::ConfigRecord& record);
    void progress(int percent);
    void logged(const QString& text);
    // After new firmware the board gave no version in time.
    void reidentifyFailed();
    void finished(kv3::TransferKind transfer);
    void failed(kv3::TransferFailure failure, const QString& text);
    // The board did not answer the identify command in time ("не подключен"); call
    // noBoardDismissed() once the user has seen it.
    void noBoard();
    // The state, the flags or the open files changed: the enables may have changed.
    void stateChanged();

private:
    enum class Upload { Firmware, Pictures };

    bool step();
    void dropIdleBytes();
    // Reads and drops whatever waits in the port.
    void dropWaitingBytes();
    // The record read: what waits dropped, then 01 01 00 29.
    void readRecord();
    bool readConfigStep();
    bool writeConfigStep();
    bool uploadStep(Upload kind);
    bool identifyStep(bool reidentify);
    void identified(std::uint8_t version);
    void recordComplete();
    void sendChunk();
    void uploadDone(Upload kind);
    void send(const CommandFrame& frame);
    bool readByte(std::uint8_t& byte);
    bool linked() const;
    RequestOutcome startUpload(Upload kind, const QByteArray& data);
    void endTransfer();
    void beginTransfer(LinkState state, const CommandFrame& frame);
    void boardActive();
    void stop(TransferFailure failure, const QString& text);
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
    // The running upload's bytes.
    QByteArray upload_;
    QTimer identifyTimer_;
    QTimer reidentifyRetry_;
    QTimer reidentifyDeadline_;
    QElapsedTimer reidentifyClock_; // from the board's 09 after new firmware
    int reidentifyTimeoutMs_ = kReidentifyTimeoutMs;
    // The record read under way follows identification; the same of the read that ended last.
    bool readAfterIdentify_ = false;
    bool lastReadAfterIdentify_ = false;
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
