#pragma once

class QMainWindow;

namespace devconfig {

// The window's size as laid out now is the size it needs. Whenever it is made smaller than that
// (placed on a screen whose available area is smaller: a screen scaled up, or one with a
// desktop panel), its client area goes into a scroll area, once, keeping its own fixed size,
// and the window takes the width of a scroll bar more where the area has it. Where the window
// keeps its size, nothing changes.
void scrollClientWhenCut(QMainWindow& window);

} // namespace devconfig
