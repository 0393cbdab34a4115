#pragma once

#include <array>
#include <cstdint>

namespace trvk {

inline constexpr int MatrixColumns = 44;
inline constexpr int MatrixRows = 8;
inline constexpr int LedCount = MatrixColumns * MatrixRows; // 352, one byte per LED in an image

// Entry N is the byte of an image that LED led_N shows and records. led_N stands in column
// N / 8 and row N % 8 of the panel.
using LedMapping = std::array<std::uint16_t, LedCount>;

namespace detail {

// The board's wiring: the matrix is driven in two halves of 11 blocks of 4 x 4 LEDs, 16 bytes
// per block. Position i of a block lies at these column and row offsets in the upper half.
struct BlockOffset {
    int column;
    int row;
};
inline constexpr std::array<BlockOffset, 16> BlockPositions = {{
    {0, 0},
    {1, 0},
    {1, 1},
    {0, 1},
    {1, 3},
    {0, 3},
    {1, 2},
    {0, 2},
    {3, 2},
    {2, 2},
    {3, 3},
    {2, 3},
    {3, 1},
    {2, 1},
    {2, 0},
    {3, 0},
}};

constexpr LedMapping makeLedMap() {
    constexpr int HalfBytes = LedCount / 2;
    LedMapping map{};
    for (int k = 0; k < LedCount; ++k) {
        const int j = k % HalfBytes;
        const int block = j / 16;
        const BlockOffset offset = BlockPositions[std::size_t(j % 16)];
        int column = 4 * block + offset.column;
        int row = offset.row;
        // Bytes 0 ... 175 drive the lower half, laid out as the upper half turned by 180
        // degrees: byte 0 is the bottom-right LED.
        if (k < HalfBytes) {
            column = MatrixColumns - 1 - column;
            row = MatrixRows - 1 - row;
        }
        map[std::size_t(MatrixRows * column + row)] = std::uint16_t(k);
    }
    return map;
}

constexpr bool isPermutation(const LedMapping& map) {
    std::array<bool, LedCount> seen{};
    for (const std::uint16_t k : map) {
        if (k >= LedCount || seen[k])
            return false;
        seen[k] = true;
    }
    return true;
}

} // namespace detail

inline constexpr LedMapping LedMap = detail::makeLedMap();
static_assert(detail::isPermutation(LedMap), "every byte of an image belongs to exactly one LED");

} // namespace trvk
