#include "BitmapImport.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

namespace trvk {

namespace {

bool isBlack(const QImage& image, int x, int y) {
    if (!image.valid(x, y))
        return false;
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// The bitmap reader takes a file whose uncompressed pixel rows stop early and leaves the
// missing rows undefined; such a file is refused here. Everything else about the headers is
// the reader's to judge.
bool pixelRowsComplete(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(34);
    if (head.size() < 26)
        return true;
    const auto u16 = [&](int offset) {
        return qFromLittleEndian<quint16>(head.constData() + offset);
    };
    const auto u32 = [&](int offset) {
        return qFromLittleEndian<quint32>(head.constData() + offset);
    };
    const qint64 pixelOffset = u32(10);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    quint32 compression = 0;
    if (u32(14) == 12) { // the oldest header: 16-bit sizes, never compressed
        width = u16(18);
        height = u16(20);
        bitsPerPixel = u16(24);
    } else if (head.size() == 34) {
        width = qint32(u32(18));
        height = qint32(u32(22));
        bitsPerPixel = u16(28);
        compression = u32(30);
    }
    constexpr quint32 Uncompressed = 0, BitFields = 3, AlphaBitFields = 6;
    constexpr qint64 Plausible = 1 << 20;
    if (compression != Uncompressed && compression != BitFields && compression != AlphaBitFields)
        return true;
    if (width <= 0 || width > Plausible || height < -Plausible || height > Plausible ||
        bitsPerPixel <= 0 || bitsPerPixel > 32)
        return true;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return file.size() >= pixelOffset + rowBytes * (height < 0 ? -height : height);
}

} // namespace

std::array<bool, LedCount> litLeds(const QImage& image) {
    std::array<bool, LedCount> lit{};
    for (int n = 0; n < LedCount; ++n)
        lit[std::size_t(n)] = isBlack(image, n / MatrixRows, n % MatrixRows);
    return lit;
}

QImage previewOf(const QImage& image) {
    QImage corner(MatrixColumns, MatrixRows, QImage::Format_ARGB32);
    corner.fill(Qt::transparent);
    QPainter painter(&corner);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image, 0, 0, MatrixColumns, MatrixRows);
    painter.end();
    return corner.scaled(2 * MatrixColumns, 2 * MatrixRows, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
}

bool importBitmap(const QString& path, ImportedPicture& picture, QString& error) {
    if (!pixelRowsComplete(path)) {
        error = QStringLiteral("The file ends before the last row of pixels.");
        return false;
    }
    // Only the bitmap reader: a file of another format is refused even when named .bmp.
    QImageReader reader(path, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString();
        return false;
    }
    picture.lit = litLeds(image);
    picture.preview = previewOf(image);
    return true;
}

} // namespace trvk
