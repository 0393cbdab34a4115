/*
 * Limits how often a progress bar repaints: a value arriving while the timer runs is kept, and the
 * timeout shows the latest.
 */
#include "PacedProgress.h"

#include <QProgressBar>

namespace kv3 {

PacedProgress::PacedProgress(QProgressBar& bar) : QObject(&bar), bar_(bar) {
    paint_.setSingleShot(true);
    paint_.setInterval(kPaintMs);
    connect(&paint_, &QTimer::timeout, this, &PacedProgress::show);
}

void PacedProgress::setValue(int percent) {
    pending_ = percent;
    if (percent == 0 || percent == 100 || !paint_.isActive())
        show();
}

void PacedProgress::show() {
    // With nothing new the timer stays stopped, so the next value is shown at once.
    if (pending_ == bar_.value())
        return;
    bar_.setValue(pending_);
    paint_.start();
}

} // namespace kv3
