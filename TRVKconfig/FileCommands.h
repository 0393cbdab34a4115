#pragma once

#include "BoxQueue.h"
#include "PictureImport.h"

#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;

namespace trvk {

class EditorModel;
class PreviewBox;

// The menu "Файл" on files: open, the sample set, a new set, save, the import of a picture onto
// the panel, the two exports, "Выход", and the question about unsaved changes before anything
// replaces them. It names the file in the window's title, and tells what there is to
// tell in a box.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(QMainWindow& window, EditorModel& model);
    ~FileCommands() override;

    void openFile(const QString& fileName); // load a picture file
    void newSet();                          // "Создать": an empty set, no file yet
    // Loads `fileName` once the event loop runs: the file named on the
    // command line (the desktop entry passes the one the user opened). Only a failure is told
    // in a box.
    void openAtStart(const QString& fileName);
    bool saveFileAs(const QString& fileName);       // save the picture file; true when saved
    void importFile(const QString& fileName);       // import a picture onto the panel
    void exportSlotAccept(const QString& fileName); // the current slot as a PNG
    void exportAllAccept(const QString& fileName);  // a PNG sheet of all 66 slots
    // With unsaved changes, asks whether to save them and does what was chosen; false when the
    // user cancelled or the save failed, and what was to follow must not happen.
    bool maybeSave();

    // The commands that replace the pictures wait while an upload runs.
    void setEditable(bool editable);
    // The menu's texts and the title in the language shown now.
    void retranslate();

signals:
    // Before the model is read or changed: a stroke under way on the panel ends first.
    void aboutToChange();
    // A set was loaded or made anew: its first slot is current.
    void loaded();
    void told(kv3::BoxQueue::Kind kind, const QString& text);

private:
    void connectActions();
    void message(const char* text);
    // Loads a picture file; false once its failure is told.
    bool loadFile(const QString& fileName);
    void updateTitle();

    QMainWindow& window_;
    EditorModel& model_;
    PreviewBox* preview_;
    QMenu* menu_;
    QAction* openFile_;
    QAction* openSample_;
    QAction* newSet_;
    QAction* saveFileAs_;
    QAction* importPicture_;
    QAction* exportSlot_;
    QAction* exportAll_;
    QAction* exit_;
    QString fileName_;   // of the last load or save
    QString saveTarget_; // where "Да" to saving the changes saves: fileName_ but for the sample set
    FitSettings fitSettings_; // of the last import fitted to the matrix
};

} // namespace trvk
