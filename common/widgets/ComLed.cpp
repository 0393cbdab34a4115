/*
 * Paints a round lamp that mirrors a port's connection state. bind() takes the present state and
 * then follows the port's signal into setLit(), which asks for a repaint only when the state
 * changes.
 */
#include "ComLed.h"

#include "ComPort.h"

#include <QPainter>
#include <QRadialGradient>

namespace kv3 {

ComLed::ComLed(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ComLed"));
    setFixedSize(25, 25);
}

void ComLed::bind(ComPort* port) {
    // Drops the former port first, so its signals can't change the lamp any more.
    disconnect(binding_);
    if (!port) {
        setLit(false);
        return;
    }
    binding_ = connect(port, &ComPort::connectedChanged, this, &ComLed::setLit);
    setLit(port->connected());
}

void ComLed::setLit(bool lit) {
    if (lit_ == lit)
        return;
    lit_ = lit;
    update();
}

void ComLed::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // In the 25-pixel square this leaves a circle 18 wide around (12.5, 12.5); the gradient starts
    // at (10, 10) with radius 13.5, which puts the highlight at the upper left.
    const QRectF lamp = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
    QRadialGradient glass(lamp.center() - QPointF(2.5, 2.5), lamp.width() * 0.75);
    if (lit_) {
        glass.setColorAt(0.0, QColor(255, 190, 190));
        glass.setColorAt(0.35, QColor(255, 30, 30));
        glass.setColorAt(1.0, QColor(170, 0, 0));
    } else {
        glass.setColorAt(0.0, QColor(140, 60, 60));
        glass.setColorAt(0.4, QColor(100, 10, 10));
        glass.setColorAt(1.0, QColor(55, 0, 0));
    }
    p.setPen(QPen(QColor(64, 64, 64), 1.0));
    p.setBrush(glass);
    p.drawEllipse(lamp);
}

} // namespace kv3
