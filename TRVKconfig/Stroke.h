#pragma once

#include "ImageSet.h"

#include <QPoint>

namespace trvk {

// One stroke of the mouse over the panel, from press to release. The press toggles the LED under
// the pointer and its new state is the stroke's colour; every LED the pointer then passes over
// takes that colour, the path between two reported positions included, so a fast stroke skips
// no LED. Positions are in the panel's pixels.
class Stroke {
public:
    // A stroke that starts at `point` on `image`; it paints nothing when `point` is on no LED.
    Stroke(const Image& image, QPoint point);

    bool started() const { return colour_ >= 0; }
    int pressedLed() const { return pressedLed_; }
    void moveTo(QPoint point);
    const Image& image() const { return image_; }

private:
    void paint(QPoint point);

    Image image_;
    QPoint last_;
    int pressedLed_ = -1;
    int colour_ = -1; // 1 lit, 0 unlit, -1 no stroke
};

} // namespace trvk
