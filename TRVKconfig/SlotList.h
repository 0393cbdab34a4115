#pragma once

#include <QObject>

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace trvk {

class EditorModel;
class SlotThumbnails;

// The list of the 66 images ("ListBox1") with the column of their pictures beside it, and
// "Копировать", "Вставить" and "Очистить" with the copy marker: choosing an item switches the
// editor's slot, a copy waits for Paste in another slot, and the selected item is always the
// current slot.
class SlotList : public QObject {
    Q_OBJECT
public:
    // `window` holds the controls, and takes the keys Ctrl+C and Ctrl+V.
    SlotList(QWidget& window, EditorModel& model);
    ~SlotList() override;

    // Selects the slot's item without switching: the model is there already.
    void select(int slot);
    void copy();
    void paste();
    void clear();
    // Each slot's picture beside its item in the list, the current one as the panel shows it.
    void updateThumbnails();
    // Clear and Paste wait while an upload runs; their tooltips say why.
    void setEditable(bool editable);
    // The items' and buttons' texts and the tooltips in the language shown now.
    void retranslate();

signals:
    // Before the model changes: a stroke under way on the panel ends first.
    void aboutToChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switchToListed();
    void applyEnables();

    QWidget& window_;
    EditorModel& model_;
    QListWidget* list_;
    SlotThumbnails* thumbnails_;
    QLabel* copyNote_;
    QPushButton* copyButton_;
    QPushButton* pasteButton_;
    QPushButton* clearButton_;
    std::int8_t copySource_ = 0;
    int rowAtPress_ = -1;
    bool pastePending_ = false; // a copy waits for Paste
    bool editable_ = true;
};

} // namespace trvk
