#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

namespace kv3ctl {

class BoardSession;

// One progress line per board on stderr (bytes, percent, rate, time left), redrawn in place at
// most ten times a second. When stderr is not a terminal, or with --quiet, nothing of it is
// written. Messages written through it stand above the lines.
class ProgressLines : public QObject {
    Q_OBJECT
public:
    explicit ProgressLines(bool enabled, QObject* parent = nullptr);

    void add(const BoardSession* session);
    // A line of text on stderr (whether or not the progress lines are shown).
    void message(const QString& text);
    // The last state of every line is drawn and stays; nothing is redrawn afterwards.
    void finish();

    static constexpr int kRedrawMs = 100;

private:
    void redraw();
    QString lineFor(const BoardSession& session) const;

    bool enabled_;
    std::vector<const BoardSession*> sessions_;
    QTimer timer_;
    int drawn_ = 0; // lines on the screen below which the cursor stands
    QByteArray lastFrame_;
};

} // namespace kv3ctl
