/*
 * Builds complete BMP files in memory. encodeBmp turns a black-or-white function of x and y into
 * pixel rows of the requested depth or run-length form, then hands them to bmpFile, which puts the
 * headers and the palette in front. bmpFile copies the header fields as given and does not compare
 * them with the pixels, so a hand-filled BmpHeader yields a file whose fields contradict its data.
 */
#pragma once

// Windows bitmap files written byte by byte, so that the tests cover variants that Qt itself
// never writes (RLE, 4 and 16 bits per pixel, top-down rows) and damaged headers.

#include <QByteArray>
#include <QtEndian>
#include <functional>
#include <vector>

namespace trvktest {

enum BmpCompression : quint32 { BmpRgb = 0, BmpRle8 = 1, BmpRle4 = 2 };

struct BmpHeader {
    qint32 width = 0;
    qint32 height = 0; // negative: rows stored top-down
    quint16 bitsPerPixel = 24;
    quint32 compression = BmpRgb;
    quint32 colorsUsed = 0;
    std::vector<quint32> palette; // 0x00RRGGBB
};

// Appends the low `bytes` bytes of the value, lowest first, whatever the host's byte order: 0x7FFF
// with 2 gives FF 7F. `bytes` must be at most 4, because shifting a quint32 by 32 is undefined.
inline void putLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// File header, 40-byte info header, palette, then `pixels` as given.
inline QByteArray bmpFile(const BmpHeader& h, const QByteArray& pixels) {
    QByteArray info;
    putLe(info, 40, 4);
    putLe(info, quint32(h.width), 4);
    // The cast keeps the two's complement bits, so a top-down height of -8 is stored as F8 FF FF
    // FF.
    putLe(info, quint32(h.height), 4);
    putLe(info, 1, 2);
    putLe(info, h.bitsPerPixel, 2);
    putLe(info, h.compression, 4);
    putLe(info, quint32(pixels.size()), 4);
    putLe(info, 2835, 4);
    putLe(info, 2835, 4);
    putLe(info, h.colorsUsed, 4);
    putLe(info, 0, 4);
    for (const quint32 c : h.palette)
        putLe(info, c, 4);
    QByteArray file("BM");
    // 14 is "BM" plus the three 4-byte fields below. With a palette of two colours the pixels
    // start at 14 + 40 + 8 = 62.
    const quint32 offset = 14 + quint32(info.size());
    putLe(file, offset + quint32(pixels.size()), 4);
    putLe(file, 0, 4);
    putLe(file, offset, 4);
    return file + info + pixels;
}

using Pattern = std::function<bool(int x, int y)>; // true: black

// A width x 8 picture of `black` in each encoding; index 0 of the palettes is white, 1 black.
inline QByteArray encodeBmp(int width, int height, int bitsPerPixel, quint32 compression,
                            const Pattern& black, bool topDown = false) {
    BmpHeader h;
    h.width = width;
    h.height = topDown ? -height : height;
    h.bitsPerPixel = quint16(bitsPerPixel);
    h.compression = compression;
    if (bitsPerPixel <= 8) {
        h.palette = {0xFFFFFF, 0x000000};
        h.colorsUsed = 2;
    }
    QByteArray pixels;
    for (int i = 0; i < height; ++i) {
        // Rows are stored bottom-up unless topDown is set: at height 8 the first row written is y
        // = 7.
        const int y = topDown ? i : height - 1 - i;
        QByteArray row;
        if (compression == BmpRle8 || compression == BmpRle4) {
            for (int x = 0; x < width;) {
                const int index = black(x, y) ? 1 : 0;
                int run = 1;
                // The run length is stored in one byte, so 300 equal pixels become a run of 255
                // and a run of 45.
                while (x + run < width && run < 255 && (black(x + run, y) ? 1 : 0) == index)
                    ++run;
                row.append(char(run));
                // An RLE4 run alternates between the two halves of its byte, so both carry the
                // same index: black gives 0x11.
                row.append(char(compression == BmpRle8 ? index : index << 4 | index));
                x += run;
            }
            row.append('\0').append('\0'); // end of line
            pixels += row;
            continue;
        }
        quint32 bits = 0;
        int bitCount = 0;
        for (int x = 0; x < width; ++x) {
            const bool b = black(x, y);
            switch (bitsPerPixel) {
            case 1:
            case 4:
            case 8:
                // 1, 4 and 8 all divide 8, so bitCount meets 8 exactly and no pixel straddles two
                // bytes.
                bits = bits << bitsPerPixel | (b ? 1u : 0u);
                bitCount += bitsPerPixel;
                if (bitCount == 8) {
                    row.append(char(bits));
                    bits = 0;
                    bitCount = 0;
                }
                break;
            case 16:
                putLe(row, b ? 0x0000 : 0x7FFF, 2);
                break;
            case 24:
                putLe(row, b ? 0x000000 : 0xFFFFFF, 3);
                break;
            case 32:
                putLe(row, b ? 0x00000000 : 0x00FFFFFF, 4);
                break;
            }
        }
        // Pixels fill a byte from its high bits. At width 44 and 1 bit, 4 bits remain after five
        // bytes and move up by 4; the six bytes are then padded to 8.
        if (bitCount > 0)
            row.append(char(bits << (8 - bitCount)));
        while (row.size() % 4 != 0)
            row.append('\0');
        pixels += row;
    }
    if (compression == BmpRle8 || compression == BmpRle4)
        pixels.append('\0').append('\1'); // end of bitmap
    return bmpFile(h, pixels);
}

} // namespace trvktest
