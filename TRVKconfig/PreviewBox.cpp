/*
 * Paints the last picture it was given, unscaled from its top left corner, and nothing while that
 * picture is null.
 */
#include "PreviewBox.h"

#include <QPainter>

namespace trvk {

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent) {}

void PreviewBox::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PreviewBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

} // namespace trvk
