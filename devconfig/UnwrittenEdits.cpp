#include "UnwrittenEdits.h"

#include "BoxQueue.h"
#include "Texts.h"

#include <QEvent>
#include <QMainWindow>
#include <QStatusTipEvent>
#include <QTimer>

namespace devconfig {

UnwrittenEdits::UnwrittenEdits(QMainWindow& window, std::function<void()> showLine,
                               std::function<QString()> caption)
    : QObject(&window), window_(window), showLine_(std::move(showLine)),
      caption_(std::move(caption)) {
    window.installEventFilter(this);
    showCaption(); // the form carries no caption of its own
}

void UnwrittenEdits::set(bool pending) {
    pending_ = pending;
    showCaption();
    showLine_();
}

void UnwrittenEdits::showCaption() {
    const QString caption = caption_();
    window_.setWindowTitle(pending_ ? texts::text(texts::kUnwrittenMark).arg(caption) : caption);
}

void UnwrittenEdits::boardRecordRead(const kv3::ConfigRecord& record, kv3::BoxQueue& boxes,
                                     const std::function<void(const kv3::ConfigRecord&)>& show,
                                     const std::function<void()>& write) {
    if (!pending_) {
        show(record);
        return;
    }
    boxes.ask(texts::text(texts::kKeepEdits), [this, record, show, write](bool yes) {
        if (!pending_)
            return; // written or dropped meanwhile
        if (yes)
            write();
        else
            show(record);
    });
}

bool UnwrittenEdits::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::StatusTip &&
        static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        // After the window's own handling has cleared the line.
        QTimer::singleShot(0, this, [this] { showLine_(); });
    }
    return false;
}

} // namespace devconfig
