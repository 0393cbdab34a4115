#include "RecordingDialogs.h"

#include "PortSettings.h"

#include <QTest>

#include <algorithm>

namespace kv3::test {

void RecordingDialogs::message(QWidget*, const QString& text) {
    messages << text;
    stayOpen();
}

void RecordingDialogs::error(QWidget*, const QString& text) {
    errors << text;
    stayOpen();
}

void RecordingDialogs::stayOpen() {
    const Open open;
    ++openNow_;
    mostOpenAtOnce = std::max(mostOpenAtOnce, openNow_);
    if (messageOpenMs > 0) {
        const int box = ++opened_;
        // Closed by the program, or by the user once its time is up.
        (void)QTest::qWaitFor([this, box] { return closedUpTo_ >= box; }, messageOpenMs);
    }
    --openNow_;
}

void RecordingDialogs::stayOpenAsDialog() {
    const Open open;
    ++openNow_;
    mostOpenAtOnce = std::max(mostOpenAtOnce, openNow_);
    if (dialogOpenMs > 0)
        QTest::qWait(dialogOpenMs);
    --openNow_;
}

void RecordingDialogs::closeMessage() {
    if (closedUpTo_ < opened_) {
        closedUpTo_ = opened_;
        ++closedByProgram;
    }
}

int RecordingDialogs::choose(QWidget*, const QString& text, const QStringList& buttons) {
    questions << text + QStringLiteral(" | ") + buttons.join(QLatin1Char('/'));
    stayOpenAsDialog();
    if (choices.empty())
        return 1;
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
    stayOpenAsDialog();
    if (device.isEmpty())
        return false;
    settings.portName = device;
    return true;
}

} // namespace kv3::test
