/*
 * Reads and writes the picture file as one flat run of bytes laid over ImageSet. Loading gathers
 * the bytes in a buffer, copies them over the set and reduces them to 0 or 1. Saving expands them
 * to 0x00 or 0xFF and writes through QSaveFile, which replaces the target only on commit.
 */
#include "ImageSet.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace trvk {

namespace {

// The set can be treated as raw bytes because its members are all made of single bytes; the size
// assertion in the header rules out padding.
std::uint8_t* bytesOf(ImageSet& set) {
    return reinterpret_cast<std::uint8_t*>(&set);
}

const std::uint8_t* bytesOf(const ImageSet& set) {
    return reinterpret_cast<const std::uint8_t*>(&set);
}

void normalise(ImageSet& set) {
    std::uint8_t* bytes = bytesOf(set);
    std::transform(bytes, bytes + PictureFileSize, bytes,
                   [](std::uint8_t b) { return std::uint8_t(b != 0 ? 1 : 0); });
}

} // namespace

FileStatus loadPictureFile(const QString& path, ImageSet& set) {
    QFile file(path);
    if (!kv3::openRegularFile(file))
        return FileStatus::OpenFailed;
    return loadPictureFile(file, set);
}

FileStatus loadPictureFile(QIODevice& file, ImageSet& set) {
    std::array<char, PictureFileSize> buffer;
    qint64 total = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the block is full or 0
    // ends it. Nothing reaches `set` before the loop is over, so an error midway leaves it
    // untouched.
    while (total < PictureFileSize) {
        const qint64 n = file.read(buffer.data() + total, PictureFileSize - total);
        if (n < 0)
            return FileStatus::OpenFailed;
        if (n == 0)
            break;
        total += n;
    }
    std::copy_n(buffer.data(), total, reinterpret_cast<char*>(bytesOf(set)));
    normalise(set);
    return FileStatus::Ok;
}

QByteArray pictureFileBytes(const ImageSet& set) {
    // May start uninitialised, as the transform below writes each of its bytes.
    QByteArray out(PictureFileSize, Qt::Uninitialized);
    const std::uint8_t* bytes = bytesOf(set);
    std::transform(bytes, bytes + PictureFileSize, out.begin(),
                   [](std::uint8_t b) { return char(b != 0 ? 0xFF : 0x00); });
    return out;
}

FileStatus savePictureFile(const QString& path, const ImageSet& set) {
    // A FIFO, socket or device of that name would be replaced by the new file: it is left
    // alone.
    if (kv3::isSpecialFile(path))
        return FileStatus::WriteFailed;
    QSaveFile file(path);
    // A folder of that name would only be found when the new file takes its place.
    if (path.isEmpty() || QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return FileStatus::OpenFailed;
    if (file.write(pictureFileBytes(set)) != PictureFileSize) {
        file.cancelWriting();
        return FileStatus::WriteFailed;
    }
    return file.commit() ? FileStatus::Ok : FileStatus::WriteFailed;
}

} // namespace trvk
