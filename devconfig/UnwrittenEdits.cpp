/*
 * Keeps two flags, one for edits that wait and one for a board without a valid record, and calls
 * the window's callback after changing them. boardRecordShown is the step that clears the waiting
 * edits; boardRecordRead changes neither flag and leaves the outcome to its callbacks. An event
 * filter on the window brings the line back after an empty status tip.
 */
#include "UnwrittenEdits.h"

#include "BoxQueue.h"
#include "ConfigModel.h"
#include "Texts.h"

#include <QEvent>
#include <QMainWindow>
#include <QStatusTipEvent>
#include <QTimer>

namespace devconfig {

UnwrittenEdits::UnwrittenEdits(QMainWindow& window, std::function<void()> showLine)
    : QObject(&window), window_(window), showLine_(std::move(showLine)) {
    window.installEventFilter(this);
}

QString UnwrittenEdits::lineText() const {
    // With both flags set, the missing record is what the line tells.
    if (noRecord_)
        return texts::text(texts::kNoValidRecord);
    return pending_ ? texts::text(texts::kUnwritten) : QString();
}

void UnwrittenEdits::boardRecordShown(const kv3::ConfigRecord& record, bool valid) {
    board_ = record;
    noRecord_ = !valid;
    pending_ = false;
    showLine_();
}

void UnwrittenEdits::edited() {
    pending_ = true;
    showLine_();
}

kv3::ConfigRecord UnwrittenEdits::editsOnto(const kv3::ConfigRecord& onto,
                                            const kv3::ConfigRecord& from,
                                            const kv3::ConfigRecord& edited) {
    kv3::MovedFields moved = kv3::differingFields(from, edited);
    const auto asFamily = [&moved](const auto& family) {
        bool any = false;
        for (const std::size_t offset : family)
            any = any || moved.test(offset);
        // One moved selector marks its whole family. With from 1,2,3, edited 1,3,2 and onto 2,1,3,
        // copying just the moved offsets would give 2,3,2, a duplicate; the family gives 1,3,2.
        if (any)
            for (const std::size_t offset : family)
                moved.set(offset);
    };
    asFamily(kv3::kInputSelectors);
    asFamily(kv3::kOutputSelectors);
    kv3::ConfigRecord out = onto;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (moved.test(i))
            out[i] = edited[i];
    return out;
}

void UnwrittenEdits::boardRecordRead(const kv3::ConfigRecord& record, bool valid,
                                     kv3::BoxQueue& boxes, const Show& show,
                                     const std::function<void()>& write, const QString& question) {
    if (!pending_) {
        show(record, valid);
        return;
    }
    // The answer may come after this call has returned, so the record and both callbacks are
    // captured by value.
    boxes.ask(question.isEmpty() ? texts::text(texts::kKeepEdits) : question,
              [this, record, valid, show, write](bool yes) {
                  if (!pending_)
                      return; // written or dropped meanwhile
                  if (yes)
                      write();
                  else
                      show(record, valid);
              });
}

bool UnwrittenEdits::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::StatusTip &&
        static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        // After the window's own handling has cleared the line.
        QTimer::singleShot(0, this, [this] { showLine_(); });
    }
    // False lets the window handle the event too, which is what clears the line before the timer
    // fires.
    return false;
}

} // namespace devconfig
