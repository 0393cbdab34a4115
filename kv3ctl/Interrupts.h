#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace kv3ctl {

// SIGINT, SIGTERM and SIGHUP, told by the event loop: the handler only writes the signal's
// number into a pipe (Qt's self-pipe way), and interrupted() is emitted from the loop, where
// the boards can be let go. A second signal ends the program at once, with 128 + its number.
// Without a watch (before one is made, after it is gone) the signals end the program as usual.
class Interrupts : public QObject {
    Q_OBJECT
public:
    explicit Interrupts(QObject* parent = nullptr);
    ~Interrupts() override;

    // The first signal's number, 0 while none came.
    int received() const { return received_; }

signals:
    void interrupted(int signal);

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> notifier_;
    int received_ = 0;
};

} // namespace kv3ctl
