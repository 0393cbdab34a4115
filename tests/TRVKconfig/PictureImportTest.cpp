// Pictures of any format Qt reads onto the matrix, and what a broken one says.
#include "PictureImport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

using namespace trvk;
using namespace trvktest;

namespace {

bool mixedPattern(int x, int y) {
    return x == y || (x + 2 * y) % 5 == 0;
}

// A GIF of `black` on white (Qt reads GIF but does not write it). Each pixel goes out as its
// own 8-bit code, with a clear code before the table could outgrow 8 bits.
QByteArray gifFile(int width, int height, const std::function<bool(int, int)>& black) {
    QByteArray gif("GIF89a");
    const auto u16 = [&gif](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    u16(width);
    u16(height);
    gif.append(char(0x80)).append('\0').append('\0'); // a table of two colours
    gif.append("\xFF\xFF\xFF\x00\x00\x00", 6);        // 0 white, 1 black
    gif.append(',');
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    gif.append('\0');
    constexpr char MinimumCodeSize = 7, Clear = char(0x80), End = char(0x81);
    gif.append(MinimumCodeSize);
    QByteArray codes;
    for (int i = 0; i < width * height; ++i) {
        if (i % 100 == 0)
            codes.append(Clear);
        codes.append(black(i % width, i / width) ? '\1' : '\0');
    }
    codes.append(End);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

} // namespace

TEST(PictureImport, ReadsEveryFormatByItsContent) {
    QImage withAlpha = filled(44, 8, Qt::white, mixedPattern).convertToFormat(QImage::Format_ARGB32);
    withAlpha.setPixel(0, 0, qRgba(0, 0, 0, 0));   // transparent black: not black
    withAlpha.setPixel(1, 1, qRgba(0, 0, 0, 128)); // half transparent: not black
    struct Case {
        const char* name;
        QImage image;
        const char* format;
        std::function<bool(int, int)> lit;
    } cases[] = {
        {"picture.png", filled(44, 8, Qt::white, mixedPattern), "PNG", mixedPattern},
        {"picture.gif", QImage(), "GIF", mixedPattern}, // written by gifFile()
        {"small.png", filled(10, 3, Qt::white, [](int, int) { return true; }), "PNG",
         [](int x, int y) { return x < 10 && y < 3; }},
        {"alpha.png", withAlpha, "PNG",
         [](int x, int y) { return mixedPattern(x, y) && !(x == 0 && y == 0) && !(x == 1 && y == 1); }},
        // Lossy, but a picture of one colour decodes to exactly that colour.
        {"black.jpg", filled(44, 8, Qt::black, [](int, int) { return false; }), "JPEG",
         [](int, int) { return true; }},
        {"png named.bmp", filled(44, 8, Qt::white, mixedPattern), "PNG", mixedPattern},
        {"bitmap.bmp", filled(44, 8, Qt::white, mixedPattern), "BMP", mixedPattern},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        if (c.image.isNull()) {
            ASSERT_TRUE(writeFile(path, gifFile(44, 8, c.lit))) << c.name;
        } else {
            ASSERT_TRUE(c.image.save(path, c.format)) << c.name;
        }
        ImportedPicture picture;
        const PictureImportResult result = importPicture(path, picture);
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.bitmap, QByteArray(c.format) == "BMP") << c.name;
        for (int n = 0; n < LedCount; ++n)
            ASSERT_EQ(picture.lit[std::size_t(n)], c.lit(n / 8, n % 8)) << c.name << ": led_" << n;
        EXPECT_EQ(picture.preview.size(), QSize(88, 16)) << c.name;
    }
}

TEST(PictureImport, ABrokenPictureSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        filled(44, 8, Qt::white, mixedPattern).save(&buffer, "PNG");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    struct Case {
        const char* name;
        QByteArray bytes; // empty: not written
        bool bitmap;
    } cases[] = {
        {"cut.png", png.left(png.size() / 2), false},
        {"text.png", "not a picture at all\n", false},
        {"text.bmp", "not a picture at all\n", true},
        {"missing.gif", {}, false},
        {"folder.png", {}, false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        if (!c.bytes.isEmpty()) {
            ASSERT_TRUE(writeFile(path, c.bytes));
        }
        ImportedPicture picture;
        const PictureImportResult result = importPicture(path, picture);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.bitmap, c.bitmap) << c.name;
        EXPECT_FALSE(result.error.isEmpty()) << c.name;
    }
}
