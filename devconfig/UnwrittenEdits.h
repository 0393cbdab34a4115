#pragma once

#include "ConfigFields.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMainWindow;

namespace kv3 {
class BoxQueue;
}

namespace devconfig {

// What the window shows that the board does not hold: changes the user made since the board's
// record was shown (read or written), and a board that holds no valid configuration, whose
// window shows factory values that are not on it. The status line tells of them until they are
// written or dropped; the caption stays as it is. Menus clear a window's status line as they
// close (their empty status tip); the line is put back then. When the board's record arrives
// while changes wait (a board back after a replug, connected anew, or a file loaded without a
// board), the user is asked whether to write them ("Да") or take the board's record ("Нет").
class UnwrittenEdits : public QObject {
    Q_OBJECT
public:
    // `showLine` shows the window's status line as it should be now.
    UnwrittenEdits(QMainWindow& window, std::function<void()> showLine);

    // Changes wait to be written.
    bool pending() const { return pending_; }
    // The board holds no valid configuration: what the window shows is not on it.
    bool boardHoldsNoRecord() const { return noRecord_; }
    // Something the window shows is not on the board; the status line's text for it (empty
    // when the board holds what is shown).
    bool unwritten() const { return pending_ || noRecord_; }
    QString lineText() const;

    // The window shows what the board holds: `record` as read or as the board took it, with
    // `valid` false when the board holds no valid configuration (the factory values shown).
    void boardRecordShown(const kv3::ConfigRecord& record, bool valid);
    // The user changed what the window shows, or a file's record is shown.
    void edited();
    // What the board held when the window showed it last: the record the changes were made on.
    const std::optional<kv3::ConfigRecord>& shownBoardRecord() const { return board_; }
    bool shownBoardRecordValid() const { return !noRecord_; }

    // The changes between `from` and `edited`, made again on `onto`: each field the user moved
    // takes its edited value; the inputs and the output pins each go as one family, so that a
    // swap stays a swap.
    static kv3::ConfigRecord editsOnto(const kv3::ConfigRecord& onto,
                                       const kv3::ConfigRecord& from,
                                       const kv3::ConfigRecord& edited);

    // A record read from the board: shown at once with nothing waiting; otherwise the question,
    // in its turn among the window's boxes, then `write` or `show`. `question` replaces the
    // usual one (a board that is not the one that left).
    using Show = std::function<void(const kv3::ConfigRecord&, bool valid)>;
    void boardRecordRead(const kv3::ConfigRecord& record, bool valid, kv3::BoxQueue& boxes,
                         const Show& show, const std::function<void()>& write,
                         const QString& question = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    std::function<void()> showLine_;
    bool pending_ = false;
    bool noRecord_ = false;
    std::optional<kv3::ConfigRecord> board_;
};

} // namespace devconfig
