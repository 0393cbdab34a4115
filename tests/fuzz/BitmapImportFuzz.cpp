// The bitmap import as the editor runs it, the preview painted as the box paints it: no input
// makes it read out of bounds, an import that succeeds lights only LEDs whose pixel lies inside
// the picture, and its preview shows each lit LED's pixel black and nothing outside the picture;
// the whole picture fitted to the matrix keeps its margins unlit.
#include "BitmapImport.h"
#include "PictureImport.h"
#include "FuzzTarget.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

using namespace trvk;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&input);
    file.open(QIODevice::ReadOnly);
    ImportedPicture picture;
    QString error;
    if (!importBitmap(file, picture, error)) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(error.isEmpty());

    // The picture's own size, read apart from the import.
    QBuffer again(&input);
    again.open(QIODevice::ReadOnly);
    QImageReader reader(&again, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize pictureSize = reader.read().size();
    FUZZ_CHECK(!pictureSize.isEmpty());

    const QImage& preview = picture.preview;
    FUZZ_CHECK(preview.size() == QSize(2 * MatrixColumns, 2 * MatrixRows));
    for (int n = 0; n < LedCount; ++n) {
        const int x = n / MatrixRows, y = n % MatrixRows;
        const QRgb shown = preview.pixel(2 * x, 2 * y);
        // Each pixel doubled in both directions.
        FUZZ_CHECK(preview.pixel(2 * x + 1, 2 * y) == shown);
        FUZZ_CHECK(preview.pixel(2 * x, 2 * y + 1) == shown);
        FUZZ_CHECK(preview.pixel(2 * x + 1, 2 * y + 1) == shown);
        const bool inside = x < pictureSize.width() && y < pictureSize.height();
        if (!inside)
            FUZZ_CHECK(!picture.lit[std::size_t(n)] && qAlpha(shown) == 0);
        if (picture.lit[std::size_t(n)])
            FUZZ_CHECK(qRed(shown) == 0 && qGreen(shown) == 0 && qBlue(shown) == 0);
    }

    // What the preview box does on every repaint.
    QImage box(preview.size(), QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::lightGray);
    QPainter painter(&box);
    painter.drawImage(0, 0, preview);
    painter.end();

    // The whole picture fitted to the matrix instead: it fills the matrix in one direction at
    // least, the margins stay unlit whatever the threshold, and inverting flips every other LED.
    FUZZ_CHECK(picture.whole.size() == pictureSize);
    const QImage fitted = fittedToMatrix(picture.whole);
    FUZZ_CHECK(fitted.size() == QSize(MatrixColumns, MatrixRows));
    const ImportedPicture dark = thresholded(fitted, {128, false});
    const ImportedPicture light = thresholded(fitted, {128, true});
    int covered = 0;
    for (int n = 0; n < LedCount; ++n) {
        const bool margin = qAlpha(fitted.pixel(n / MatrixRows, n % MatrixRows)) == 0;
        covered += margin ? 0 : 1;
        if (margin)
            FUZZ_CHECK(!dark.lit[std::size_t(n)] && !light.lit[std::size_t(n)]);
        else
            FUZZ_CHECK(dark.lit[std::size_t(n)] != light.lit[std::size_t(n)]);
    }
    FUZZ_CHECK(covered % MatrixColumns == 0 || covered % MatrixRows == 0);
    return 0;
}
