/*
 * Renders SVG resources with Qt's SVG module, either fitted into a widget's size or as a set of
 * square icon pixmaps.
 */
#include "Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace kv3 {

QPixmap drawPicture(const QString& name, const QSize& size, qreal ratio) {
    QSvgRenderer renderer(name + QStringLiteral(".svg"));
    if (!renderer.isValid())
        return {};
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    // A size of 100 x 50 at ratio 2 gives 200 x 100 device pixels, while the painter below still
    // works in 100 x 50.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return pixmap;
}

QIcon pictureIcon(const QString& name) {
    QSvgRenderer renderer(name + QStringLiteral(".svg"));
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kv3
