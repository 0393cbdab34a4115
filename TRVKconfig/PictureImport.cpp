#include "PictureImport.h"

#include <QFileInfo>
#include <QImageReader>

namespace trvk {

PictureImportResult importPicture(const QString& path, ImportedPicture& picture) {
    PictureImportResult result;
    // Opening a FIFO or a device would block or read without end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        result.error = QStringLiteral("Not a regular file.");
        return result;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    const bool namedBitmap = info.suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
    if (format == "bmp" || format == "dib" || (format.isEmpty() && namedBitmap)) {
        result.bitmap = true;
        result.ok = importBitmap(path, picture, result.error);
        return result;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    picture.lit = litLeds(image);
    picture.preview = previewOf(image);
    if (image.hasAlphaChannel()) {
        for (int n = 0; n < LedCount; ++n)
            if (picture.lit[std::size_t(n)] &&
                qAlpha(image.pixel(n / MatrixRows, n % MatrixRows)) != 255)
                picture.lit[std::size_t(n)] = false;
    }
    result.ok = true;
    return result;
}

} // namespace trvk
