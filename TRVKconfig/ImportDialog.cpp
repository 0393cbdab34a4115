/*
 * Lets the user choose between the exact copy of a picture and the whole picture fitted to the
 * matrix. The constructor scales the picture to grey once and builds the controls; a change of
 * mode, threshold or inversion then runs refresh, which thresholds that grey picture again and
 * previews the outcome. The preview and the caller both take the picture from result, so what is
 * shown is what gets imported.
 */
#include "ImportDialog.h"

#include "DialogRows.h"
#include "TextDialog.h"
#include "Texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace trvk {

using texts::text;

namespace {

// Ids of the mode buttons: the constructor checks one by its id, and fitChosen compares the
// checked id with the other.
constexpr int ExactCopy = 0;
constexpr int FitToMatrix = 1;

} // namespace

ImportDialog::ImportDialog(const ImportedPicture& exact, const FitSettings& settings,
                           QWidget* parent)
    : QDialog(parent), exact_(exact), fittedGrey_(fittedToMatrix(exact.whole)) {
    setWindowTitle(text(texts::ImportDialogTitle));

    auto* size = new QLabel(
        text(texts::ImportTooLarge).arg(exact.whole.width()).arg(exact.whole.height()), this);
    size->setObjectName(QStringLiteral("ImportSize"));

    auto* modeRow = new QHBoxLayout;
    mode_ = choiceRow(this, modeRow,
                      {{"ImportExact", texts::ImportExactChoice},
                       {"ImportFit", texts::ImportFitChoice}});
    mode_->button(ExactCopy)->setChecked(true);

    // The threshold both ways: dragged on the slider or typed.
    threshold_ = new QSpinBox(this);
    threshold_->setObjectName(QStringLiteral("ImportThreshold"));
    threshold_->setRange(0, 255);
    threshold_->setValue(std::clamp(settings.threshold, 0, 255));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("ImportThresholdSlider"));
    slider_->setRange(0, 255);
    slider_->setValue(threshold_->value());
    // The pair does not loop, because setValue emits valueChanged only when the value differs:
    // dragging to 90 sets the box to 90, which hands 90 back to the slider, and there it ends.
    connect(slider_, &QSlider::valueChanged, threshold_, &QSpinBox::setValue);
    connect(threshold_, &QSpinBox::valueChanged, slider_, &QSlider::setValue);
    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(slider_, 1);
    thresholdRow->addWidget(threshold_);
    invert_ = new QCheckBox(text(texts::ImportInvert), this);
    invert_->setObjectName(QStringLiteral("ImportInvert"));
    invert_->setChecked(settings.invert);

    preview_ = new MatrixPreview(this);
    preview_->setObjectName(QStringLiteral("ImportPreview"));

    QDialogButtonBox* buttons = okCancelButtons(this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(text(texts::ImportThresholdLabel), thresholdRow);
    form->addRow(QString(), invert_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(size);
    layout->addLayout(modeRow);
    layout->addLayout(form);
    layout->addWidget(preview_, 0, Qt::AlignHCenter);
    layout->addWidget(buttons);

    // Connected last, since refresh reads the controls and the preview. The slider needs no
    // connection of its own here: it reaches refresh through the spin box.
    connect(mode_, &QButtonGroup::idClicked, this, &ImportDialog::refresh);
    connect(threshold_, &QSpinBox::valueChanged, this, &ImportDialog::refresh);
    connect(invert_, &QCheckBox::toggled, this, &ImportDialog::refresh);
    // No signal has come yet, so this first call fills fitted_ and the preview and disables the
    // controls that the exact copy does not use.
    refresh();
}

bool ImportDialog::fitChosen() const {
    return mode_->checkedId() == FitToMatrix;
}

FitSettings ImportDialog::settings() const {
    return {threshold_->value(), invert_->isChecked()};
}

void ImportDialog::refresh() {
    // The threshold and the inversion belong to the fitted picture only.
    for (QWidget* fitOnly : std::initializer_list<QWidget*>{threshold_, slider_, invert_})
        fitOnly->setEnabled(fitChosen());
    // Must come before the preview, as result may refer to fitted_. It is computed in exact mode
    // too, which keeps fitted_ in step with the settings.
    fitted_ = thresholded(fittedGrey_, settings());
    preview_->setImage(imageOf(result().lit));
}

} // namespace trvk
