#pragma once

#include "BoxQueue.h"
#include "EditorModel.h"
#include "FileCommands.h"
#include "SendLine.h"
#include "SlotList.h"
#include "StateFill.h"
#include "TextTool.h"

#include <QMainWindow>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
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
// Three parts of it have their own classes, tied in in one place: the file commands, the slot
// list with copy, paste and clear, and the send line to the board.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The start state (every image unlit, slot 0 selected), set once as the window is built.
    void setStartState();

    // The parts' commands that the program's start and the tests call.
    void openFile(const QString& fileName) { files_->openFile(fileName); }
    void openAtStart(const QString& fileName) { files_->openAtStart(fileName); }
    bool saveFileAs(const QString& fileName) { return files_->saveFileAs(fileName); }
    void clearImage() { slotList_->clear(); }
    kv3::PictureSend& boardUpload() { return sendLine_->upload(); }

    void notePressedLed(int led); // a press on led_N, which the panel's stroke toggles
    void showCurrentImage();      // show: the panel takes the current image
    void recordPanel();           // record: the current image takes the panel
    void toggleLastPressed();     // toggle the LED last pressed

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
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addItems();
    // The one place where the parts are made and tied to the window and to each other.
    void addParts();
    // Lays the client area out for the screen and for the column of slot pictures, shown or
    // not, and sizes the window to it.
    void layoutClient();
    // Sets every text the window shows in the language shown now; the state stays as it is.
    void retranslate();
    void connectControls();
    void connectEditMenu();
    void connectModel();
    void editShown(Image (*edit)(const Image&));
    // The one place that enables the editing commands: they wait while an upload runs.
    void applyEditingEnables();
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
        QPushButton* showButton;
        QPushButton* recordButton;
        QPushButton* toggleButton;
        QMenu* editMenu;
        QMenu* viewMenu;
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
    QListWidget* slotItems_ = nullptr;
    QScrollArea* scroller_ = nullptr; // holds the client area
    // The client area's controls in the places the form gives them, for laying it out again.
    std::vector<std::pair<QWidget*, QRect>> designedPlaces_;
    EditorModel model_;
    int lastPressed_ = -1; // led_N, or none yet
    TextSettings textSettings_;
    FillSettings fillSettings_;
    BoardView* boardView_ = nullptr;
    kv3::BoxQueue boxes_;
    FileCommands* files_ = nullptr;
    SlotList* slotList_ = nullptr;
    SendLine* sendLine_ = nullptr;
};

} // namespace trvk
