#pragma once

#include "ImageSet.h"

namespace trvk {

// Images seen as the matrix: the LED in `column` (0 ... 43, left to right) and `row` (0 ... 7,
// top to bottom), wherever the LED map keeps its byte.
bool litAt(const Image& image, int column, int row);
void setLitAt(Image& image, int column, int row, bool lit);

// The content moved by whole LEDs; what leaves the matrix is dropped, what comes in is unlit.
Image shifted(const Image& image, int columns, int rows);
Image inverted(const Image& image);
Image mirroredLeftRight(const Image& image);
Image mirroredTopBottom(const Image& image);

} // namespace trvk
