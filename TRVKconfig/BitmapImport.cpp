#include "BitmapImport.h"
#include "Texts.h"

#include "RegularFile.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace trvk {

namespace {

bool isIndexed(const QImage& image) {
    return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ||
           image.format() == QImage::Format_Indexed8;
}

// A pixel outside the picture, or whose index lies past the palette's end, has no colour.
bool hasColour(const QImage& image, int x, int y) {
    return image.valid(x, y) && (!isIndexed(image) || image.pixelIndex(x, y) < image.colorCount());
}

bool isBlack(const QImage& image, int x, int y) {
    if (!hasColour(image, x, y))
        return false;
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) == 0 && qGreen(pixel) == 0 && qBlue(pixel) == 0;
}

// The bitmap reader takes a file whose uncompressed pixel rows stop early and leaves the
// missing rows undefined; such a file is refused here. Everything else about the headers is
// the reader's to judge.
bool pixelRowsComplete(QIODevice& file) {
    if (!file.seek(0))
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
    if (compression != Uncompressed && compression != BitFields && compression != AlphaBitFields)
        return true;
    if (width <= 0 || height == 0 || bitsPerPixel <= 0 || bitsPerPixel > 32)
        return true;
    // Whatever the size the header claims, so that a few bytes cannot make the reader fill a
    // picture of millions of pixels (at most 2^36 bytes a row, 2^31 rows: no overflow).
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 rows = height < 0 ? -height : height;
    const qint64 available = file.size() - pixelOffset;
    return available >= 0 && rows <= available / rowBytes;
}

// Only the bitmap reader: a file of another format is refused even when named .bmp.
void readAsBitmapOnly(QImageReader& reader) {
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
}

bool sameBits(const QImage& a, const QImage& b, int x, int y) {
    if (a.depth() < 8)
        return a.pixelIndex(x, y) == b.pixelIndex(x, y);
    const int bytes = a.depth() / 8;
    return std::memcmp(a.constScanLine(y) + x * bytes, b.constScanLine(y) + x * bytes,
                       std::size_t(bytes)) == 0;
}

// The bitmap reader leaves a pixel that a compressed file skips (a jump, an early end of a line
// or of the picture) as the memory under it happened to be. The file is read once more over an
// image whose corner holds the opposite bits: the corner pixels that the file gives come out the
// same both times. Entry N is true when the pixel of led_N has a colour from the file.
bool colouredCorner(QIODevice& file, const QImage& image, std::array<bool, LedCount>& coloured,
                    QString& error) {
    QImage again(image.size(), image.format());
    if (again.isNull()) {
        error = QStringLiteral("Not enough memory to read the picture.");
        return false;
    }
    const int rows = std::min(MatrixRows, image.height());
    const int cornerBytes =
        std::min<int>(int(image.bytesPerLine()),
                      (std::min(MatrixColumns, image.width()) * image.depth() + 7) / 8);
    for (int y = 0; y < rows; ++y) {
        const uchar* from = image.constScanLine(y);
        uchar* to = again.scanLine(y);
        for (int i = 0; i < cornerBytes; ++i)
            to[i] = uchar(~from[i]);
    }
    file.seek(0);
    QImageReader reader(&file, "bmp");
    readAsBitmapOnly(reader);
    if (!reader.read(&again) || again.size() != image.size() || again.format() != image.format()) {
        error = trvk::texts::text(trvk::texts::BitmapUnreadable).arg(reader.errorString());
        return false;
    }
    for (int n = 0; n < LedCount; ++n) {
        const int x = n / MatrixRows, y = n % MatrixRows;
        coloured[std::size_t(n)] = hasColour(image, x, y) && sameBits(image, again, x, y);
    }
    return true;
}

} // namespace

std::array<bool, LedCount> litLeds(const QImage& image) {
    std::array<bool, LedCount> lit{};
    for (int n = 0; n < LedCount; ++n)
        lit[std::size_t(n)] = isBlack(image, n / MatrixRows, n % MatrixRows);
    return lit;
}

QImage previewOf(const QImage& image) {
    std::array<bool, LedCount> coloured{};
    for (int n = 0; n < LedCount; ++n)
        coloured[std::size_t(n)] = hasColour(image, n / MatrixRows, n % MatrixRows);
    return previewOf(image, coloured);
}

QImage previewOf(const QImage& image, const std::array<bool, LedCount>& coloured) {
    // Pixel by pixel, never by drawing the picture: drawing an indexed picture looks every
    // index up in its colour table, also one past the table's end.
    QImage corner(MatrixColumns, MatrixRows, QImage::Format_ARGB32);
    corner.fill(Qt::transparent);
    for (int n = 0; n < LedCount; ++n) {
        const int x = n / MatrixRows, y = n % MatrixRows;
        if (coloured[std::size_t(n)])
            corner.setPixel(x, y, image.pixel(x, y));
    }
    return corner.scaled(2 * MatrixColumns, 2 * MatrixRows, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
}

bool importBitmap(const QString& path, ImportedPicture& picture, QString& error) {
    // Opened once and only when it is a regular file: a FIFO would hold the window for good.
    QFile file(path);
    if (!kv3::openRegularFile(file, {}, &error))
        return false;
    return importBitmap(file, picture, error);
}

bool importBitmap(QIODevice& file, ImportedPicture& picture, QString& error) {
    if (!pixelRowsComplete(file)) {
        error = trvk::texts::text(trvk::texts::BitmapCutShort);
        return false;
    }
    file.seek(0);
    QImageReader reader(&file, "bmp");
    readAsBitmapOnly(reader);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = trvk::texts::text(trvk::texts::BitmapUnreadable).arg(reader.errorString());
        return false;
    }
    std::array<bool, LedCount> coloured{};
    if (!colouredCorner(file, image, coloured, error))
        return false;
    // A pixel without a colour is not black, and the preview leaves it to the box's background.
    for (int n = 0; n < LedCount; ++n)
        picture.lit[std::size_t(n)] =
            coloured[std::size_t(n)] && isBlack(image, n / MatrixRows, n % MatrixRows);
    picture.preview = previewOf(image, coloured);
    picture.whole = image;
    if (image.width() > MatrixColumns || image.height() > MatrixRows) {
        // Kept whole for fitting to the matrix: read once more over an image of all bits set,
        // so that a pixel a compressed file skips holds those, never what the memory happened
        // to hold. The same file was read into an image of that size and format just before.
        QImage whole(image.size(), image.format());
        if (!whole.isNull()) {
            whole.fill(~0u);
            file.seek(0);
            QImageReader again(&file, "bmp");
            readAsBitmapOnly(again);
            if (again.read(&whole) && whole.size() == image.size() &&
                whole.format() == image.format())
                picture.whole = whole;
        }
    }
    return true;
}

} // namespace trvk
