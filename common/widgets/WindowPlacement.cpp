/*
 * Shrinks a window to its screen's available area where needed, centres it there, and does so once
 * more at the first show if the window was not yet visible. The first pass may find no native
 * window and then counts no frame. The second is made by an event filter that belongs to the
 * window and removes itself afterwards.
 */
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace kv3 {

namespace {

void fit(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame =
        window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    // An area 800 high with a frame of 30 above and 10 below leaves the client at most 760.
    const QSize fitted = window.size().boundedTo(area.size().shrunkBy(frame));
    // Read before the limits change: a window whose maximum equals its size gets a lowered maximum
    // too, so it cannot be enlarged past the fitted size.
    const bool fixedSize = window.maximumSize() == window.size();
    window.setMinimumSize(window.minimumSize().boundedTo(fitted));
    if (fixedSize)
        window.setMaximumSize(fitted);
    window.resize(fitted);
    // move() sets the corner of the frame, not of the client, so the rectangle centred includes
    // the frame.
    QRect outer(QPoint(), fitted.grownBy(frame));
    outer.moveCenter(area.center());
    window.move(outer.topLeft());
}

// The frame is known once the window is shown: placed again then, once.
class PlaceWhenShown final : public QObject {
public:
    explicit PlaceWhenShown(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // deleteLater() acts only back in the event loop; removing the filter now is what
            // keeps this to one pass.
            watched->removeEventFilter(this);
            fit(*static_cast<QWidget*>(watched));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void placeOnScreen(QWidget& window) {
    fit(window);
    if (!window.isVisible())
        new PlaceWhenShown(window);
}

} // namespace kv3
