/*
 * Runs the text dialog, in which each change of text, font, alignment or mode redraws the outcome
 * at once. The controls hold the state: settings() reads them, refresh() passes that to drawText()
 * with the image given at construction, and the PlacedText it keeps feeds the preview, the
 * clipping note and result(). What the caller gets is therefore what the preview last showed.
 */
#include "TextDialog.h"

#include "DialogRows.h"
#include "ImageEdits.h"
#include "LedPanel.h"
#include "Texts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace trvk {

namespace {

// A dot is 7 pixels with a 1-pixel gap before it.
constexpr int DotPitch = 8;

using texts::text;

} // namespace

MatrixPreview::MatrixPreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void MatrixPreview::setImage(const Image& image) {
    image_ = image;
    update();
}

// The extra pixel closes the grid at the right and bottom edges: 44 by 8 LEDs give 353 by 65
// pixels.
QSize MatrixPreview::sizeHint() const {
    return QSize(MatrixColumns * DotPitch + 1, MatrixRows * DotPitch + 1);
}

void MatrixPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The black left uncovered between the dots forms the grid lines.
    painter.fillRect(rect(), Qt::black);
    for (int column = 0; column < MatrixColumns; ++column)
        for (int row = 0; row < MatrixRows; ++row)
            painter.fillRect(1 + column * DotPitch, 1 + row * DotPitch, DotPitch - 1, DotPitch - 1,
                             litAt(image_, column, row) ? LitColor : UnlitColor);
}

TextDialog::TextDialog(const Image& current, const TextSettings& settings, QWidget* parent)
    : QDialog(parent), current_(current) {
    setWindowTitle(text(texts::TextDialogTitle));

    text_ = new QLineEdit(settings.text, this);
    text_->setObjectName(QStringLiteral("TextEdit"));
    font_ = fontChoice(this, settings.family);
    font_->setObjectName(QStringLiteral("TextFont"));

    auto* alignmentRow = new QHBoxLayout;
    alignment_ = choiceRow(this, alignmentRow,
                           {{"AlignLeft", texts::AlignLeft},
                            {"AlignCentre", texts::AlignCentre},
                            {"AlignRight", texts::AlignRight}});
    // Relies on button ids following the order of TextAlignment (Left 0, Centre 1, Right 2);
    // settings() casts the id back the same way, so reorder both together.
    alignment_->button(int(settings.alignment))->setChecked(true);
    auto* modeRow = new QHBoxLayout;
    mode_ = choiceRow(this, modeRow,
                      {{"TextReplace", texts::TextReplace}, {"TextAdd", texts::TextAdd}});
    mode_->button(settings.add ? 1 : 0)->setChecked(true);

    preview_ = new MatrixPreview(this);
    preview_->setObjectName(QStringLiteral("TextPreview"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("TextNote"));

    QDialogButtonBox* buttons = okCancelButtons(this);

    auto* form = new QFormLayout;
    form->addRow(text(texts::TextLabel), text_);
    form->addRow(text(texts::FontLabel), font_);
    form->addRow(QString(), alignmentRow);
    form->addRow(QString(), modeRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    // Connected only after the starting values are set and the preview and note exist, since
    // refresh() uses both. The direct call below then draws the first preview.
    connect(text_, &QLineEdit::textChanged, this, &TextDialog::refresh);
    connect(font_, &QComboBox::currentIndexChanged, this, &TextDialog::refresh);
    connect(alignment_, &QButtonGroup::idClicked, this, &TextDialog::refresh);
    connect(mode_, &QButtonGroup::idClicked, this, &TextDialog::refresh);
    refresh();
}

TextSettings TextDialog::settings() const {
    TextSettings s;
    s.text = text_->text();
    // The family comes from the item's data, not its visible label; an empty one makes drawText()
    // use the pixel font.
    s.family = font_->currentData().toString();
    s.alignment = TextAlignment(alignment_->checkedId());
    s.add = mode_->checkedId() == 1;
    return s;
}

void TextDialog::refresh() {
    const TextSettings s = settings();
    // Starts from the untouched current_ each time, not from the last result, so text added on
    // earlier keystrokes does not pile up.
    placed_ = drawText(s, current_);
    preview_->setImage(placed_.image);
    note_->setText(placed_.clipped ? text(texts::TextClipped).arg(placed_.textWidth) : QString());
}

} // namespace trvk
