#include "BitmapImport.h"
#include "BmpFiles.h"
#include "SpecialFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace trvk;
using namespace trvktest;

namespace {

// Black on a diagonal and in every third cell of a checker, so that rows, columns and their
// order all show; it reads differently when mirrored or turned.
bool pattern(int x, int y) {
    return x == y || (x + 2 * y) % 3 == 0;
}

// led_N lit exactly where `expectLit` says, for each N.
void expectLeds(const std::array<bool, LedCount>& lit,
                const std::function<bool(int, int)>& expectLit, const std::string& what) {
    for (int n = 0; n < LedCount; ++n)
        EXPECT_EQ(lit[std::size_t(n)], expectLit(n / 8, n % 8))
            << what << ": led_" << n << " (column " << n / 8 << ", row " << n % 8 << ")";
}

} // namespace

TEST(BitmapImport, EveryBitmapVariantLightsTheBlackPixels) {
    struct Case {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"1 bit", encodeBmp(44, 8, 1, BmpRgb, pattern)},
        {"4 bits", encodeBmp(44, 8, 4, BmpRgb, pattern)},
        {"4 bits RLE", encodeBmp(44, 8, 4, BmpRle4, pattern)},
        {"8 bits", encodeBmp(44, 8, 8, BmpRgb, pattern)},
        {"8 bits RLE", encodeBmp(44, 8, 8, BmpRle8, pattern)},
        {"16 bits", encodeBmp(44, 8, 16, BmpRgb, pattern)},
        {"24 bits", encodeBmp(44, 8, 24, BmpRgb, pattern)},
        {"24 bits top-down", encodeBmp(44, 8, 24, BmpRgb, pattern, true)},
        {"32 bits", encodeBmp(44, 8, 32, BmpRgb, pattern)},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".bmp"));
        ASSERT_TRUE(writeFile(path, c.file));
        ImportedPicture picture;
        QString error;
        ASSERT_TRUE(importBitmap(path, picture, error)) << c.name << ": " << error.toStdString();
        expectLeds(picture.lit, pattern, c.name);
    }
}

TEST(BitmapImport, OnlyPureBlackInTheTopLeftCornerLights) {
    const QColor white(255, 255, 255);
    struct Case {
        const char* name;
        QImage image;
        std::function<bool(int, int)> lit;
    } cases[] = {
        {"44 x 8", filled(44, 8, white, pattern), pattern},
        {"all black", filled(44, 8, Qt::black, [](int, int) { return false; }),
         [](int, int) { return true; }},
        {"white on black", filled(44, 8, white, [](int x, int y) { return !pattern(x, y); }),
         [](int x, int y) { return !pattern(x, y); }},
        {"20 x 4 all black", filled(20, 4, white, [](int, int) { return true; }),
         [](int x, int y) { return x < 20 && y < 4; }},
        {"88 x 16, black outside the corner",
         filled(88, 16, white, [](int x, int y) { return x >= 44 || y >= 8 || pattern(x, y); }),
         pattern},
        {"near black",
         filled(44, 8, QColor(1, 1, 1), [](int x, int y) { return x == 5 && y == 3; }),
         [](int x, int y) { return x == 5 && y == 3; }},
        {"1 x 1 black", filled(1, 1, white, [](int, int) { return true; }),
         [](int x, int y) { return x == 0 && y == 0; }},
        {"monochrome", filled(44, 8, white, pattern).convertToFormat(QImage::Format_Mono), pattern},
        {"256 colours",
         filled(44, 8, QColor(0, 0, 1), pattern).convertToFormat(QImage::Format_Indexed8), pattern},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".bmp"));
        ASSERT_TRUE(c.image.save(path, "BMP")) << c.name;
        ImportedPicture picture;
        QString error;
        ASSERT_TRUE(importBitmap(path, picture, error)) << c.name << ": " << error.toStdString();
        expectLeds(picture.lit, c.lit, c.name);
    }
}

TEST(BitmapImport, PreviewDoublesTheCornerPixels) {
    struct Case {
        const char* name;
        QImage image;
    } cases[] = {
        {"88 x 16",
         filled(88, 16, Qt::white, [](int x, int y) { return x >= 44 || pattern(x, y); })},
        {"20 x 4", filled(20, 4, Qt::white, pattern)},
    };
    for (const Case& c : cases) {
        const QImage preview = previewOf(c.image);
        ASSERT_EQ(preview.size(), QSize(88, 16)) << c.name;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 88; ++x) {
                const QPoint source(x / 2, y / 2);
                // Outside a smaller picture the box shows its own background.
                const QRgb expected =
                    c.image.valid(source) ? c.image.pixel(source) : qRgba(0, 0, 0, 0);
                ASSERT_EQ(preview.pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(BitmapImport, FilesThatAreNoBitmapAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage png = filled(44, 8, Qt::white, pattern);
    ASSERT_TRUE(png.save(dir.filePath(QStringLiteral("picture.bmp")), "PNG"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("text.bmp")), "not a picture\n"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("empty.bmp")), QByteArray()));
    // Names that are no regular file are refused before any open: a FIFO would block for good.
    const kv3test::Fifo fifo(dir.filePath(QStringLiteral("fifo.bmp")));
    const kv3test::SocketFile socket(dir.filePath(QStringLiteral("socket.bmp")));
    ASSERT_TRUE(fifo.ok() && socket.ok());
    ASSERT_TRUE(QFile::link(kv3test::deviceNode(), dir.filePath(QStringLiteral("device.bmp"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));
    const char* names[] = {"picture.bmp", "text.bmp",   "empty.bmp",  "missing.bmp",
                           "fifo.bmp",    "socket.bmp", "device.bmp", "folder.bmp"};
    for (const char* name : names) {
        ImportedPicture picture;
        picture.lit.fill(true);
        QString error;
        EXPECT_FALSE(importBitmap(dir.filePath(QString::fromUtf8(name)), picture, error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_TRUE(std::all_of(picture.lit.begin(), picture.lit.end(), [](bool b) { return b; }))
            << name;
        EXPECT_TRUE(picture.preview.isNull()) << name;
    }
    EXPECT_FALSE(fifo.opened());
}

// A compressed file may skip pixels (a jump, an early end of a line or of the picture), and a
// palette index may lie past the palette's end: such a pixel has no colour, so it is not black
// and its LED is unlit, whatever the memory under it held. Every palette entry but the white
// one is black here, so that any stray index would light its LED.
TEST(BitmapImport, PixelsTheFileGivesNoColourAreUnlit) {
    auto header = [](int bitsPerPixel, quint32 compression, int colours) {
        BmpHeader h;
        h.width = 44;
        h.height = 8;
        h.bitsPerPixel = quint16(bitsPerPixel);
        h.compression = compression;
        h.palette.assign(std::size_t(colours), 0x000000);
        h.palette[1] = 0xFFFFFF;
        h.colorsUsed = quint32(colours);
        return h;
    };
    // Rows are stored bottom-up: the first row of the data is row 7 of the picture.
    QByteArray indices;
    for (int stored = 0; stored < 8; ++stored)
        indices += QByteArray(44, char(stored == 0 ? 0 : 1)); // row 7 black, the rest white
    indices[0] = char(200);                                   // column 0 of row 7
    struct Case {
        const char* name;
        QByteArray file;
        Pattern given; // the pixels the file gives a colour
        Pattern lit;
    } cases[] = {
        // Three black, then the end of the picture.
        {"8-bit runs, early end", bmpFile(header(8, BmpRle8, 256), QByteArray::fromHex("03000001")),
         [](int x, int y) { return y == 7 && x < 3; },
         [](int x, int y) { return y == 7 && x < 3; }},
        // Two black, a jump 10 to the right, two black, the end of the picture.
        {"8-bit runs, jump",
         bmpFile(header(8, BmpRle8, 256), QByteArray::fromHex("0200"
                                                              "00020a00"
                                                              "0200"
                                                              "0001")),
         [](int x, int y) { return y == 7 && (x < 2 || (x >= 12 && x < 14)); },
         [](int x, int y) { return y == 7 && (x < 2 || (x >= 12 && x < 14)); }},
        // Four black, the end of the line; the next row white in full, the end of the picture.
        {"4-bit runs, early end of line",
         bmpFile(header(4, BmpRle4, 16), QByteArray::fromHex("0400"
                                                             "0000"
                                                             "2c11"
                                                             "0001")),
         [](int x, int y) { return (y == 7 && x < 4) || y == 6; },
         [](int x, int y) { return y == 7 && x < 4; }},
        {"8-bit, index past the palette", bmpFile(header(8, BmpRgb, 2), indices),
         [](int x, int y) { return x != 0 || y != 7; },
         [](int x, int y) { return y == 7 && x != 0; }},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".bmp"));
        ASSERT_TRUE(writeFile(path, c.file));
        ImportedPicture picture;
        QString error;
        ASSERT_TRUE(importBitmap(path, picture, error)) << c.name << ": " << error.toStdString();
        expectLeds(picture.lit, c.lit, c.name);
        // The preview shows the colours given and leaves the rest to the box's background.
        for (int n = 0; n < LedCount; ++n) {
            const int x = n / 8, y = n % 8;
            const QRgb expected = !c.given(x, y) ? qRgba(0, 0, 0, 0)
                                  : c.lit(x, y)  ? qRgb(0, 0, 0)
                                                 : qRgb(255, 255, 255);
            EXPECT_EQ(picture.preview.pixel(2 * x + 1, 2 * y + 1), expected)
                << c.name << ": preview of column " << x << ", row " << y;
        }
    }
}

// Indices past a short palette: the preview is built from the pixels the import judged, so
// nothing reads past the colour table (the sanitizer build checks the reads), and every pixel
// without a colour shows the box's background in the preview and lights no LED.
TEST(BitmapImport, PreviewOfIndicesPastAShortPaletteReadsNoColourTable) {
    BmpHeader h;
    h.width = 44;
    h.height = 8;
    h.bitsPerPixel = 8;
    h.palette = {0x000000};
    h.colorsUsed = 1;
    const QByteArray file = bmpFile(h, QByteArray(44 * 8, char(0xFF)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("short palette.bmp"));
    ASSERT_TRUE(writeFile(path, file));

    ImportedPicture picture;
    QString error;
    ASSERT_TRUE(importBitmap(path, picture, error)) << error.toStdString();
    expectLeds(
        picture.lit, [](int, int) { return false; }, "short palette");

    QImage indexed(44, 8, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0)});
    indexed.fill(0xFF);
    const QImage fromMemory = previewOf(indexed);
    for (const QImage& preview : {picture.preview, fromMemory}) {
        ASSERT_EQ(preview.size(), QSize(88, 16));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 88; ++x)
                ASSERT_EQ(preview.pixel(x, y), qRgba(0, 0, 0, 0)) << "at " << x << "," << y;
    }
}

// Damaged and hostile files: each is refused (or, where the reader copes, read within the
// picture's bounds), and none brings the program down; the sanitizer build checks the reads.
TEST(BitmapImport, DamagedBitmapsAreRefusedSafely) {
    const QByteArray good = encodeBmp(44, 8, 24, BmpRgb, pattern);
    auto withHeader = [&](int offset, quint32 value, int bytes) {
        QByteArray file = good;
        for (int i = 0; i < bytes; ++i)
            file[offset + i] = char((value >> (8 * i)) & 0xFF);
        return file;
    };
    BmpHeader huge;
    huge.width = 1 << 20;
    huge.height = 1 << 20;
    BmpHeader overflow;
    overflow.width = 0x7FFFFFFF;
    overflow.height = -0x7FFFFFFF;
    BmpHeader paletteFlood;
    paletteFlood.width = 44;
    paletteFlood.height = 8;
    paletteFlood.bitsPerPixel = 8;
    paletteFlood.colorsUsed = 0xFFFFFFFF;
    BmpHeader rleRunaway;
    rleRunaway.width = 44;
    rleRunaway.height = 8;
    rleRunaway.bitsPerPixel = 8;
    rleRunaway.compression = BmpRle8;
    rleRunaway.palette = {0xFFFFFF, 0x000000};
    rleRunaway.colorsUsed = 2;
    // Runs past the row's end, a delta jump far outside the picture, an absolute run longer
    // than the data, and no end marker.
    const QByteArray runaway = QByteArray::fromHex("ff01ff01"
                                                   "0002ffff"
                                                   "00ff0102");
    struct Case {
        const char* name;
        QByteArray file;
        bool readable; // the reader may take it, within bounds
    } cases[] = {
        {"2 bytes", good.left(2), false},
        {"file header only", good.left(14), false},
        {"half an info header", good.left(34), false},
        {"headers only", good.left(54), false},
        {"half the pixels", good.left(54 + 44 * 3 * 4), false},
        {"all but one byte", good.left(good.size() - 1), false},
        {"pixels offset past the end", withHeader(10, 0x10000000, 4), false},
        {"0 bits per pixel", withHeader(28, 0, 2), false},
        {"7 bits per pixel", withHeader(28, 7, 2), false},
        {"unknown compression", withHeader(30, 99, 4), false},
        {"width 0", withHeader(18, 0, 4), false},
        {"height 0", withHeader(22, 0, 4), false},
        {"negative width", withHeader(18, quint32(-44), 4), false},
        {"info header size 0", withHeader(14, 0, 4), false},
        {"info header size huge", withHeader(14, 0xFFFFFF00, 4), false},
        {"a million by a million without pixels", bmpFile(huge, QByteArray(64, '\0')), false},
        {"overflowing size", bmpFile(overflow, QByteArray(64, '\0')), false},
        {"palette of 4 billion colours", bmpFile(paletteFlood, QByteArray(64, '\0')), false},
        {"runaway RLE", bmpFile(rleRunaway, runaway), true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("damaged.bmp"));
        ASSERT_TRUE(writeFile(path, c.file)) << c.name;
        ImportedPicture picture;
        QString error;
        const bool read = importBitmap(path, picture, error);
        if (!c.readable) {
            EXPECT_FALSE(read) << c.name;
            EXPECT_FALSE(error.isEmpty()) << c.name;
        } else if (read) {
            EXPECT_EQ(picture.preview.size(), QSize(88, 16)) << c.name;
        }
    }
}
