#pragma once

#include "SerialIo.h"
#include "protocol.h"

#include <QFile>
#include <QString>

#include <array>
#include <memory>

namespace kv3 {

// What the link needs of the window. All calls come on the user-interface thread.
class LinkView {
public:
    virtual ~LinkView() = default;
    virtual void setProgress(int percent) = 0;         // ProgressBar1, 0 ... 100
    virtual void appendLog(const QString& text) = 0;   // Memo1: appended, no separator
    virtual void showMessage(const QString& text) = 0; // modal; returns when dismissed
    virtual void showError(const QString& text) = 0;   // modal error box
    virtual void showVersion(const QString& text) = 0; // ProgVersion
    virtual void decodeConfig() = 0;                   // DecodeConfig on the record buffer
    // The link's state, flags or open files changed: the window sets every control's enabled
    // state from DeviceLink::enables() (and its own display-type rule for the picture entry).
    virtual void linkChanged() = 0;
    virtual void startIdentifyTimer() = 0; // Timer1, 1000 ms, single shot
    virtual void stopIdentifyTimer() = 0;
};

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

// The board link: link state, record transfers, identification and uploads.
class DeviceLink {
public:
    DeviceLink(SerialIo& port, LinkView& view);

    // --- state, for the window and for tests
    TLinkState LinkState() const { return linkState_; }
    bool Identified() const { return identified_; }
    int ConfigCount() const { return configCount_; }
    std::int64_t SentBytes() const { return sentBytes_; }
    bool FirmwareOpen() const { return firmware_ && firmware_->isOpen(); }
    bool PicturesOpen() const { return pictures_ && pictures_->isOpen(); }
    TDeviceConfig& ConfigRecord() { return configRecord_; }
    const TDeviceConfig& ConfigRecord() const { return configRecord_; }
    bool transferRunning() const; // any state but lkIdle (identification included)
    ControlEnables enables() const;

    // --- the receive handler (ComPort1RxChar): reads one unit and answers it. A port failure
    // inside it ends the transfer (see portFailed) instead of escaping.
    void received();

    // --- connection (FormActivate and "настроить..")
    void beginConnect(); // LinkState = lkIdentify (before the setup dialog and the open)
    void sendIdentify(); // 01 04 and the identify timer (after the port has opened)
    // Timer1 fired. Returns true when the board did not answer and "Kestrivane V3 не подключен
    // к этому порту!" is to be shown; call noBoardDismissed() once the user dismissed it.
    bool identifyTimedOut();
    void noBoardDismissed(); // closes the port and returns to lkIdle, unless a reply was taken
    // FormClose: 01 09 to an identified board, then close the port and both files.
    void disconnect();

    // --- transfers started by the window (each refused unless LinkState is lkIdle)
    void startConfigWrite();    // Button5Click after EncodeConfig filled ConfigRecord
    void startFirmwareUpload(); // Button6Click
    void startPictureUpload();  // Button1Click

    // --- files (each shows its own message on failure and returns false)
    bool openFirmware(const QString& path); // FileOpen1Accept
    bool openPictures(const QString& path); // FileOpen2Accept
    void openDefaultFiles();                // "default.kv3" then "default.pct"

    // The port failed (the device went away, a write did not complete): the running transfer
    // ends, the port is closed, the error is shown once, and the user can set up the port again.
    void portFailed(const QString& text);

private:
    enum class FileKind { Firmware, Pictures };

    void dispatch();
    void dropIdleBytes();
    void readConfigStep();
    void writeConfigStep();
    void uploadStep(FileKind kind);
    void identifyStep(bool reidentify);
    void identified(std::uint8_t version);
    void sendChunk(QFile& file, std::int64_t size);
    void firmwareDone();
    void picturesDone();
    void send(const TCommandFrame& frame);
    bool readByte(std::uint8_t& byte);
    bool linked() const;
    bool openFile(FileKind kind, const QString& path, const QString& failText);
    void endTransfer();
    void beginTransfer(TLinkState state, const TCommandFrame& frame);

    SerialIo& port_;
    LinkView& view_;
    TLinkState linkState_ = lkIdle;
    bool identified_ = false;
    // The board on the open port has answered the identify command; cleared when the port
    // fails, so that a reconnect must be answered again before the controls come back.
    bool boardAnswered_ = false;
    int configCount_ = 0;
    std::int64_t sentBytes_ = 0;
    TDeviceConfig configRecord_{};
    TCommandFrame commandFrame_{};
    // Replaced only once a new file has opened, so a failed open keeps the earlier one.
    std::unique_ptr<QFile> firmware_;
    std::unique_ptr<QFile> pictures_;
    std::array<std::uint8_t, kChunkSize> chunk_{};
    std::int64_t firmwareSize_ = 0;
    std::int64_t pictureSize_ = 0;
};

} // namespace kv3
