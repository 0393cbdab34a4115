#pragma once

#include "BoardBoxes.h"
#include "BoardConnection.h"
#include "BoardProbe.h"
#include "ConfigModel.h"
#include "CopyRestore.h"
#include "FirmwareUpdate.h"
#include "PacedProgress.h"
#include "PictureSend.h"
#include "PortOpen.h"
#include "RecordControls.h"
#include "RecordWrite.h"
#include "StatusLine.h"
#include "UnwrittenEdits.h"
#include "WindowForm.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <optional>

namespace Ui {
class ConfigWindow;
}

namespace devconfig {

class FirmwareSteps;

// The configurator's main window (object name "TForm1"): a thin binding of its controls to the
// configuration model and of its buttons and menus to the board connection and its operations.
// It shows what the link tells (version, record, progress, log) and wires its parts in one place:
// the record controls, the changes not written, the board's boxes (one at a time in the order
// things happened, after the link's step has returned, so the link goes on answering the board
// while one is open), the status line and the window's side of new firmware.
class ConfigWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ConfigWindow(QWidget* parent = nullptr);
    ~ConfigWindow() override;

    kv3::BoardConnection& connection() { return connection_; }
    kv3::ComPort& port() { return connection_.port(); }
    const kv3::ConfigModel& model() const { return records_->model(); }

    // The record: shown as read from the board, and as a write would send it.
    // `valid` false: the board holds no valid record, and `record` is the factory values shown
    // for it.
    void showRecord(const kv3::ConfigRecord& record, bool valid = true);
    kv3::ConfigRecord record() const { return model().record(); }

    // The connection sequence: the window's first appearance and "настроить..". A cancelled
    // port setup keeps the settings, and the port is opened and the board asked all the same.
    void connectBoard();
    void setUpPort();
    // "Файл › Отключиться": the board is let go (01 09, the port closed); the window stays.
    void disconnectBoard();
    bool unwritten() const { return unwritten_->pending(); }
    // The board holds no valid configuration: the values shown are not on it.
    bool boardHoldsNoRecord() const { return unwritten_->boardHoldsNoRecord(); }

    // Transfers and files.
    void writeConfig();
    void uploadPictures();
    void openFirmwareFile(); // the firmware file dialog, then openFirmware
    void openPictureFile();  // the picture file dialog, then the file opened
    void openFirmware(const QString& path);

    // The record controls, with the configuration file in the format of kv3ctl.
    RecordControls& records() { return *records_; }

protected:
    // The link talks to `io` instead of the serial port (a window driven by a test).
    explicit ConfigWindow(kv3::SerialIo& io, QWidget* parent = nullptr);

    // The port setup dialog of the connection sequence, offered the port's settings: the choice
    // (the port is remembered), or none for "Отмена".
    virtual std::optional<kv3::PortSettings> choosePort(const kv3::PortSettings& offered);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ConfigWindow(kv3::SerialIo* io, QWidget* parent);

    void buildControls();
    void connectControls();
    void connectLink();
    void applyEnables();
    void retranslate();
    // The texts the window shares with the picture editor (the menu "Файл", its "Выход"), from
    // the shared layer's catalogue; the form holds none of them.
    void showSharedTexts();
    void linkChanged();
    // The user changed the configuration the controls hold.
    void edited();
    void boardRecordRead(const kv3::ConfigRecord& record, bool valid);
    void boardReturned(const kv3::BoardConnection::ReturnCheck& check);

    // The picture-file entry follows the display type (record byte 0 or the user's choice).
    void showPictureEntry(bool allowed);

    // What the link tells.
    void setProgress(int percent);
    void appendLog(const QString& text);
    void showVersion(std::uint8_t version, const QString& text);
    // The record write of "Обновить конфиг" (and of the questions that write) ended.
    void recordWritten(const kv3::RecordWrite::Result& result);
    // The board took a record: the status line, new firmware waiting for it, the box.
    void showRecordTaken();

    std::unique_ptr<Ui::ConfigWindow> ui;
    WindowControls controls_{};
    kv3::BoardConnection connection_;
    kv3::BoardProbe probe_;
    kv3::FirmwareUpdate firmware_;
    kv3::RecordWrite recordWrite_;
    kv3::PictureSend pictureSend_;
    kv3::CopyRestore restore_;
    kv3::PortOpen portOpen_;
    RecordControls* records_ = nullptr;
    bool pictureEntryAllowed_ = true;
    // Changes since the last read or write of the record that the board has not got.
    UnwrittenEdits* unwritten_ = nullptr;
    bool offlineFile_ = false; // a file's record shown with no board: the controls edit it
    // A board's record or a file's is in the controls (a change is an edit of it).
    bool holdsConfiguration_ = false;
    bool closeAfterWrite_ = false;
    // A board not the one that left came back: what differs, told when its record is shown.
    QString otherBoard_;
    bool activated_ = false;
    BoardBoxes boxes_;
    StatusLine status_;
    FirmwareSteps* firmwareSteps_ = nullptr;
    kv3::PacedProgress* progress_ = nullptr; // ProgressBar1, painted at most 25 times a second
};

} // namespace devconfig
