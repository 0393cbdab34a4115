#pragma once

#include <cstdint>
#include <vector>

namespace trvk {

// The editor's own crisp font for the matrix: capitals and digits 7 rows high on rows 0 ... 6,
// small letters 5 rows from row 2, descenders on row 7, superscript digits 5 rows from row 0;
// Latin, Cyrillic, digits and common punctuation, of varying widths.
namespace pixelfont {

inline constexpr int Rows = 8;
inline constexpr int Spacing = 1; // blank columns between two characters

// One column of a character: bit r set = row r lit.
using Column = std::uint8_t;

// The columns of `code`; a character the font lacks is drawn as an empty box.
std::vector<Column> glyph(char32_t code);
bool hasGlyph(char32_t code);

} // namespace pixelfont

} // namespace trvk
