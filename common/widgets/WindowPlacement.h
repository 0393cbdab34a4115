#pragma once

class QWidget;

namespace kv3 {

// Centres the top-level `window` on the screen that holds it, wholly inside that screen's
// available area (its frame too, where the platform already knows it). A window larger than the
// area is made as large as the area, and its minimum size no larger, so that nothing is ever off
// the screen: its client area must then scroll. Called before the window is first shown, it
// places the window again as it is shown, when its frame is known.
void placeOnScreen(QWidget& window);

} // namespace kv3
