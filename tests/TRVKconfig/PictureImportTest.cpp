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

namespace {

// The cells of the 10 × 10 blocks that a 440 × 80 picture leaves white on black.
bool whiteCell(int column, int row) {
    return (column * 3 + row) % 7 == 0 || column == 43;
}

std::array<bool, LedCount> ledsWhere(const std::function<bool(int, int)>& lit) {
    std::array<bool, LedCount> leds{};
    for (int n = 0; n < LedCount; ++n)
        leds[std::size_t(n)] = lit(n / MatrixRows, n % MatrixRows);
    return leds;
}

} // namespace

// A 440 × 80 picture, black with white 10 × 10 blocks, fitted to the matrix: each block is
// one LED, the black ones lit; inverted, the white ones. Read from a file of each kind, the
// whole picture is kept for the fit, the exact copy of its corner as before.
TEST(FitToMatrix, EachBlockOfALargePictureDecidesOneLed) {
    const QImage blocks = filled(440, 80, Qt::black, [](int, int) { return false; });
    QImage picture = blocks;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 440; ++x)
            if (whiteCell(x / 10, y / 10))
                picture.setPixel(x, y, qRgb(255, 255, 255));
    const auto darkCells = ledsWhere([](int c, int r) { return !whiteCell(c, r); });
    const auto whiteCells = ledsWhere(whiteCell);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* format : {"BMP", "PNG"}) {
        const QString path = dir.filePath(QStringLiteral("blocks.") + QLatin1String(format));
        ASSERT_TRUE(picture.save(path, format)) << format;
        ImportedPicture read;
        ASSERT_TRUE(importPicture(path, read).ok) << format;
        ASSERT_EQ(read.whole.size(), QSize(440, 80)) << format;
        EXPECT_TRUE(largerThanMatrix(read.whole));
        // The exact copy still judges the corner pixel by pixel: the 44 × 8 pixels of the
        // top-left block row.
        EXPECT_EQ(read.lit, ledsWhere([](int c, int r) { return !whiteCell(c / 10, r / 10); }))
            << format;

        const QImage fitted = fittedToMatrix(read.whole);
        EXPECT_EQ(thresholded(fitted, {}).lit, darkCells) << format;
        EXPECT_EQ(thresholded(fitted, {128, true}).lit, whiteCells) << format;
        const QImage preview = thresholded(fitted, {}).preview;
        ASSERT_EQ(preview.size(), QSize(88, 16));
        EXPECT_EQ(preview.pixel(2 * 43, 0), qRgb(255, 255, 255)); // column 43 is white
        EXPECT_EQ(preview.pixel(2 * 1, 2 * 1), qRgb(0, 0, 0));
    }
    // The panel's image lights exactly those LEDs.
    const Image image = imageOf(darkCells);
    for (int n = 0; n < LedCount; ++n)
        ASSERT_EQ(image[LedMap[std::size_t(n)]] != 0, darkCells[std::size_t(n)]) << n;
}

// The aspect is kept and the picture centred; the margins stay unlit, inverted too.
TEST(FitToMatrix, APictureOfAnotherShapeIsCentredBetweenUnlitMargins) {
    struct Case {
        const char* name;
        QSize size;
        QRect onMatrix; // the LEDs the picture covers
    } cases[] = {
        {"twice as wide", QSize(880, 80), QRect(0, 2, 44, 4)},
        {"tall", QSize(100, 400), QRect(21, 0, 2, 8)},
        {"narrow but high", QSize(20, 16), QRect(17, 0, 10, 8)},
        {"one line", QSize(5000, 1), QRect(0, 3, 44, 1)},
    };
    for (const Case& c : cases) {
        const QImage black = filled(c.size.width(), c.size.height(), Qt::black,
                                    [](int, int) { return false; });
        const QImage fitted = fittedToMatrix(black);
        const auto inside = ledsWhere([&](int x, int y) { return c.onMatrix.contains(x, y); });
        EXPECT_EQ(thresholded(fitted, {}).lit, inside) << c.name;
        const std::array<bool, LedCount> none{};
        EXPECT_EQ(thresholded(fitted, {128, true}).lit, none) << c.name;
    }
}

// A pixel lights when it is darker than the threshold, not when it is as bright; a transparent
// pixel counts as white; the mean of a block decides.
TEST(FitToMatrix, TheThresholdIsStrictAndTransparencyIsWhite) {
    const QImage grey = filled(88, 16, QColor(100, 100, 100), [](int, int) { return false; });
    const auto all = ledsWhere([](int, int) { return true; });
    const std::array<bool, LedCount> none{};
    QImage transparent(88, 16, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent); // black, wholly transparent
    struct Case {
        const char* name;
        QImage picture;
        FitSettings settings;
        std::array<bool, LedCount> lit;
    } cases[] = {
        {"as bright as the threshold", grey, {100, false}, none},
        {"one darker", grey, {101, false}, all},
        {"as bright, inverted", grey, {100, true}, all},
        {"threshold 0", filled(88, 16, Qt::black, [](int, int) { return true; }), {0, false}, none},
        {"white at 255", filled(88, 16, Qt::white, [](int, int) { return false; }), {255, false},
         none},
        {"transparent black", transparent, {128, false}, none},
        // Half of each 2 × 2 block black: a mean of 128 (rounded), not darker than 128.
        {"half black", filled(88, 16, Qt::white, [](int x, int) { return x % 2 == 0; }),
         {128, false}, none},
        {"half black, 129", filled(88, 16, Qt::white, [](int x, int) { return x % 2 == 0; }),
         {129, false}, all},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thresholded(fittedToMatrix(c.picture), c.settings).lit, c.lit) << c.name;
}
