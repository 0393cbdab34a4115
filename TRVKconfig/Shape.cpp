#include "Shape.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace trvk {

Shape::Shape(Kind kind, int penWidth, QWidget* parent)
    : QWidget(parent), kind_(kind), penWidth_(penWidth), brush_(UnlitColor) {}

void Shape::setBrushColor(const QColor& color) {
    if (color == brush_)
        return;
    brush_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, penWidth_));
    painter.setBrush(brush_);
    const qreal inset = penWidth_ / 2.0;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (kind_ == Kind::Circle) {
        painter.drawEllipse(area);
    } else {
        // Corner arcs a quarter of the shorter side across, as the board is drawn.
        const qreal radius = std::min(width(), height()) / 8.0;
        painter.drawRoundedRect(area, radius, radius);
    }
}

void Shape::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown();
}

} // namespace trvk
