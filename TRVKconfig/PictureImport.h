#pragma once

#include "BitmapImport.h"
#include "ImageSet.h"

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

// Whether `picture` is larger than the matrix in either direction: then it may also be fitted.
bool largerThanMatrix(const QImage& picture);

// "Вписать в матрицу": a picture brought onto the matrix whole instead of by its corner.
struct FitSettings {
    int threshold = 128; // 0 … 255: an LED is lit where its pixel is darker than this
    bool invert = false; // lit where the pixel is at least as bright instead
};

// The picture scaled to fit 44 × 8 with its aspect kept, centred: a grey picture of 44 × 8
// whose each pixel is the mean brightness of the pixels of the picture it covers (a
// transparent pixel, or one without a colour, counts as white); the margins around it are
// transparent. Done once for a picture, whatever the threshold.
QImage fittedToMatrix(const QImage& picture);
// The LEDs a fitted picture lights at `settings`, and its preview (each pixel doubled). The
// margins stay unlit, inverted or not.
ImportedPicture thresholded(const QImage& fitted, const FitSettings& settings);

// The panel's image that lights the LEDs of `lit` (indexed by N of led_N).
Image imageOf(const std::array<bool, LedCount>& lit);

} // namespace trvk
