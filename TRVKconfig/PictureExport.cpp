#include "PictureExport.h"

#include "LedPanel.h"

#include "SafeSave.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace trvk {

namespace {

constexpr int SheetColumns = 3;
constexpr int Margin = 16;
constexpr int NameHeight = 20;
constexpr qreal Scale = 0.5;

QFont nameFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(14);
    return font;
}

} // namespace

QImage sheetPicture(const TImageSet& set, const QStringList& names) {
    const QSize panelSize = (QSizeF(LedPanel::picture(Image{}).size()) * Scale).toSize();
    const QSize cell(panelSize.width() + Margin, panelSize.height() + NameHeight + Margin);
    const int rows = (SlotCount + SheetColumns - 1) / SheetColumns;
    QImage sheet(Margin + SheetColumns * cell.width(), Margin + rows * cell.height(),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(nameFont());
    painter.setPen(Qt::black);
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QPoint corner(Margin + (slot % SheetColumns) * cell.width(),
                            Margin + (slot / SheetColumns) * cell.height());
        painter.drawImage(QRect(corner, panelSize),
                          LedPanel::picture(set.Images[std::size_t(slot)]));
        painter.drawText(
            QRect(corner + QPoint(0, panelSize.height()), QSize(panelSize.width(), NameHeight)),
            Qt::AlignLeft | Qt::AlignVCenter, names.value(slot));
    }
    return sheet;
}

QString writePng(const QString& path, const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        return writer.errorString();
    QString reason;
    if (kv3::saveFileSafely(path, png, &reason) != kv3::SaveStatus::Ok)
        return reason;
    return {};
}

} // namespace trvk
