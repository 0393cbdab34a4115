/*
 * Holds the set of pictures, the working copy of the current one (shown_) and the two options, and
 * makes edits undoable. An edit builds a before and an after state and pushes a command;
 * QUndoStack::push() calls redo() at once, so the apply functions make the change the first time
 * as well as on redo and undo. They write the fields and emit the signals, and must not push
 * commands themselves. record() and show() copy between shown_ and the stored picture of the
 * current slot.
 */
#include "EditorModel.h"

#include <QUndoCommand>

namespace trvk {

namespace {

class SlotEdit : public QUndoCommand {
public:
    SlotEdit(EditorModel& model, int slot, const EditorModel::SlotState& before,
             const EditorModel::SlotState& after)
        : model_(model), slot_(slot), before_(before), after_(after) {}
    void redo() override { model_.applySlotState(slot_, after_); }
    void undo() override { model_.applySlotState(slot_, before_); }

private:
    EditorModel& model_;
    int slot_;
    EditorModel::SlotState before_;
    EditorModel::SlotState after_;
};

// One step for the whole set: it keeps all the pictures from before and after, so a single undo
// brings every slot back.
class SetEdit : public QUndoCommand {
public:
    SetEdit(EditorModel& model, int slot, const EditorModel::SetState& before,
            const EditorModel::SetState& after)
        : model_(model), slot_(slot), before_(before), after_(after) {}
    void redo() override { model_.applySetState(slot_, after_); }
    void undo() override { model_.applySetState(slot_, before_); }

private:
    EditorModel& model_;
    int slot_; // current when the step was made
    EditorModel::SetState before_;
    EditorModel::SetState after_;
};

class OptionEdit : public QUndoCommand {
public:
    OptionEdit(EditorModel& model, Option which, int before, int after)
        : model_(model), which_(which), before_(before), after_(after) {}
    void redo() override { model_.applyOption(which_, after_); }
    void undo() override { model_.applyOption(which_, before_); }

private:
    EditorModel& model_;
    Option which_;
    int before_;
    int after_;
};

std::uint8_t oneOrZero(std::uint8_t byte) {
    return byte != 0 ? 1 : 0;
}

} // namespace

EditorModel::EditorModel(QObject* parent) : QObject(parent) {
    // The modified state follows the history's clean mark, so undoing back to the last saved point
    // reports the set as unmodified again.
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

EditorModel::~EditorModel() {
    // The history reports its steps going as it is destroyed; by then nobody may hear it.
    history_.disconnect();
}

void EditorModel::start() {
    for (Image& image : set_.images)
        image.fill(0);
    currentSlot_ = 0;
}

void EditorModel::record() {
    set_.images[std::size_t(currentSlot_)] = shown_;
}

void EditorModel::show() {
    setShown(set_.images[std::size_t(currentSlot_)]);
}

void EditorModel::switchTo(int slot) {
    if (slot < 0 || slot >= SlotCount)
        return;
    // Has to come before currentSlot_ changes, or the working copy would be stored in the slot
    // being entered.
    record();
    if (slot != currentSlot_) {
        currentSlot_ = slot;
        emit slotChanged(slot);
    }
    show();
}

void EditorModel::load(const ImageSet& set) {
    set_ = set;
    for (const Option which : {Option::Display, Option::ZeroStream})
        applyOption(which, which == Option::Display ? set_.displayOption : set_.zeroStreamOption);
    // switchTo() would not do here: its record() would write the old set's working copy into the
    // set just loaded.
    if (currentSlot_ != 0) {
        currentSlot_ = 0;
        emit slotChanged(0);
    }
    show();
    // The old steps hold pictures of the previous set, and undoing one would bring them into this
    // one.
    history_.clear();
    history_.setClean();
}

// Works on a copy, so the working picture is included in the result without being recorded in
// set_.
ImageSet EditorModel::setToSave() const {
    ImageSet written = set_;
    written.images[std::size_t(currentSlot_)] = shown_;
    written.displayOption = std::uint8_t(option(Option::Display));
    written.zeroStreamOption = std::uint8_t(option(Option::ZeroStream));
    return written;
}

void EditorModel::saved(const ImageSet& written) {
    set_ = written;
    set_.displayOption = oneOrZero(set_.displayOption);
    set_.zeroStreamOption = oneOrZero(set_.zeroStreamOption);
    history_.setClean();
}

EditorModel::SlotState EditorModel::currentState() const {
    return {set_.images[std::size_t(currentSlot_)], shown_};
}

void EditorModel::pushSlotEdit(const SlotState& after) {
    const SlotState before = currentState();
    if (after == before)
        return;
    history_.push(new SlotEdit(*this, currentSlot_, before, after));
}

void EditorModel::changeShown(const Image& image) {
    // The stored picture is passed on unchanged, so only the working copy differs until record()
    // runs; clear() and paste() replace both.
    pushSlotEdit({set_.images[std::size_t(currentSlot_)], image});
}

void EditorModel::clear() {
    pushSlotEdit({Image{}, Image{}});
}

void EditorModel::paste(int source) {
    // Reads the stored picture, so pasting the current slot onto itself takes the working copy
    // back to what was last recorded.
    const Image& image = set_.images[std::size_t(source)];
    pushSlotEdit({image, image});
}

void EditorModel::chooseOption(Option which, int item) {
    const int before = option(which);
    if (item != before)
        history_.push(new OptionEdit(*this, which, before, item));
}

void EditorModel::replaceImages(const std::array<Image, SlotCount>& images) {
    const SetState before{set_.images, shown_};
    // The working copy has to follow the new set, or the next record() would put the old picture
    // back into the current slot.
    const SetState after{images, images[std::size_t(currentSlot_)]};
    if (after.stored == before.stored && after.shown == before.shown)
        return;
    history_.push(new SetEdit(*this, currentSlot_, before, after));
}

void EditorModel::applySetState(int slot, const SetState& state) {
    // Switching comes first because its record() writes into set_.images; done after the
    // assignment, it would overwrite one of the restored pictures.
    if (slot != currentSlot_)
        switchTo(slot);
    set_.images = state.stored;
    setShown(state.shown);
}

void EditorModel::applySlotState(int slot, const SlotState& state) {
    // An edit made in slot 5 and undone while slot 9 is current records 9's working copy, returns
    // to 5 and only then restores it, so the user sees what changed.
    if (slot != currentSlot_)
        switchTo(slot);
    set_.images[std::size_t(slot)] = state.stored;
    setShown(state.shown);
}

void EditorModel::applyOption(Option which, int item) {
    options_[std::size_t(which)] = item;
    emit optionChanged(which, item);
}

void EditorModel::setShown(const Image& image) {
    shown_ = image;
    emit shownChanged(shown_);
}

} // namespace trvk
