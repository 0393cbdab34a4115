#include "Pictures.h"

#include <QImage>
#include <QPainter>

namespace kv3 {

// The PNG made from the SVG at build time, drawn at the size asked for: scaled smoothly, its
// shape kept, centred.
QPixmap drawPicture(const QString& name, const QSize& size, qreal ratio) {
    const QImage image(name + QStringLiteral(".png"));
    if (image.isNull() || size.isEmpty())
        return {};
    const QSize device = (QSizeF(size) * ratio).toSize();
    const QImage scaled = image.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap(device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawImage(
        QPoint((device.width() - scaled.width()) / 2, (device.height() - scaled.height()) / 2),
        scaled);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon pictureIcon(const QString& name) {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QPixmap pixmap = drawPicture(name, QSize(side, side), 1.0);
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace kv3
