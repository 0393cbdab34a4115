#include "Shape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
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
    // All LEDs look alike but for two colours: each look is drawn once and then copied, which
    // keeps repainting the whole panel cheap.
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("trvk-shape-%1-%2x%3-%4-%5-%6")
                            .arg(int(kind_))
                            .arg(width())
                            .arg(height())
                            .arg(penWidth_)
                            .arg(brush_.rgba(), 0, 16)
                            .arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawShape(painter);
        painter.end();
        QPixmapCache::insert(key, pixmap);
    }
    QPainter(this).drawPixmap(0, 0, pixmap);
}

void Shape::drawShape(QPainter& painter) const {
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
