#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <functional>

namespace kv3 {

// The boxes of one window, one at a time in the order they were asked for. A box asked for
// while another is open waits until that one is closed: the loop that shows the open box shows
// the rest, so no box ever opens inside another box's loop, and none hides an earlier one. A box
// asked for while another dialog is open (a file dialog, a question, the port setup) waits until
// no dialog is open any more.
class BoxQueue {
public:
    enum class Kind { Message, Error };

    explicit BoxQueue(QWidget* parent) : parent_(parent) {}

    // `then` runs once the box is closed. `skipIf` is asked when the box's turn comes: a box
    // that has stopped being true by then is not shown (its `then` still runs). `opened` runs
    // from the event loop once the box is open (or right after it, when it closed at once);
    // for a box not shown, never.
    void show(Kind kind, const QString& text, std::function<void()> then = {},
              std::function<bool()> skipIf = {}, std::function<void()> opened = {});

    // A question with the buttons "Да" and "Нет", in its turn like a box; `answered` gets true
    // for "Да" (Escape and closing the box answer "Нет").
    void ask(const QString& text, std::function<void(bool yes)> answered);

    bool open() const { return open_; }
    // The text of the box that is open; empty when none is.
    const QString& openText() const { return openText_; }

private:
    void showPending();

    struct Pending {
        Kind kind;
        QString text;
        std::function<void()> then;
        std::function<bool()> skipIf;
        std::function<void(bool)> answered; // a question
        std::function<void()> opened;
    };

    QPointer<QWidget> parent_;
    std::deque<Pending> pending_;
    bool open_ = false;
    bool waiting_ = false; // for the other dialogs to close
    QString openText_;
};

} // namespace kv3
