#include "Stroke.h"

#include "PanelGeometry.h"

#include <cstdlib>

namespace trvk {

Stroke::Stroke(const Image& image, QPoint point) : image_(image), last_(point) {
    pressedLed_ = panel::ledAt(point);
    if (pressedLed_ < 0)
        return;
    std::uint8_t& byte = image_[LedMap[std::size_t(pressedLed_)]];
    byte = byte != 0 ? 0 : 1;
    colour_ = byte;
}

void Stroke::moveTo(QPoint point) {
    if (!started())
        return;
    // Every pixel of the line from the last position: an LED crossed by the line has at least
    // one of them in its square.
    const int dx = point.x() - last_.x();
    const int dy = point.y() - last_.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 1; i <= steps; ++i)
        paint(QPoint(last_.x() + (dx * i + (dx >= 0 ? steps : -steps) / 2) / steps,
                     last_.y() + (dy * i + (dy >= 0 ? steps : -steps) / 2) / steps));
    last_ = point;
}

void Stroke::paint(QPoint point) {
    const int led = panel::ledAt(point);
    if (led >= 0)
        image_[LedMap[std::size_t(led)]] = std::uint8_t(colour_);
}

} // namespace trvk
