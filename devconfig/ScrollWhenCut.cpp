/*
 * An event filter compares the window with the size it had when the filter was installed. The
 * first Resize or Show that finds it smaller in either direction moves the client area into a
 * scroll area, and the filter then retires. Install it only once the layout is final.
 */
#include "ScrollWhenCut.h"

#include "WindowPlacement.h"

#include <QEvent>
#include <QMainWindow>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace devconfig {

namespace {

class ScrollWhenCut final : public QObject {
public:
    explicit ScrollWhenCut(QMainWindow& window) : QObject(&window), needed_(window.size()) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            auto& window = *static_cast<QMainWindow*>(watched);
            if (window.width() < needed_.width() || window.height() < needed_.height())
                wrap(window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void wrap(QMainWindow& window) {
        // Removed first, because the resize and placement below send Resize events that would
        // enter wrap() again.
        window.removeEventFilter(this);
        auto* scroller = new QScrollArea(&window);
        scroller->setObjectName(QStringLiteral("clientScroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setFocusPolicy(Qt::NoFocus);
        scroller->setWidgetResizable(false);
        // Taken out before the scroll area replaces it, since setCentralWidget() deletes the
        // central widget it finds.
        scroller->setWidget(window.takeCentralWidget());
        window.setCentralWidget(scroller);
        // Room for the scroll bar that the cut direction brings, where the area has it; the
        // placement bounds the window by the area again and centres it.
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
        QSize size = window.size();
        // With 800x600 needed, a bar of 16 and a window of 800x500, the width becomes 816 and the
        // height stays 500.
        if (size.height() < needed_.height())
            size.rwidth() = std::max(size.width(), needed_.width() + bar);
        if (size.width() < needed_.width())
            size.rheight() = std::max(size.height(), needed_.height() + bar);
        // resize() cannot exceed the maximum, so that is set first.
        window.setMaximumSize(size);
        window.resize(size);
        kv3::placeOnScreen(window);
        // Deferred, as eventFilter() of this object is still running.
        deleteLater();
    }

    QSize needed_;
};

} // namespace

void scrollClientWhenCut(QMainWindow& window) {
    new ScrollWhenCut(window);
}

} // namespace devconfig
