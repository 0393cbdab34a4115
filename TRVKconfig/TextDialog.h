#pragma once

#include "TextTool.h"

#include <QDialog>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace trvk {

// A small picture of the matrix: one square dot per LED.
class MatrixPreview : public QWidget {
    Q_OBJECT
public:
    explicit MatrixPreview(QWidget* parent = nullptr);
    const Image& image() const { return image_; }
    void setImage(const Image& image);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image image_{};
};

// "Текст…": a line of text, its font and alignment, whether it replaces the current image or is
// added to it, and a live preview of the result on a small matrix.
class TextDialog : public QDialog {
    Q_OBJECT
public:
    TextDialog(const Image& current, const TextSettings& settings, QWidget* parent = nullptr);

    TextSettings settings() const;
    // The current image with the text, as OK draws it.
    Image result() const { return placed_.image; }

private:
    void refresh();

    Image current_;
    PlacedText placed_;
    QLineEdit* text_;
    QComboBox* font_;
    QButtonGroup* alignment_;
    QButtonGroup* mode_;
    MatrixPreview* preview_;
    QLabel* note_;
};

} // namespace trvk
