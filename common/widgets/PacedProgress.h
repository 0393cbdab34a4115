#pragma once

#include <QObject>
#include <QTimer>

class QProgressBar;

namespace kv3 {

// An upload's percentage on a progress bar, taken at most every kPaintMs. A bar repaints itself
// and tells a screen reader on every new value, inside the step that answers the board's
// request; an upload moves a percent every few dozen requests. Held back, the bar shows the
// latest value a moment later, outside the exchange with the board. The start and the end of a
// transfer (0 and 100) are shown at once.
class PacedProgress : public QObject {
public:
    static constexpr int kPaintMs = 40; // 25 paints a second

    explicit PacedProgress(QProgressBar& bar);

    void setValue(int percent);

private:
    void show();

    QProgressBar& bar_;
    QTimer paint_;
    int pending_ = 0;
};

} // namespace kv3
