#pragma once

#include "BoardConnection.h"
#include "BoardProbe.h"
#include "BoxQueue.h"
#include "ConfigModel.h"
#include "CopyRestore.h"
#include "FirmwareUpdate.h"
#include "PacedProgress.h"
#include "PictureSend.h"
#include "PortOpen.h"
#include "RecordControls.h"
#include "RecordWrite.h"
#include "UnwrittenEdits.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Ui {
class ConfigWindow;
}

namespace kv3 {
class ComLed;
}

namespace devconfig {

// The configurator's main window (object name "TForm1"): a thin binding of its controls to the
// configuration model and of its buttons and menus to the board connection. It shows what the
// link tells (version, record, progress, log) and opens the boxes, one at a time in the order
// things happened, after the link's step has returned, so the link goes on answering the board
// while one is open.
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
    void uploadFirmware();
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
    void fitLabels();
    void showStatusLine();
    void linkChanged();
    // The user changed the configuration the controls hold.
    void edited();
    void tell(const kv3::RequestOutcome& outcome);
    void boardRecordRead(const kv3::ConfigRecord& record, bool valid);
    void boardReturned(const kv3::BoardConnection::ReturnCheck& check);
    void showFailure(kv3::TransferFailure failure, const QString& message);
    void portOpened(const kv3::PortOpen::Result& result);
    void startFirmware();
    // New firmware ended: what became of the board and its record.
    void firmwareEnded(const kv3::FirmwareUpdate::Result& result);
    void showAfterFirmware(const kv3::ConfigRecord& record, bool valid);

    // The picture-file entry follows the display type (record byte 0 or the user's choice).
    void showPictureEntry(bool allowed);

    // What the link tells.
    void setProgress(int percent);
    void appendLog(const QString& text);
    void showVersion(std::uint8_t version, const QString& text);
    void showFirmwareStored();
    // The record write of "Обновить конфиг" (and of the questions that write) ended.
    void recordWritten(const kv3::RecordWrite::Result& result);
    void picturesSent(kv3::PictureSend::End end, const QString& message);
    // The board took a record: the status line, new firmware waiting for it, the box.
    void showRecordTaken();
    void showNoBoard();

    void showMessage(const QString& text) { boxes_.show(kv3::BoxQueue::Kind::Message, text); }
    void showError(const QString& text) { boxes_.show(kv3::BoxQueue::Kind::Error, text); }

    std::unique_ptr<Ui::ConfigWindow> ui;
    // The form's controls the window itself works with, by role.
    struct Controls {
        QWidget* client;
        QLabel* version;
        kv3::ComLed* portLamp;
        QProgressBar* progressBar;
        QPlainTextEdit* log;
        QPushButton* writeRecord;
        QPushButton* sendFirmware;
        QPushButton* sendPictures;
        QAction* openFirmware;
        QAction* openPictures;
        QAction* saveRecord;
        QAction* loadRecord;
        QAction* restoreCopy;
        QAction* disconnect;
        QMenu* fileMenu;
        QAction* exit;
        QAction* setUpPort;
        // The parts that show the record: enabled while the record can be edited.
        std::array<QWidget*, 5> recordParts;
    };
    static Controls findControls(const QWidget& form);
    Controls controls_{};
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
    bool firmwareAfterWrite_ = false; // the changes go to the board before new firmware
    // Changes kept across a firmware upload: the board's record they were made on, and the
    // record they made.
    struct CarriedEdits {
        kv3::ConfigRecord from;
        kv3::ConfigRecord edited;
    };
    std::optional<CarriedEdits> carried_;
    QString returnText_;        // the line tells of the board's return, or of what new firmware did
    bool firmwareLine_ = false; // it tells of new firmware: until a record is written
    QString lostText_;   // the box that tells of the lost port
    // A board not the one that left came back: what differs, told when its record is shown.
    QString otherBoard_;
    bool activated_ = false;
    kv3::BoxQueue boxes_;
    kv3::PacedProgress* progress_ = nullptr; // ProgressBar1, painted at most 25 times a second
};

} // namespace devconfig
