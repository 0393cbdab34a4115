#pragma once

#include <QSize>

class QWidget;

namespace trvk {

// Where a screen (a small one, or one scaled up) has no room for the designed width of the
// client area, it is laid out narrower instead of scrolling sideways: the panel drawn smaller
// (a smaller LED pitch than the designed 24), the slot list (with its pictures beside it, where
// they are shown) as before, and below the panel the buttons, then each option list on a line
// of its own. The gaps and the controls' sizes are those of the designed layout, read from
// `client` (the central widget, its minimum size the designed one, the column of pictures
// hidden or not) before it is arranged.

// The LED pitch for a client area at most `width` pixels wide: 24 where the designed layout
// fits, else the largest multiple of 3 from 21 down whose narrow layout fits, 12 at the least.
int ledPitchFor(const QWidget& client, int width);
// The size of the client area at `pitch`.
QSize clientSizeAt(const QWidget& client, int pitch);
// Places the controls of `client` for `pitch`; at 24 nothing moves. Once.
void arrangeClient(QWidget& client, int pitch);
// The width the client area of `window` may take on the screen it opens on: the available area
// less the frame, which before the window is shown is allowed for; `designed` without a screen.
int widthForClient(const QWidget& window, int designed);

} // namespace trvk
