#pragma once

#include "BoardLink.h"
#include "BoardProbe.h"
#include "ComPort.h"
#include "TransferEstimate.h"

#include <QElapsedTimer>

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

namespace Ui {
class ConfigWindow;
}
class QCheckBox;
class QComboBox;
namespace kv3 {
class RadioGroup;
}

namespace devconfig {

// The configurator's main window (object name "TForm1"): the configuration record in its
// controls, the rules between the selectors, and what the board link tells (version, record,
// progress, log, boxes). Boxes are shown in the window's own slots, after the link's step has
// returned, so the link goes on answering the board while one is open.
class ConfigWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ConfigWindow(QWidget* parent = nullptr);
    ~ConfigWindow() override;

    kv3::ComPort ComPort1;

    kv3::BoardLink& link() { return link_; }

    // The record and the controls.
    void DecodeConfig(const kv3::TDeviceConfig& record);
    void LoadFactoryDefaults();
    kv3::TDeviceConfig EncodeConfig() const;

    // Connection: the window's first appearance and "настроить.." run the same sequence.
    void FormActivate();
    void setupCOMportExecute();
    void FormClose();
    void ComPort1RxChar();

    // Transfers and files.
    void Button5Click();
    void Button6Click();
    void Button1Click();
    void FileOpen1Execute(); // the firmware file dialog, then FileOpen1Accept
    void FileOpen2Execute(); // the picture file dialog, then FileOpen2Accept
    void FileOpen1Accept(const QString& path);
    void FileOpen2Accept(const QString& path);

    // The configuration as a file ("Файл › Сохранить конфигурацию…" and "Загрузить
    // конфигурацию…"): what the window shows, in the format of kv3ctl.
    void saveConfiguration();
    void loadConfiguration();
    bool saveConfigurationTo(const QString& path);
    bool loadConfigurationFrom(const QString& path);

    // Change rules of the selectors and option groups (the user's changes only).
    void Inp0Change() { inputChanged(0); }
    void Inp1Change() { inputChanged(1); }
    void Inp2Change() { inputChanged(2); }
    void Inp3Change() { inputChanged(3); }
    void Inp4Change() { inputChanged(4); }
    void Inp5Change() { inputChanged(5); }
    void Inp6Change() { inputChanged(6); }
    void Inp7Change() { inputChanged(7); } // also NOS1, NOS2, NOS3 and DSD_ONOFF
    void Out0Change() { outputChanged(0); }
    void Out1Change() { outputChanged(1); }
    void Out2Change() { outputChanged(2); }
    void Out3Change() { outputChanged(3); }
    void Out4Change() { outputChanged(4); }
    void Out5Change() { outputChanged(5); }
    void Out6Change() { outputChanged(6); }
    void I2S_OUTClick();
    void MCLK1Click();
    void DISPLAY_TYPEClick();

protected:
    // The link talks to `port` instead of ComPort1; setUpAndOpenPort then stands for the
    // port setup dialog and the open (a window driven with a port of its own).
    ConfigWindow(kv3::SerialIo& port, QWidget* parent = nullptr);

    // Steps 2 and 3 of the connection sequence: the setup dialog, then open unless open.
    // Throws PortError when the port will not open.
    virtual void setUpAndOpenPort();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ConfigWindow(kv3::SerialIo* port, QWidget* parent);

    // What the link tells.
    void setProgress(int percent);
    void appendLog(const QString& text);
    void showVersion(std::uint8_t version, const QString& text);
    void showMessage(const QString& text);
    void showError(const QString& text);
    void showFinished(kv3::LinkTransfer transfer);
    void showNoBoard();
    void showFailure(kv3::LinkFailure failure, const QString& text);
    // After the connection was lost: the port is watched until it is back, then the board is
    // connected again by itself.
    void watchForReplug();
    void stopWatching();
    void tryReconnect();
    void linkChanged();

    void buildControls();
    // Every text the window shows in the language chosen now; values and the log stay.
    void retranslate();
    void fitLabels();
    void showStatusLine();
    void connectHandlers();
    void connectLink();
    void setTabOrder();
    void applyEnables();
    void showRecord(const kv3::TDeviceConfig& record);
    void applyFormatListRule(bool nosDac);
    void showJumperPicture(int masterClockPosition);
    void runConnectionSequence();
    void inputChanged(std::size_t k);
    void applyLoaded(const kv3::TDeviceConfig& record);
    void outputChanged(std::size_t k);

    struct ListField {
        std::size_t offset;
        QComboBox* list;
    };
    struct GroupField {
        std::size_t offset;
        kv3::RadioGroup* group;
    };
    struct CheckField {
        std::size_t offset;
        QCheckBox* box;
        bool tickedIsZero;
    };

    std::unique_ptr<Ui::ConfigWindow> ui;
    kv3::BoardLink link_;
    kv3::BoardProbe probe_;
    std::array<QComboBox*, 8> inputs_{};
    std::array<QComboBox*, 7> outputs_{};
    std::vector<GroupField> groupFields_;
    std::vector<ListField> listFields_;
    std::vector<CheckField> checkFields_;
    // The picture-file entry also follows the display type (record byte 0 or the user's choice).
    bool pictureEntryAllowed_ = true;
    bool activated_ = false;
    // The "not connected" message is open; a late reply closes it.
    bool noBoardShown_ = false;
    QTimer replugWatch_;
    // The rate and time left of a running upload, on the line below the client area.
    kv3::TransferEstimate estimate_;
    QElapsedTimer clock_;
    bool uploading_ = false;
    bool reconnecting_ = false; // an identify of the returned port is under way
    // Repaints the progress bar at most every kProgressPaintMs: painting it on every board
    // request would hold the board up longer than the bytes take on the wire.
    QTimer progressPaint_;
};

} // namespace devconfig
