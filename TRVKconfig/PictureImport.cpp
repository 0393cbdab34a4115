#include "PictureImport.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace trvk {

PictureImportResult importPicture(const QString& path, ImportedPicture& picture) {
    PictureImportResult result;
    const bool namedBitmap =
        QFileInfo(path).suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0;
    // Opened once and only when it is a regular file: a FIFO would hold the window for good.
    QFile file(path);
    if (!kv3::openRegularFile(file, {}, &result.error)) {
        result.bitmap = namedBitmap;
        return result;
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format == "bmp" || format == "dib" || (format.isEmpty() && namedBitmap)) {
        result.bitmap = true;
        result.ok = importBitmap(file, picture, result.error);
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
