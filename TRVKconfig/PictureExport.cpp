/*
 * Draws pictures of image sets for use outside the panel: a sheet of every slot, small thumbnails,
 * and PNG files. The sheet reuses LedPanel's own drawing at half size, while thumbnails are
 * painted square by square from the image's LEDs. thumbnailIcon bundles thumbnails of three
 * scales, and writePng stores whichever finished picture it is handed.
 */
#include "PictureExport.h"
#include "SystemErrors.h"

#include "ImageEdits.h"
#include "LedPanel.h"
#include "StateFill.h"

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

QImage sheetPicture(const ImageSet& set, const QStringList& names) {
    // A blank image is drawn just to learn the panel's size; toSize() rounds, so a height of 225
    // halves to 113.
    const QSize panelSize = (QSizeF(LedPanel::picture(Image{}).size()) * Scale).toSize();
    // Each cell carries the margin to its right and below it; the sheet adds the one at the left
    // and top.
    const QSize cell(panelSize.width() + Margin, panelSize.height() + NameHeight + Margin);
    // Rounds up so that a last, partly filled row still gets its space: 66 slots in 3 columns give
    // 68 / 3 = 22 rows.
    const int rows = (SlotCount + SheetColumns - 1) / SheetColumns;
    QImage sheet(Margin + SheetColumns * cell.width(), Margin + rows * cell.height(),
                 QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the gaps between the cells need the fill.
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
                          LedPanel::picture(set.images[std::size_t(slot)]));
        // value() yields an empty string past the end of the list, so a short `names` leaves slots
        // unnamed instead of reading out of range.
        painter.drawText(
            QRect(corner + QPoint(0, panelSize.height()), QSize(panelSize.width(), NameHeight)),
            Qt::AlignLeft | Qt::AlignVCenter, names.value(slot));
    }
    return sheet;
}

QImage thumbnailPicture(const Image& image, int scale) {
    QImage picture(MatrixColumns * scale, MatrixRows * scale, QImage::Format_ARGB32);
    if (isBlank(image)) {
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QPen pen(QColor(128, 128, 128), scale, Qt::DotLine);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen is centred on the rectangle's edge, so the rectangle is inset by half its width.
        // At scale 2 the picture is 88 by 16 and the rectangle 86 by 14 from (1, 1): the stroke
        // just reaches the border.
        const qreal half = scale / 2.0;
        painter.drawRect(QRectF(half, half, picture.width() - scale, picture.height() - scale));
        return picture;
    }
    picture.fill(UnlitColor);
    for (int column = 0; column < MatrixColumns; ++column)
        for (int row = 0; row < MatrixRows; ++row)
            if (litAt(image, column, row))
                for (int y = 0; y < scale; ++y)
                    for (int x = 0; x < scale; ++x)
                        picture.setPixelColor(column * scale + x, row * scale + y, LitColor);
    return picture;
}

QIcon thumbnailIcon(const Image& image) {
    QIcon icon;
    for (const int scale : {1, 2, 3}) {
        QPixmap pixmap = QPixmap::fromImage(thumbnailPicture(image, scale));
        // Gives all three pixmaps the same logical size, one unit per LED, so Qt can pick the one
        // that matches the screen.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QString writePng(const QString& path, const QImage& picture) {
    // Encoded in memory first: a picture that fails to encode returns here before the file at
    // `path` is touched.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture))
        return kv3::systemErrorDetail(writer.errorString());
    QString reason;
    if (kv3::saveFileSafely(path, png, &reason) != kv3::SaveStatus::Ok)
        return reason;
    return {};
}

} // namespace trvk
