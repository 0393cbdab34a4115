#include "PacedProgress.h"

#include <QProgressBar>

namespace kv3 {

PacedProgress::PacedProgress(QProgressBar& bar) : QObject(&bar), bar_(bar) {
    paint_.setSingleShot(true);
    paint_.setInterval(kPaintMs);
    connect(&paint_, &QTimer::timeout, this, [this] { bar_.setUpdatesEnabled(true); });
}

void PacedProgress::setValue(int percent) {
    if (percent == bar_.value())
        return;
    bar_.setUpdatesEnabled(false);
    bar_.setValue(percent);
    if (!paint_.isActive())
        paint_.start();
}

} // namespace kv3
