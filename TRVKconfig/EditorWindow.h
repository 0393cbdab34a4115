#pragma once

#include "BoardProbe.h"
#include "PictureImport.h"
#include "PictureSend.h"
#include "BoxQueue.h"
#include "EditorModel.h"
#include "PortSettings.h"
#include "StateFill.h"
#include "TextTool.h"

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace trvk {

namespace Ui {
class EditorWindow;
}

class BoardView;
class LedPanel;
class PreviewBox;
class SlotThumbnails;

// The editor's one window (object name "TForm1"): the matrix panel, the slot list, copy, paste
// and clear, the two option boxes and the menus "Файл" and "Правка". It binds the controls to
// the editor model, which holds the image set, the panel's working copy and the history of edits.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The start state (every image unlit, slot 0 selected), set once as the window is built.
    void setStartState();

    void openFile(const QString& fileName); // load a picture file
    void newSet(); // "Создать": an empty set, no file yet
    // Loads `fileName` once the event loop runs: the file named on the
    // command line (the desktop entry passes the one the user opened). Only a failure is told
    // in a box.
    void openAtStart(const QString& fileName);
    bool saveFileAs(const QString& fileName); // save the picture file; true when saved
    void importFile(const QString& fileName);   // import a picture onto the panel
    void exportSlotAccept(const QString& fileName);  // the current slot as a PNG
    void exportAllAccept(const QString& fileName);   // a PNG sheet of all 66 slots
    // "Отправить на плату…": the set as a save would write it goes to the board. The port is
    // asked for each time, the one chosen last offered.
    void sendToBoard();
    kv3::PictureSend& boardUpload() { return upload_; }

    void switchToListedSlot();         // slot switch: record, change slot, show
    void notePressedLed(int led); // a press on led_N, which the panel's stroke toggles
    void showCurrentImage();          // show: the panel takes the current image
    void recordPanel();          // record: the current image takes the panel
    void toggleLastPressed();          // toggle the LED last pressed
    void copyImage();          // copy
    void pasteImage();          // paste
    void clearImage();          // clear

    // "Текст…" with the dialog's settings: the text drawn into the current slot.
    void drawText(const TextSettings& settings);
    // "Заполнить все состояния…" with the dialog's settings, as one step.
    void fillStates(const FillSettings& settings);
    // "Вид › Как покажет плата…": opened once, then shown again.
    void showBoardView();
    BoardView* boardView() const { return boardView_; }

    const ImageSet& imageSet() const { return model_.imageSet(); }
    int currentSlot() const { return model_.currentSlot(); }
    EditorModel& model() { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addItems();
    // Lays the client area out for the screen and for the column of slot pictures, shown or
    // not, and sizes the window to it.
    void layoutClient();
    // Sets every text the window shows in the language shown now; the state stays as it is.
    void retranslate();
    void connectControls();
    void connectEditMenu();
    void connectModel();
    void selectSlotQuietly(int slot);
    void message(const char* text); // a box, one at a time with the upload's
    void updateTitle();
    // Loads a picture file; false once its failure is told.
    bool loadFile(const QString& fileName);
    // With unsaved changes, asks whether to save them and does what was chosen; false when the
    // user cancelled or the save failed, and what was to follow must not happen.
    bool maybeSave();
    void editShown(Image (*edit)(const Image&));
    // Each slot's picture beside its item in the list, the current one as the panel shows it.
    void updateThumbnails();
    // The status line below the client area: the upload's progress, rate and time left.
    void addStatusLine();
    void showSendLine(bool shown);
    // The one place that enables the editing commands: they wait while an upload runs.
    void applyEditingEnables();
    void uploadEnded(kv3::PictureSend::End end, const QString& message);
    // Each control's tooltip, in the language shown now; while an upload runs, those of the
    // editing controls say why they wait.
    void applyToolTips();

    std::unique_ptr<Ui::EditorWindow> ui;
    // The form's controls the window works with, by role.
    struct Controls {
        QWidget* client;
        QLabel* copyNote;
        QComboBox* displayOption;
        QComboBox* zeroStreamOption;
        SlotThumbnails* thumbnails;
        PreviewBox* preview;
        QPushButton* copyButton;
        QPushButton* pasteButton;
        QPushButton* clearButton;
        QPushButton* showButton;
        QPushButton* recordButton;
        QPushButton* toggleButton;
        QMenu* fileMenu;
        QMenu* editMenu;
        QMenu* viewMenu;
        QAction* openFile;
        QAction* openSample;
        QAction* newSet;
        QAction* saveFileAs;
        QAction* importPicture;
        QAction* exportSlot;
        QAction* exportAll;
        QAction* sendToBoard;
        QAction* exit;
        QAction* undo;
        QAction* redo;
        QAction* shiftLeft;
        QAction* shiftRight;
        QAction* shiftUp;
        QAction* shiftDown;
        QAction* invert;
        QAction* mirrorLeftRight;
        QAction* mirrorTopBottom;
        QAction* writeText;
        QAction* fill;
        QAction* showBoardView;
        QAction* showSlotPictures;
    };
    static Controls findControls(const QWidget& form);
    Controls controls_{};
    // The two controls the editing works on, by their role ("Shape1" and "ListBox1" in the form).
    LedPanel* panel_ = nullptr;
    QListWidget* slotList_ = nullptr;
    QScrollArea* scroller_ = nullptr; // holds the client area
    // The client area's controls in the places the form gives them, for laying it out again.
    std::vector<std::pair<QWidget*, QRect>> designedPlaces_;
    EditorModel model_;
    std::int8_t copySource_ = 0;
    int lastPressed_ = -1; // led_N, or none yet
    int rowAtPress_ = -1;
    QString fileName_; // of the last load or save
    QString saveTarget_; // where "Да" to saving the changes saves: fileName_ but for the sample set
    TextSettings textSettings_;
    FillSettings fillSettings_;
    FitSettings fitSettings_; // of the last import fitted to the matrix
    BoardView* boardView_ = nullptr;
    bool pastePending_ = false; // a copy waits for Paste

    kv3::BoardConnection boardConnection_;
    kv3::PictureSend upload_{boardConnection_};
    kv3::BoardProbe probe_;
    kv3::BoxQueue boxes_;
    kv3::PortSettings sendingPort_;
    QLabel* sendState_ = nullptr;
    QProgressBar* sendProgress_ = nullptr;
    QLabel* sendRate_ = nullptr;
    QPushButton* sendCancel_ = nullptr;
};

} // namespace trvk
