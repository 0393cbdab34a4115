#pragma once

#include "StateFill.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;

namespace trvk {

class MatrixPreview;

// "Заполнить все состояния…": the font, the alignment and which states to fill, with the
// picture the fill gives the current state and how many states it fills. OK (Enter) fills; as
// the dialog opens, every state in the pixel font, centred.
class FillDialog : public QDialog {
    Q_OBJECT
public:
    FillDialog(const std::array<Image, SlotCount>& current, int slot, const FillSettings& settings,
               QWidget* parent = nullptr);

    FillSettings settings() const;
    // The pictures after the fill, as OK gives them.
    const FillResult& result() const { return result_; }

private:
    void refresh();

    std::array<Image, SlotCount> current_;
    int slot_;
    FillResult result_;
    QComboBox* font_;
    QButtonGroup* alignment_;
    QButtonGroup* which_;
    MatrixPreview* preview_;
    QLabel* previewName_;
    QLabel* note_;
};

} // namespace trvk
