/*
 * Builds a frame with one text line per session and redraws it in place on stderr with terminal
 * escape sequences. The first add() starts a timer that calls redraw(), which asks each session
 * for its progress; message() erases the block, prints its text and has the block drawn again.
 * drawn_ and lastFrame_ remember what is on the screen, so code that writes to stderr here must
 * keep them in step.
 */
#include "ProgressLines.h"

#include "BoardSession.h"
#include "Console.h"
#include "Output.h"
#include "Texts.h"
#include "TransferEstimate.h"

#include <algorithm>
#include <cstdio>

namespace kv3ctl {

namespace {

using texts::text;

// Columns of the terminal on stderr; a line longer than that would wrap and spoil the redraw.
int terminalColumns() {
    return kv3::console::terminalColumns(stderr);
}

// 65 seconds give "1:05"; there is no hours part, so 3700 give "61:40".
QString minutesSeconds(std::int64_t seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void writeErr(const QByteArray& bytes) {
    output::write(stderr, bytes);
}

} // namespace

ProgressLines::ProgressLines(bool enabled, QObject* parent) : QObject(parent), enabled_(enabled) {
    timer_.setInterval(kRedrawMs);
    connect(&timer_, &QTimer::timeout, this, &ProgressLines::redraw);
}

// The session is not owned and must live as long as redraws can happen.
void ProgressLines::add(const BoardSession* session) {
    sessions_.push_back(session);
    if (enabled_ && !timer_.isActive())
        timer_.start();
}

QString ProgressLines::lineFor(const BoardSession& session) const {
    const kv3::BoardConnection::Progress p = session.progress();
    QString state;
    if (!p.started) {
        state = !session.hasEnded()       ? text(texts::kConnecting)
                : session.outcome().ok() ? text(texts::kNothingSent)
                                         : text(texts::kStopped);
    } else {
        // A total of 0 counts as 100%, which also avoids a division by zero.
        const int percent = p.total > 0 ? int(p.done * 100 / p.total) : 100;
        state = QStringLiteral("%1%  %2")
                    .arg(percent, 3)
                    .arg(text(texts::kBytesOf).arg(p.done).arg(p.total));
        const double seconds = double(p.elapsedMs) / 1000.0;
        if (p.running) {
            // Too early, the rate would be wild, and with nothing done it would be 0 and could not
            // divide the rest.
            if (seconds > 0.2 && p.done > 0) {
                // Example: 3000 of 9000 bytes in 2 s give 1500 a second, and the other 6000 need 4
                // s, shown as "0:04".
                const double rate = double(p.done) / seconds;
                state +=
                    QStringLiteral("  ") +
                    kv3::rateText(rate) +
                    QStringLiteral("  ") +
                    text(texts::kTimeLeft)
                        .arg(minutesSeconds(std::int64_t(double(p.total - p.done) / rate + 0.5)));
            }
        } else if (session.outcome().ok()) {
            state += QStringLiteral("  ") + text(texts::kDone).arg(kv3::oneDecimal(seconds));
        } else {
            state += QStringLiteral("  ") + text(texts::kStopped);
        }
    }
    return QStringLiteral("%1  %2").arg(session.port(), state);
}

void ProgressLines::redraw() {
    if (!enabled_)
        return;
    const int columns = terminalColumns();
    QByteArray frame;
    for (const BoardSession* s : sessions_)
        frame += lineFor(*s).left(columns - 1).toUtf8() + "\x1b[K\n";
    if (frame == lastFrame_)
        return;
    lastFrame_ = frame;
    // Back to the first line of the block, then each line over the old one.
    QByteArray out;
    if (drawn_ > 0)
        out += "\r\x1b[" + QByteArray::number(drawn_) + "A";
    out += frame;
    drawn_ = int(sessions_.size());
    writeErr(out);
}

void ProgressLines::message(const QString& line) {
    QByteArray out;
    // Once finished, the lines stay where they are and messages follow them.
    if (enabled_ && timer_.isActive() && drawn_ > 0) {
        // The message takes the block's place; the block is drawn again below it.
        out += "\r\x1b[" + QByteArray::number(drawn_) + "A\x1b[J";
        // Nothing is drawn now: redraw() must neither move the cursor up nor skip a frame equal to
        // the last one.
        drawn_ = 0;
        lastFrame_.clear();
    }
    out += line.toUtf8() + '\n';
    writeErr(out);
    if (enabled_ && timer_.isActive())
        redraw();
}

void ProgressLines::finish() {
    if (!enabled_)
        return;
    timer_.stop();
    redraw();
}

} // namespace kv3ctl
