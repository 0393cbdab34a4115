/*
 * Ties the form's controls to the model in both directions. A user's choice passes through
 * change() to the model, and the set of moved fields it returns decides which controls showField()
 * redraws; only then does changedByUser go out. Records from outside enter by show(), which
 * redraws everything, or by load(), which redraws what moved. Files and restored copies both end
 * in showLoaded(). The arrays of controls and pictures are filled once in the constructor and have
 * to be complete before the first showAll().
 */
#include "RecordControls.h"

#include "BoardTexts.h"
#include "ConfigFile.h"
#include "FormControl.h"
#include "Pictures.h"
#include "RadioGroup.h"
#include "SafeSave.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "WindowHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace devconfig {

using kv3::Field;
using kv3::kFields;
namespace offset = kv3::offset;

namespace {

void showPicture(QLabel* label, const QString& resource) {
    label->setPixmap(kv3::drawPicture(resource, label->size(), label->devicePixelRatioF()));
}

// The entries of a group or list in the language chosen, at their positions; replaced whole
// only when their number changes.
void showEntries(QWidget* control, std::span<const char* const> entries) {
    const QStringList shown = kv3::shownEntries(entries);
    if (auto* group = qobject_cast<kv3::RadioGroup*>(control)) {
        // With an equal count the buttons stay and only their texts change, so a change of
        // language does not rebuild the group.
        if (group->count() != shown.size())
            group->setItems(shown);
        for (int i = 0; i < group->count(); ++i)
            group->button(i)->setText(shown[i]);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        if (list->count() != shown.size()) {
            list->clear();
            list->addItems(shown);
            // Qt selects the first entry by itself when items enter an empty list. The selection
            // is taken away here, and showField() sets the model's value afterwards.
            list->setCurrentIndex(-1);
        }
        for (int i = 0; i < list->count(); ++i)
            list->setItemText(i, shown[i]);
    }
}

} // namespace

RecordControls::RecordControls(QWidget* form) : QObject(form), form_(form) {
    // Indexed by the field's offset in the record, not by its place on the form. An offset without
    // a row in kFields keeps a null pointer, so loops over the controls go through kFields.
    for (const Field& f : kFields)
        controls_[f.offset] = kv3::formControl<QWidget>(*form, f.control);
    nosOptions_[0] = controls_[offset::nosBclkStop];
    nosOptions_[1] = controls_[offset::nosBclkSpeed];
    nosOptions_[2] = controls_[offset::nosDataCoding];
    dsdHandling_ = controls_[offset::dsd];
    int i = 0;
    for (const char* size : {"256", "384", "512"}) {
        auto* picture = kv3::formControl<QLabel>(*form, (QByteArray("Image") + size).constData());
        showPicture(picture, QStringLiteral(":/pictures/jumper%1").arg(QLatin1String(size)));
        picture->hide();
        pictures_[std::size_t(i++)] = picture;
    }
    // The first fill comes before the connections, so it cannot pass for a user's change. It also
    // needs everything above: the NOS and DSD pointers, whose enabling it sets, and the hidden
    // pictures, of which it may reveal one.
    showAll();

    for (const Field& f : kFields) {
        const std::size_t at = f.offset;
        QWidget* control = controls_[at];
        if (auto* group = qobject_cast<kv3::RadioGroup*>(control))
            connect(group, &kv3::RadioGroup::userChanged, this,
                    [this, at](int index) { change(at, index); });
        else if (auto* list = qobject_cast<QComboBox*>(control))
            connect(list, &QComboBox::activated, this,
                    [this, at](int index) { change(at, index); });
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            connect(box, &QCheckBox::toggled, this, [this, at](bool ticked) {
                // QCheckBox::toggled also fires when showField() calls setChecked(), unlike
                // QComboBox::activated, which comes only from the user. Without this test a redraw
                // would go back into the model as a change.
                if (!showing_)
                    change(at, ticked ? 1 : 0);
            });
    }
}

void RecordControls::show(const kv3::ConfigRecord& record) {
    model_.show(record);
    showAll();
}

void RecordControls::load(const kv3::ConfigRecord& record) {
    showFields(model_.load(record));
}

// Takes the record from the model, not from the widgets. Returns nothing on success, otherwise the
// text to show.
std::optional<QString> RecordControls::saveFile(const QString& path) const {
    QString reason;
    if (kv3::saveFileSafely(path, kv3::ConfigFile::toBytes(model_.record()), &reason) ==
        kv3::SaveStatus::Ok)
        return std::nullopt;
    return texts::text(texts::kConfigSaveFailed).arg(path, reason);
}

std::optional<QString> RecordControls::loadFile(const QString& path) {
    const kv3::CopyRestore::Result loaded = kv3::CopyRestore::load(path);
    // Leaves before the model or a control is touched, so an unreadable file keeps the present
    // record on show.
    if (loaded.end == kv3::CopyRestore::End::Unreadable)
        return loaded.message;
    showLoaded(loaded);
    return std::nullopt;
}

// The messages go out before the record is loaded, so a directly connected receiver still finds
// the old record in the model while it shows them.
void RecordControls::showLoaded(const kv3::CopyRestore::Result& loaded) {
    if (!loaded.notice.isEmpty())
        emit told(false, loaded.notice);
    if (!loaded.rawFields.isEmpty())
        emit told(false,
                  texts::text(texts::kRawRestore).arg(loaded.rawFields.join(QStringLiteral(", "))));
    load(loaded.record);
    // Sent last, when model and controls already hold the record. The parameter has the signal's
    // name, hence "this->".
    emit this->loaded();
}

void RecordControls::saveChosenFile() {
    const QString path = kv3::chooseFileToSave(form_, texts::text(texts::kConfigFilter));
    if (path.isEmpty())
        return;
    if (const auto error = saveFile(path))
        emit told(true, *error);
}

void RecordControls::loadChosenFile() {
    const QString path =
        kv3::UserDialogs::current().openFileName(form_, texts::text(texts::kConfigFilter));
    if (path.isEmpty())
        return;
    if (const auto error = loadFile(path))
        emit told(true, *error);
}

int RecordControls::chooseCopy(const std::vector<kv3::ConfigBackups::Entry>& copies) const {
    QStringList entries;
    // Built in the order of `copies`, so a row number in the list is also the index of its copy.
    for (const kv3::ConfigBackups::Entry& b : copies)
        entries << texts::text(texts::kRestoreEntry).arg(b.date(), b.time(), b.version, b.port);
    return kv3::UserDialogs::current().chooseItem(form_, texts::text(texts::kRestoreList), entries);
}

void RecordControls::showRestored(const kv3::CopyRestore::Result& result) {
    using End = kv3::CopyRestore::End;
    switch (result.end) {
    case End::NoCopies:
        emit told(false, texts::text(texts::kNoBackups));
        return;
    case End::Unreadable:
        emit told(true, result.message);
        return;
    case End::Loaded:
        showLoaded(result);
        return;
    case End::Cancelled:
    case End::Written: // the window writes with "Обновить конфиг"
        return;
    }
}

void RecordControls::showAll() {
    for (const Field& f : kFields) {
        // A screen reader names a list or a check box by its field, not by the group around it.
        if (f.kind != kv3::FieldKind::Group)
            controls_[f.offset]->setAccessibleName(kv3::texts::text(f.label));
        // What the setting does to the board; a group's entries show their group's.
        controls_[f.offset]->setToolTip(helpTip(kv3::texts::text(f.help)));
        showField(f.offset);
    }
}

// The signal follows the redraw, so a receiver that reads model() finds the new value together
// with whatever the rules moved.
void RecordControls::change(std::size_t offset, int value) {
    showFields(model_.change(offset, value));
    emit changedByUser(offset);
}

void RecordControls::showFields(const kv3::MovedFields& moved) {
    for (const Field& f : kFields)
        if (moved.test(f.offset))
            showField(f.offset);
}

// Draws one field from the model: entries first, then the selected position, since refilling a
// list leaves nothing selected. What depends on a field is updated here too, so it follows loaded
// records as well as the user's changes.
void RecordControls::showField(std::size_t offset) {
    QWidget* control = controls_[offset];
    const int value = model_.value(offset);
    showing_ = true;
    // Only the value 1 ticks the box; another value, say 7, shows as not ticked.
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(value == 1);
    else
        showEntries(control, model_.entriesOf(kFields[offset]));
    if (auto* group = qobject_cast<kv3::RadioGroup*>(control))
        group->setItemIndex(value);
    else if (auto* list = qobject_cast<QComboBox*>(control))
        list->setCurrentIndex(value);
    showing_ = false;
    // The two sides are opposites: in NOS mode the three NOS options are enabled and the DSD
    // handling is disabled, otherwise the reverse. This runs only when the output field itself is
    // redrawn.
    if (offset == offset::i2sOutput) {
        // The NOS options belong to "NOS DAC", the DSD handling to the other modes.
        for (QWidget* w : nosOptions_)
            w->setEnabled(model_.nosMode());
        dsdHandling_->setEnabled(!model_.nosMode());
    } else if (offset == offset::masterClock) {
        showJumperPicture(value);
    }
}

void RecordControls::showJumperPicture(int masterClockPosition) {
    const kv3::JumperPicture picture = kv3::jumperPictureFor(masterClockPosition);
    // A position without a picture leaves the labels as they are: the last picture stays, or none
    // if none was shown yet. Otherwise exactly one is visible, so Fs384 shows pictures_[1] and
    // hides the other two.
    if (picture == kv3::JumperPicture::None)
        return;
    pictures_[0]->setVisible(picture == kv3::JumperPicture::Fs256);
    pictures_[1]->setVisible(picture == kv3::JumperPicture::Fs384);
    pictures_[2]->setVisible(picture == kv3::JumperPicture::Fs512);
}

} // namespace devconfig
