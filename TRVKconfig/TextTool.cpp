/*
 * Turns a line of text into matrix columns and lays them on an image. drawText() gets a strip
 * either from the pixel font's glyphs or by drawing an installed font into a small bitmap and
 * keeping its dark pixels; placeText() then aligns, cuts and merges that strip. For an installed
 * font the size and baseline are measured on a fixed reference string, not on the text itself, so
 * letters keep their size and height while the user types.
 */
#include "TextTool.h"

#include "ImageEdits.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

namespace trvk {

namespace {

// Capitals with accents and breves, and the letters that reach lowest, of both alphabets.
const QString SizeReference = QStringLiteral("ÅÉЁЙQgjpqyДЩЦрущ"); // not a text

// Rows of `image` with any dark pixel, as first and last; first > last when there is none.
std::pair<int, int> inkedRows(const QImage& image) {
    int first = image.height(), last = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading pixels as QRgb depends on the 32-bit format drawn() creates.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 128) {
                first = std::min(first, y);
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Without antialiasing and with full hinting, strokes fall on whole pixels, so the cut at grey 128
// loses little of them. A size in pixels does not vary with the screen's resolution.
QFont crispFont(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The text drawn black on white with its baseline at `baseline`.
QImage drawn(const QString& text, const QFont& font, int height, int baseline) {
    const QFontMetrics metrics(font);
    // One pixel size of margin on each side leaves room for glyphs that reach beyond their
    // advance; an advance of 30 at size 10 gives 50 columns.
    QImage image(std::max(1, metrics.horizontalAdvance(text) + 2 * font.pixelSize()), height,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(font.pixelSize(), baseline, text);
    return image;
}

struct Fit {
    int pixelSize;
    int baseline; // in the 8 rows
};

// Tries 24 down to 5, so the first size that fits is the largest. The baseline is then moved so
// that the top inked row becomes row 0: at size 10 the baseline is 30, and ink in rows 23 to 30
// takes 8 rows and gives baseline 7.
Fit measuredFit(const QString& family) {
    constexpr int Largest = 24, Smallest = 4;
    for (int size = Largest; size > Smallest; --size) {
        const QFont font = crispFont(family, size);
        const int baseline = 3 * size;
        const auto [first, last] = inkedRows(drawn(SizeReference, font, 4 * size, baseline));
        if (last - first + 1 <= pixelfont::Rows)
            return {size, baseline - first};
    }
    // Size 4 is taken unmeasured when nothing larger fits.
    return {Smallest, Smallest};
}

// Measuring draws the reference at up to 20 sizes; the text dialog asks on every key.
Fit fitFor(const QString& family) {
    static QHash<QString, Fit> fits;
    const auto known = fits.constFind(family);
    if (known != fits.constEnd())
        return *known;
    return *fits.insert(family, measuredFit(family));
}

} // namespace

TextStrip pixelFontStrip(const QString& text) {
    TextStrip strip;
    bool first = true;
    // UCS-4 gives one code per character, even for those UTF-16 stores as a surrogate pair.
    // Spacing goes before each glyph but the first, so the strip ends without added blanks.
    for (const char32_t code : text.toUcs4()) {
        if (!first)
            strip.columns.insert(strip.columns.end(), pixelfont::Spacing, 0);
        const std::vector<pixelfont::Column> glyph = pixelfont::glyph(code);
        strip.columns.insert(strip.columns.end(), glyph.begin(), glyph.end());
        first = false;
    }
    return strip;
}

int installedFontPixelSize(const QString& family) {
    return fitFor(family).pixelSize;
}

TextStrip installedFontStrip(const QString& text, const QString& family) {
    const Fit fit = fitFor(family);
    // The bitmap is only as high as the matrix, so ink beyond it is cut off and each y has its bit
    // in a column.
    const QImage image =
        drawn(text, crispFont(family, fit.pixelSize), pixelfont::Rows, fit.baseline);
    TextStrip strip;
    strip.columns.resize(std::size_t(image.width()), 0);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 128)
                strip.columns[std::size_t(x)] |= pixelfont::Column(1u << y);
    }
    // Drops the margins drawn() added, which would otherwise shift the alignment; blanks between
    // letters stay. Columns 0, 0, 5, 0, 3, 0 become 5, 0, 3. With no ink, begin passes end and the
    // strip is empty.
    const auto inked = [](pixelfont::Column c) { return c != 0; };
    const auto begin = std::find_if(strip.columns.begin(), strip.columns.end(), inked);
    const auto end = std::find_if(strip.columns.rbegin(), strip.columns.rend(), inked).base();
    if (begin >= end)
        return {};
    return {std::vector<pixelfont::Column>(begin, end)};
}

PlacedText placeText(const TextStrip& strip, TextAlignment alignment, const Image* base) {
    PlacedText placed;
    placed.image = base ? *base : Image{};
    // Negative when the strip is too wide; left then goes negative too for Centre and Right, which
    // skips the strip's first columns.
    const int spare = MatrixColumns - strip.width();
    placed.textWidth = strip.width();
    placed.clipped = spare < 0;
    int left = 0; // matrix column of the strip's first column
    switch (alignment) {
    case TextAlignment::Left:
        left = 0;
        break;
    case TextAlignment::Centre:
        // Division truncates towards zero, so an odd negative spare is taken one lower to round
        // down: width 49 gives spare -5 and left -3, hiding 3 columns on the left and 2 on the
        // right.
        left = spare / 2 - (spare < 0 && spare % 2 != 0 ? 1 : 0);
        break;
    case TextAlignment::Right:
        left = spare;
        break;
    }
    for (int column = 0; column < MatrixColumns; ++column) {
        const int x = column - left;
        if (x < 0 || x >= strip.width())
            continue;
        const pixelfont::Column bits = strip.columns[std::size_t(x)];
        // Only lit bits are written, so LEDs already lit in the base stay lit under the text's
        // blanks.
        for (int row = 0; row < MatrixRows; ++row)
            if (bits & (1u << row))
                setLitAt(placed.image, column, row, true);
    }
    return placed;
}

PlacedText drawText(const TextSettings& settings, const Image& current) {
    const TextStrip strip = settings.family.isEmpty()
                                ? pixelFontStrip(settings.text)
                                : installedFontStrip(settings.text, settings.family);
    return placeText(strip, settings.alignment, settings.add ? &current : nullptr);
}

} // namespace trvk
