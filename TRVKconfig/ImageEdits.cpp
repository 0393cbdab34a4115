/*
 * Moves, mirrors and inverts pictures by matrix position. The moving and mirroring edits each give
 * remapped a rule that names the source LED of each target LED, and litAt and setLitAt turn
 * positions into image bytes through the LED map. Inversion needs no positions and works on the
 * bytes directly.
 */
#include "ImageEdits.h"

#include "PanelGeometry.h"

namespace trvk {

namespace {

bool inMatrix(int column, int row) {
    return column >= 0 && column < MatrixColumns && row >= 0 && row < MatrixRows;
}

// Each LED takes the state of the LED that `from` names for it (none: unlit).
template <typename From> Image remapped(const Image& image, From from) {
    Image result{};
    for (int column = 0; column < MatrixColumns; ++column) {
        for (int row = 0; row < MatrixRows; ++row) {
            const QPoint source = from(column, row);
            if (inMatrix(source.x(), source.y()))
                setLitAt(result, column, row, litAt(image, source.x(), source.y()));
        }
    }
    return result;
}

} // namespace

// No range check here: the position must lie inside the matrix, which remapped ensures with
// inMatrix.
bool litAt(const Image& image, int column, int row) {
    return image[LedMap[std::size_t(panel::ledNumber(column, row))]] != 0;
}

void setLitAt(Image& image, int column, int row, bool lit) {
    image[LedMap[std::size_t(panel::ledNumber(column, row))]] = lit ? 1 : 0;
}

// The rule runs from target to source, hence the minus: with columns = 1, target column 0 asks for
// -1 and stays unlit, while 43 takes 42.
Image shifted(const Image& image, int columns, int rows) {
    return remapped(image, [&](int c, int r) { return QPoint(c - columns, r - rows); });
}

Image inverted(const Image& image) {
    Image result;
    for (std::size_t k = 0; k < result.size(); ++k)
        result[k] = image[k] != 0 ? 0 : 1;
    return result;
}

Image mirroredLeftRight(const Image& image) {
    return remapped(image, [](int c, int r) { return QPoint(MatrixColumns - 1 - c, r); });
}

Image mirroredTopBottom(const Image& image) {
    return remapped(image, [](int c, int r) { return QPoint(c, MatrixRows - 1 - r); });
}

} // namespace trvk
