#pragma once

#include "LedMap.h"

#include <QPoint>
#include <QRect>
#include <algorithm>

namespace trvk {

// Where the LEDs stand on the matrix panel, in the panel's own pixels (the panel is the board,
// at 8, 8 in the window). led_N stands in column N / 8 and row N % 8.
namespace panel {

inline constexpr QSize BoardSize(1089, 225);
inline constexpr int LedOrigin = 16;
inline constexpr int LedPitch = 24;
inline constexpr int LedSide = 25; // one more than the pitch: neighbours share a line of pixels

constexpr int ledNumber(int column, int row) {
    return MatrixRows * column + row;
}

constexpr QRect ledRect(int led) {
    return QRect(LedOrigin + LedPitch * (led / MatrixRows),
                 LedOrigin + LedPitch * (led % MatrixRows), LedSide, LedSide);
}

// The LED whose square holds `point`, or -1 on the bare board. A shared line belongs to the
// LED of the higher number, which was painted over the other.
constexpr int ledAt(QPoint point) {
    const int x = point.x() - LedOrigin;
    const int y = point.y() - LedOrigin;
    if (x < 0 || y < 0 || x > LedPitch * MatrixColumns || y > LedPitch * MatrixRows)
        return -1;
    return ledNumber(std::min(x / LedPitch, MatrixColumns - 1),
                     std::min(y / LedPitch, MatrixRows - 1));
}

} // namespace panel

} // namespace trvk
