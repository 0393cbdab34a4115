#pragma once

#include "LedMap.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>

namespace trvk {

inline constexpr int SlotCount = 66;
inline constexpr int ImageBytes = LedCount;

// One picture of the matrix: byte LedMap[N] holds the state of led_N, 1 lit, 0 unlit.
using Image = std::array<std::uint8_t, ImageBytes>;

// The 66 pictures and the two display options, laid out byte for byte as the picture file
// (.pct) that the board takes: image of slot s at s * 352, then the two option bytes. In memory
// every byte is 0 or 1; only the file holds 0xFF.
struct ImageSet {
    std::array<Image, SlotCount> images{};
    std::uint8_t displayOption = 0;    // item of the display option box (ComboBox1)
    std::uint8_t zeroStreamOption = 0; // item of the zero-stream option box (ComboBox2)
};

inline constexpr qint64 PictureFileSize = 23234;
static_assert(sizeof(ImageSet) == PictureFileSize, "the block is the picture file");

enum class FileStatus {
    Ok,
    OpenFailed,  // nothing was read or written
    WriteFailed, // not written in full, or the name is a FIFO, socket or device; an existing
                 // file is left as it was
};

// Reads up to 23,234 bytes from the start of the file over the beginning of `set`: a shorter
// file leaves the rest of the block as it was, a longer one is read no further. Every non-zero
// byte then counts as 1. When the file cannot be read, `set` is left untouched.
FileStatus loadPictureFile(const QString& path, ImageSet& set);
// The same from a device open for reading.
FileStatus loadPictureFile(QIODevice& file, ImageSet& set);

// The bytes of the picture file for `set`: the block, each non-zero byte as 0xFF.
QByteArray pictureFileBytes(const ImageSet& set);

// Writes pictureFileBytes(set) beside the file and then puts it in the file's
// place, so that a failed write never leaves a cut-off file behind.
FileStatus savePictureFile(const QString& path, const ImageSet& set);

} // namespace trvk
