/*
 * Answers the program's dialogs from queues and fields that a test fills, and records what was
 * asked. Each call notes its request first, then stays open for the configured time, and only then
 * takes its answer. Events are handled during that time, so a dialog can open inside another; the
 * open count shows this.
 */
#include "RecordingDialogs.h"

#include "PortSettings.h"

#include <QTest>

#include <algorithm>

namespace kv3::test {

// The text is recorded before boxOpened runs, so the callback already finds it in the list.
void RecordingDialogs::message(QWidget*, const QString& text) {
    messages << text;
    if (boxOpened)
        boxOpened(text);
    stayOpen();
}

void RecordingDialogs::error(QWidget*, const QString& text) {
    errors << text;
    if (boxOpened)
        boxOpened(text);
    stayOpen();
}

void RecordingDialogs::stayOpen() {
    // Closed by the program, or by the user once its time is up.
    const int box = messageOpenMs > 0 ? ++opened_ : 0;
    stayOpenWhile([this, box] { return closedUpTo_ < box; }, messageOpenMs);
}

void RecordingDialogs::stayOpenAsDialog() {
    stayOpenWhile([] { return true; }, dialogOpenMs);
}

void RecordingDialogs::stayOpenWhile(const std::function<bool()>& open, int ms) {
    const Open held;
    ++openNow_;
    // Taken before events are handled, so a dialog opened in the wait below counts on top of this
    // one: 2 for one inside another.
    mostOpenAtOnce = std::max(mostOpenAtOnce, openNow_);
    if (ms > 0)
        (void)QTest::qWaitFor([&] { return !open(); }, ms);
    --openNow_;
}

bool RecordingDialogs::openInBrowser(const QUrl& url) {
    browsed << url;
    return browserOpens;
}

void RecordingDialogs::closeMessage() {
    if (closedUpTo_ < opened_) {
        // Closes every box opened so far: with boxes 1 and 2 open, closedUpTo_ becomes 2, both
        // waits end, and closedByProgram rises by one.
        closedUpTo_ = opened_;
        ++closedByProgram;
    }
}

int RecordingDialogs::choose(QWidget*, const QString& text, const QStringList& buttons,
                             int defaultButton) {
    questions << text + QStringLiteral(" | ") + buttons.join(QLatin1Char('/'));
    defaultButtons << defaultButton;
    stayOpenAsDialog();
    if (choices.empty())
        return 1;
    // Shared with chooseItem, so answers must be queued in the order in which questions and lists
    // finish, not open.
    const int choice = choices.front();
    choices.pop_front();
    return choice;
}

int RecordingDialogs::chooseItem(QWidget*, const QString& text, const QStringList& items) {
    lists << text + QStringLiteral(" | ") + items.join(QLatin1Char('/'));
    stayOpenAsDialog();
    if (choices.empty())
        return -1;
    const int choice = choices.front();
    choices.pop_front();
    return choice;
}

QString RecordingDialogs::openFileName(QWidget*, const QString& filter) {
    filters << QStringLiteral("open:") + filter;
    stayOpenAsDialog();
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

QString RecordingDialogs::saveFileName(QWidget*, const QString& filter) {
    filters << QStringLiteral("save:") + filter;
    stayOpenAsDialog();
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

bool RecordingDialogs::portSetup(QWidget*, PortSettings& settings, PortProber*) {
    ++portSetups;
    // Noted before the preset name is overwritten with `device` below.
    offeredPorts << settings.portName;
    stayOpenAsDialog();
    if (device.isEmpty())
        return false;
    settings.portName = device;
    return true;
}

} // namespace kv3::test
