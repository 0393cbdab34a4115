#pragma once

#include "BitmapImport.h"

#include <QString>

namespace trvk {

struct PictureImportResult {
    bool ok = false;
    bool bitmap = false; // read (or refused) as a Windows bitmap
    QString error;       // the reason, when not ok
};

// Reads any picture Qt reads (PNG, GIF, JPEG, BMP …), told apart by its content. Bitmaps go
// through importBitmap(); the others follow the same rule: led_N is lit exactly when the pixel
// at column N / 8, row N % 8 of the picture as displayed is pure black and opaque, and a pixel
// outside the picture is not black. An animated picture gives its first frame.
PictureImportResult importPicture(const QString& path, ImportedPicture& picture);

} // namespace trvk
