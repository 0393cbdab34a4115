#pragma once

#include "ConfigFields.h"

#include <QObject>
#include <QString>

#include <functional>

class QMainWindow;

namespace kv3 {
class BoxQueue;
}

namespace devconfig {

// Changes in the window that the board has not got: the caption carries a mark and the status
// line tells of them until they are written or dropped. Menus clear a window's status line as
// they close (their empty status tip); the line is put back then. When the board's record
// arrives while changes wait (a board back after a replug, connected anew, or a file loaded
// without a board), the user is asked whether to write them ("Да") or take the board's record
// ("Нет").
class UnwrittenEdits : public QObject {
    Q_OBJECT
public:
    // `showLine` shows the window's status line as it should be now; `caption` is the window's
    // caption without the mark, shown from the start.
    UnwrittenEdits(QMainWindow& window, std::function<void()> showLine,
                   std::function<QString()> caption);

    bool pending() const { return pending_; }
    void set(bool pending);
    void showCaption();

    // A record read from the board: shown at once with nothing waiting; otherwise the question,
    // in its turn among the window's boxes, then `write` or `show`.
    void boardRecordRead(const kv3::ConfigRecord& record, kv3::BoxQueue& boxes,
                         const std::function<void(const kv3::ConfigRecord&)>& show,
                         const std::function<void()>& write);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    std::function<void()> showLine_;
    std::function<QString()> caption_;
    bool pending_ = false;
};

} // namespace devconfig
