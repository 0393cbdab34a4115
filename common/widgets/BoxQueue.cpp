/*
 * Shows a window's boxes one after another from a single loop in showPending(). show() and ask()
 * only append an entry and call it; when a loop is already running, or a wait for other dialogs is
 * set, the call returns and the entry is picked up later.
 */
#include "BoxQueue.h"

#include "CommonTexts.h"
#include "UserDialogs.h"

#include <QTimer>

namespace kv3 {

void BoxQueue::show(Kind kind, const QString& text, std::function<void()> then,
                    std::function<bool()> skipIf, std::function<void()> opened) {
    pending_.push_back({kind, text, std::move(then), std::move(skipIf), {}, std::move(opened)});
    showPending();
}

void BoxQueue::ask(const QString& text, std::function<void(bool yes)> answered) {
    pending_.push_back({Kind::Message, text, {}, {}, std::move(answered), {}});
    showPending();
}

void BoxQueue::showPending() {
    if (open_ || waiting_ || pending_.empty())
        return;
    if (UserDialogs::anyOpen()) {
        waiting_ = true;
        UserDialogs::whenNoneOpen(parent_, [this] {
            waiting_ = false;
            showPending();
        });
        return;
    }
    open_ = true;
    while (!pending_.empty()) {
        // The entry leaves the queue before its box opens, because callbacks may append new
        // entries meanwhile; open_ is still set, so this same loop shows them.
        Pending box = std::move(pending_.front());
        pending_.pop_front();
        if (!box.skipIf || !box.skipIf()) {
            openText_ = box.text;
            if (box.answered) {
                const QStringList answers{commonTexts::text(commonTexts::kYesNoCancel[0]),
                                          commonTexts::text(commonTexts::kYesNoCancel[1])};
                // Index 0 is the first answer, yes; any other result counts as no.
                const bool yes = UserDialogs::current().choose(parent_, box.text, answers) == 0;
                openText_.clear();
                box.answered(yes);
                continue;
            }
            // The box's own loop runs it, once the box is up.
            if (box.opened && parent_)
                QTimer::singleShot(0, parent_.data(), std::move(box.opened));
            if (box.kind == Kind::Error)
                UserDialogs::current().error(parent_, box.text);
            else
                UserDialogs::current().message(parent_, box.text);
            openText_.clear();
        }
        // Also reached when skipIf held the box back.
        if (box.then)
            box.then();
    }
    open_ = false;
}

} // namespace kv3
