#pragma once

#include "ImageSet.h"

#include <QObject>
#include <QUndoStack>
#include <array>

namespace trvk {

// The two option boxes, in the order of their bytes in the set.
enum class Option { Display = 0, ZeroStream = 1 };

// The editor without its widgets: the image set, the current slot, the panel's working copy of
// the current image, the items chosen in the two option boxes, and the history of edits.
//
// The working copy is what the panel shows. It reaches the set when it is recorded (on a slot
// switch and on a save); Paste and Clear change the set and show it again, so they replace
// edits not yet recorded. Every edit the user makes is one step of the history, and undoing it
// gives back both the stored and the shown image of its slot as they were, switching to that
// slot first when another is current.
class EditorModel : public QObject {
    Q_OBJECT
public:
    explicit EditorModel(QObject* parent = nullptr);
    ~EditorModel() override;

    const ImageSet& imageSet() const { return set_; }
    int currentSlot() const { return currentSlot_; }
    const Image& shown() const { return shown_; }
    int option(Option which) const { return options_[std::size_t(which)]; }
    QUndoStack& history() { return history_; }
    // Changed since the last load or save.
    bool isModified() const { return !history_.isClean(); }

    // Steps outside the history.
    void start();                    // every image unlit, slot 0
    void record();                   // the current image takes the working copy
    void show();                     // the working copy takes the current image
    void switchTo(int slot);         // record, change the current slot, show
    void load(const ImageSet& set); // a file was read into `set`: slot 0, new history
    // The set as a save writes it: the working copy recorded, the options as chosen.
    ImageSet setToSave() const;
    // A save wrote `written`: the working copy is recorded, and the history is marked clean.
    void saved(const ImageSet& written);

    // Edits, one step of history each; an edit that changes nothing is no step.
    void changeShown(const Image& image); // stroke, import, text, transforms
    void clear();
    void paste(int source);
    void chooseOption(Option which, int item);
    // Every stored image at once (the fill), the working copy taking the current slot's; one
    // step that gives back all 66 images and the working copy.
    void replaceImages(const std::array<Image, SlotCount>& images);

    // Used by the history's steps.
    struct SlotState {
        Image stored;
        Image shown;
        bool operator==(const SlotState&) const = default;
    };
    void applySlotState(int slot, const SlotState& state);
    void applyOption(Option which, int item);
    struct SetState {
        std::array<Image, SlotCount> stored;
        Image shown;
    };
    void applySetState(int slot, const SetState& state);

signals:
    void shownChanged(const Image& image);
    void slotChanged(int slot);
    void optionChanged(Option which, int item);
    void modifiedChanged(bool modified);

private:
    SlotState currentState() const;
    void pushSlotEdit(const SlotState& after);
    void setShown(const Image& image);

    ImageSet set_;
    int currentSlot_ = 0;
    Image shown_{};
    std::array<int, 2> options_{0, 0};
    QUndoStack history_;
};

} // namespace trvk
