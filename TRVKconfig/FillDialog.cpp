/*
 * Lets the user choose a font, an alignment and which states to fill, with a live preview of one
 * slot. The controls themselves hold the choice: the constructor sets them from the given settings
 * and settings() reads them back. A change to any of them runs refresh(), which fills afresh from
 * current_ rather than from the last result, so options tried in turn don't pile up.
 */
#include "FillDialog.h"

#include "DialogRows.h"
#include "TextDialog.h"
#include "Texts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trvk {

using texts::text;

// `slot` indexes the slot names and the filled images unchecked, so it must lie in 0 to SlotCount
// - 1.
FillDialog::FillDialog(const std::array<Image, SlotCount>& current, int slot,
                       const FillSettings& settings, QWidget* parent)
    : QDialog(parent), current_(current), slot_(slot) {
    setWindowTitle(text(texts::FillDialogTitle));

    font_ = fontChoice(this, settings.family);
    font_->setObjectName(QStringLiteral("FillFont"));

    auto* alignmentRow = new QHBoxLayout;
    alignment_ = choiceRow(this, alignmentRow,
                           {{"FillAlignLeft", texts::AlignLeft},
                            {"FillAlignCentre", texts::AlignCentre},
                            {"FillAlignRight", texts::AlignRight}});
    alignment_->button(int(settings.alignment))->setChecked(true);
    auto* whichRow = new QHBoxLayout;
    which_ =
        choiceRow(this, whichRow,
                  {{"FillAll", texts::FillAllStates}, {"FillOnlyEmpty", texts::FillEmptyStates}});
    // Id 1 is the second entry, FillOnlyEmpty; settings() tests for the same id, so the order of
    // the entries matters.
    which_->button(settings.onlyEmpty ? 1 : 0)->setChecked(true);

    preview_ = new MatrixPreview(this);
    preview_->setObjectName(QStringLiteral("FillPreview"));
    previewName_ = new QLabel(text(texts::SlotNames[std::size_t(slot)]), this);
    previewName_->setObjectName(QStringLiteral("FillPreviewName"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("FillNote"));

    QDialogButtonBox* buttons = okCancelButtons(this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(text(texts::FontLabel), font_);
    form->addRow(text(texts::FillLayoutLabel), alignmentRow);
    form->addRow(text(texts::FillWhichLabel), whichRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    layout->addWidget(previewName_, 0, Qt::AlignHCenter);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    connect(font_, &QComboBox::currentIndexChanged, this, &FillDialog::refresh);
    connect(alignment_, &QButtonGroup::idClicked, this, &FillDialog::refresh);
    connect(which_, &QButtonGroup::idClicked, this, &FillDialog::refresh);
    // Checking a button by code emits no idClicked, so the first preview and note need this call,
    // once all the controls exist.
    refresh();
}

FillSettings FillDialog::settings() const {
    FillSettings s;
    s.family = font_->currentData().toString();
    // The id is cast straight to the enum, so the row's order must match TextAlignment's values.
    s.alignment = TextAlignment(alignment_->checkedId());
    s.onlyEmpty = which_->checkedId() == 1;
    return s;
}

void FillDialog::refresh() {
    result_ = fillStates(current_, settings());
    preview_->setImage(result_.images[std::size_t(slot_)]);
    QString note = text(texts::FillCount).arg(result_.filled).arg(SlotCount);
    // With nothing clipped, the note is the count alone.
    if (result_.clipped > 0)
        note += QLatin1Char(' ') + text(texts::FillClipped).arg(result_.clipped);
    note_->setText(note);
}

} // namespace trvk
