// The picture file as the editor loads it: any bytes load; byte i of the file decides byte i
// of the set (non-zero is lit), the rest keeps what it held; and the loaded set saves again as
// a file of exactly 23,234 bytes of 0x00 and 0xFF that says the same.
#include "FuzzTarget.h"
#include "ImageSet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace trvk;

namespace {

QTemporaryDir* scratch = nullptr;

// Neither all 0 nor all 1, so that every byte a load must keep or replace shows.
ImageSet patterned() {
    ImageSet set;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&set);
    for (qint64 i = 0; i < PictureFileSize; ++i)
        bytes[i] = std::uint8_t(i % 3 == 0 ? 1 : 0);
    return set;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    new QCoreApplication(*argc, *argv);
    scratch = new QTemporaryDir;
    FUZZ_CHECK(scratch->isValid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ImageSet before = patterned();
    QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&input);
    buffer.open(QIODevice::ReadOnly);
    ImageSet set = before;
    FUZZ_CHECK(loadPictureFile(buffer, set) == FileStatus::Ok);

    const auto* loaded = reinterpret_cast<const std::uint8_t*>(&set);
    const auto* kept = reinterpret_cast<const std::uint8_t*>(&before);
    for (qint64 i = 0; i < PictureFileSize; ++i) {
        const std::uint8_t expected = i < qint64(size) ? (data[i] != 0 ? 1 : 0) : kept[i];
        FUZZ_CHECK(loaded[i] == expected);
    }

    const QString path = scratch->filePath(QStringLiteral("resaved.pct"));
    FUZZ_CHECK(savePictureFile(path, set) == FileStatus::Ok);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    FUZZ_CHECK(written.size() == PictureFileSize);
    for (qint64 i = 0; i < PictureFileSize; ++i)
        FUZZ_CHECK(std::uint8_t(written[i]) == (loaded[i] != 0 ? 0xFF : 0x00));
    return 0;
}
