/*
 * Turns picture files into the on/off states of the matrix's LEDs. importPicture reads a file and
 * takes the LEDs straight from the pixels at its top left corner. The other way has two steps:
 * fittedToMatrix reduces the whole picture to a grey one of matrix size, and thresholded decides
 * from that which LEDs are lit, so changing the threshold needs only the second step. imageOf
 * converts the resulting LED states into the panel's own order.
 */
#include "PictureImport.h"
#include "Texts.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <utility>

namespace trvk {

PictureImportResult importPicture(const QString& path, ImportedPicture& picture) {
    PictureImportResult result;
    const bool namedBitmap =
        QFileInfo(path).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
    // Opened once and only when it is a regular file: a FIFO would hold the window for good.
    QFile file(path);
    if (!kv3::openRegularFile(file, {}, &result.error)) {
        // Nothing could be read, so the name alone decides which kind of picture is reported as
        // refused.
        result.bitmap = namedBitmap;
        return result;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    // Content outranks the name: a bitmap called x.png is imported as a bitmap, and a PNG called
    // x.bmp is not. The suffix counts only when Qt recognises no format.
    if (format == "bmp" || format == "dib" || (format.isEmpty() && namedBitmap)) {
        result.bitmap = true;
        result.ok = importBitmap(file, picture, result.error);
        return result;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        result.error = trvk::texts::text(trvk::texts::BitmapUnreadable).arg(reader.errorString());
        return result;
    }
    picture.lit = litLeds(image);
    picture.preview = previewOf(image);
    if (image.hasAlphaChannel()) {
        // Takes back LEDs whose pixel is not fully opaque. LED 19, for instance, is judged by
        // column 2, row 3. `lit` is tested first, so pixels are looked up only for LEDs already
        // set.
        for (int n = 0; n < LedCount; ++n)
            if (picture.lit[std::size_t(n)] &&
                qAlpha(image.pixel(n / MatrixRows, n % MatrixRows)) != 255)
                picture.lit[std::size_t(n)] = false;
    }
    picture.whole = image;
    result.ok = true;
    return result;
}

bool largerThanMatrix(const QImage& picture) {
    return picture.width() > MatrixColumns || picture.height() > MatrixRows;
}

namespace {

// The brightness of one pixel over white, 0 … 255; white for a pixel without a colour.
class Brightness {
public:
    // Formats other than the indexed ones, RGB32 and ARGB32 are converted to ARGB32, so at() has
    // just two cases: a colour table index or a 32-bit pixel.
    explicit Brightness(const QImage& picture)
        : indexed_(picture.format() == QImage::Format_Mono ||
                   picture.format() == QImage::Format_MonoLSB ||
                   picture.format() == QImage::Format_Indexed8),
          picture_(indexed_ || picture.format() == QImage::Format_RGB32 ||
                           picture.format() == QImage::Format_ARGB32
                       ? picture
                       : picture.convertToFormat(QImage::Format_ARGB32)),
          alpha_(picture_.hasAlphaChannel()) {}

    int at(int x, int y) const {
        QRgb pixel;
        if (indexed_) {
            // An index can lie beyond a short colour table; such a pixel has no colour and counts
            // as white.
            const int index = picture_.pixelIndex(x, y);
            if (index >= picture_.colorCount())
                return 255;
            pixel = picture_.color(index);
        } else {
            pixel = reinterpret_cast<const QRgb*>(picture_.constScanLine(y))[x];
        }
        // A picture without alpha is opaque whatever its pixels' unused byte holds.
        const int alpha = alpha_ ? qAlpha(pixel) : 255;
        // Blends over white, with 127 added to round to nearest: black at alpha 128 gives (0 + 255
        // * 127 + 127) / 255 = 127.
        return (qGray(pixel) * alpha + 255 * (255 - alpha) + 127) / 255;
    }

private:
    // The order of these fields matters, as members are initialised in it: picture_ is chosen by
    // indexed_, and alpha_ is read from the converted picture_.
    bool indexed_;
    QImage picture_;
    bool alpha_;
};

} // namespace

QImage fittedToMatrix(const QImage& picture) {
    QImage fitted(MatrixColumns, MatrixRows, QImage::Format_ARGB32);
    fitted.fill(Qt::transparent);
    if (picture.isNull())
        return fitted;
    const int width = picture.width(), height = picture.height();
    // The larger of the two reductions decides, so that the whole picture fits.
    const bool byWidth = qint64(width) * MatrixRows >= qint64(height) * MatrixColumns;
    // The shorter side is rounded and kept at 1 or more. A picture of 100 by 50 becomes 1650 / 100
    // = 16 columns by 8 rows, with 14 blank columns on its left; one of 1000 by 1 would round to 0
    // rows and gets 1.
    const int fittedWidth =
        byWidth ? MatrixColumns
                : std::clamp(int((qint64(width) * MatrixRows * 2 + height) / (2 * height)), 1,
                             MatrixColumns);
    const int fittedHeight =
        byWidth ? std::clamp(int((qint64(height) * MatrixColumns * 2 + width) / (2 * width)), 1,
                             MatrixRows)
                : MatrixRows;
    const int left = (MatrixColumns - fittedWidth) / 2;
    const int top = (MatrixRows - fittedHeight) / 2;
    const Brightness brightness(picture);
    // Each LED takes the mean of the block of pixels it covers; a picture smaller than the
    // matrix gives each LED at least one pixel.
    const auto span = [](int cell, int cells, int pixels) {
        // One block ends where the next begins, so no pixel is skipped: 100 pixels over 16 cells
        // start 0-6, 6-12, 12-18. When 4 pixels spread over 44 cells, cell 5 would be 0-0 and is
        // widened to 0-1.
        const int from = int(qint64(cell) * pixels / cells);
        const int to = int(qint64(cell + 1) * pixels / cells);
        return std::pair{from, std::max(to, from + 1)};
    };
    for (int row = 0; row < fittedHeight; ++row) {
        const auto [y0, y1] = span(row, fittedHeight, height);
        for (int column = 0; column < fittedWidth; ++column) {
            const auto [x0, x1] = span(column, fittedWidth, width);
            qint64 sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    sum += brightness.at(x, y);
            const qint64 count = qint64(y1 - y0) * (x1 - x0);
            // Adding half the count rounds the mean to the nearest grey.
            const int grey = int((sum + count / 2) / count);
            fitted.setPixel(left + column, top + row, qRgb(grey, grey, grey));
        }
    }
    return fitted;
}

ImportedPicture thresholded(const QImage& fitted, const FitSettings& settings) {
    ImportedPicture picture;
    for (int n = 0; n < LedCount; ++n) {
        const QRgb pixel = fitted.pixel(n / MatrixRows, n % MatrixRows);
        if (qAlpha(pixel) == 0)
            continue; // a margin
        // Red stands for the brightness, since the fitted picture is grey. At threshold 128 a grey
        // of 127 is lit and 128 is not; invert swaps the two. Threshold 0 lights nothing, or
        // everything but the margins when inverted.
        picture.lit[std::size_t(n)] = (qRed(pixel) < settings.threshold) != settings.invert;
    }
    picture.preview = fitted.scaled(2 * MatrixColumns, 2 * MatrixRows, Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
    return picture;
}

Image imageOf(const std::array<bool, LedCount>& lit) {
    Image image{};
    // `lit` is in LED order and the image in the panel's, so each LED's state goes to the index
    // LedMap holds for it.
    for (int n = 0; n < LedCount; ++n)
        image[LedMap[std::size_t(n)]] = lit[std::size_t(n)] ? 1 : 0;
    return image;
}

} // namespace trvk
