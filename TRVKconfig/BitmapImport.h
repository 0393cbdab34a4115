#pragma once

#include "LedMap.h"

#include <QIODevice>
#include <QImage>
#include <QString>
#include <array>

namespace trvk {

// A picture read for the panel: which LEDs it lights and the small preview of its corner.
struct ImportedPicture {
    std::array<bool, LedCount> lit{}; // indexed by N of led_N
    QImage preview;                   // 88 x 16: the top-left 44 x 8 pixels, each doubled
    // The whole picture as read, so that a larger one can be fitted to the matrix instead.
    // In a larger picture, pixels a compressed bitmap skips hold all bits set.
    QImage whole;
};

// Reads a Windows bitmap (.bmp: 1, 4, 8, 16, 24 or 32 bits per pixel, RLE or not). led_N is lit
// exactly when the pixel at column N / 8, row N % 8 from the top-left corner is pure black; a
// pixel without a colour (outside a smaller picture, skipped by a compressed file, or an index
// past the palette's end) is not black. The picture is neither scaled nor cropped.
// Anything the bitmap reader refuses gives false and the reader's reason in `error`.
// A name that is not a regular file (a FIFO, device, socket or folder) is refused unopened.
bool importBitmap(const QString& path, ImportedPicture& picture, QString& error);
// The same on a device open for reading, from its start (it is read more than once).
bool importBitmap(QIODevice& file, ImportedPicture& picture, QString& error);

// The rules above on a picture already in memory.
std::array<bool, LedCount> litLeds(const QImage& image);
QImage previewOf(const QImage& image);
// The preview of the pixels judged to have a colour (entry N for the pixel of led_N); the
// others are transparent, so the box shows its background there.
QImage previewOf(const QImage& image, const std::array<bool, LedCount>& coloured);

} // namespace trvk
