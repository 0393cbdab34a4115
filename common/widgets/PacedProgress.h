#pragma once

#include <QObject>
#include <QTimer>

class QProgressBar;

namespace kv3 {

// An upload's percentage on a progress bar, painted at most every kPaintMs. A bar that shows its
// percentage repaints itself at once on every new value, inside the step that answers the board's
// request; held back, it takes each value at once (and tells it to a screen reader) and paints
// the latest one a moment later, outside the exchange with the board.
class PacedProgress : public QObject {
public:
    static constexpr int kPaintMs = 40; // 25 paints a second

    explicit PacedProgress(QProgressBar& bar);

    void setValue(int percent);

private:
    QProgressBar& bar_;
    QTimer paint_;
};

} // namespace kv3
