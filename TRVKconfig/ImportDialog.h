#pragma once

#include "PictureImport.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace trvk {

class MatrixPreview;

// Asked when an imported picture is larger than the matrix: its exact top-left 44 × 8 (as the
// dialog opens) or "вписать в матрицу", the whole picture scaled down with a brightness
// threshold and, if wished, inverted; the preview shows the LEDs the choice lights.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    // `exact` is the picture as read, its corner already judged.
    ImportDialog(const ImportedPicture& exact, const FitSettings& settings,
                 QWidget* parent = nullptr);

    bool fitChosen() const;
    FitSettings settings() const;
    // What OK imports: the exact copy, or the fitted picture at the settings chosen.
    const ImportedPicture& result() const { return fitChosen() ? fitted_ : exact_; }

private:
    void refresh();

    ImportedPicture exact_;
    QImage fittedGrey_; // the picture scaled to the matrix, computed once
    ImportedPicture fitted_;
    QButtonGroup* mode_;
    QSpinBox* threshold_;
    QSlider* slider_;
    QCheckBox* invert_;
    MatrixPreview* preview_;
};

} // namespace trvk
