#pragma once

#include "ImageSet.h"
#include "PixelFont.h"

#include <QString>
#include <vector>

namespace trvk {

// A line of text drawn for the matrix: its columns from left to right, bit r of a column set
// for a lit LED in row r, so nothing can lie outside the 8 rows.
struct TextStrip {
    std::vector<pixelfont::Column> columns;
    int width() const { return int(columns.size()); }
};

// The text in the editor's pixel font.
TextStrip pixelFontStrip(const QString& text);

// The text in an installed font, drawn without antialiasing at the largest size whose capitals,
// accents and descenders fit 8 rows. Blank columns at both ends are dropped.
TextStrip installedFontStrip(const QString& text, const QString& family);
// The pixel size installedFontStrip() takes for `family`.
int installedFontPixelSize(const QString& family);

enum class TextAlignment { Left, Centre, Right };

struct PlacedText {
    Image image;
    int textWidth = 0;    // in columns
    bool clipped = false; // the text is wider than the matrix: only part of it is shown
};

// What the text dialog asks for.
struct TextSettings {
    QString text;
    QString family; // an installed font; empty: the pixel font
    TextAlignment alignment = TextAlignment::Left;
    bool add = false; // over the current image; otherwise in place of it
};

// The strip put onto the matrix at the alignment: over `base` (adding its lit LEDs) or over an
// unlit matrix. A strip wider than 44 columns keeps the part at the alignment's side (the
// middle, when centred).
PlacedText placeText(const TextStrip& strip, TextAlignment alignment, const Image* base);

// The text as the settings say, drawn into `current`.
PlacedText drawText(const TextSettings& settings, const Image& current);

} // namespace trvk
