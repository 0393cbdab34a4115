#pragma once

#include <QObject>

#include <memory>

namespace kv3 {

// The requests to stop a command-line program, told by the event loop: on Linux SIGINT, SIGTERM
// and SIGHUP. The system's handler only passes the signal's number on, and interrupted() is
// emitted from the loop, where the boards can be let go. A second request ends the program at
// once, with 128 + its number. Without a watch (before one is made) the requests end the program
// as usual; once the watch is gone (every board let go) a request ends it at once with
// 128 + its number, as a second one does.
// One file per system: Interrupts_posix.cpp, Interrupts_windows.cpp.
class Interrupts : public QObject {
    Q_OBJECT
public:
    explicit Interrupts(QObject* parent = nullptr);
    ~Interrupts() override;

    // The requests that end a program with 130, 143 and 129, in that order, as the help names
    // them on this system.
    static QString requestNames();

    // The first request's signal number, 0 while none came.
    int received() const { return received_; }

signals:
    void interrupted(int signal);

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
    int received_ = 0;
};

} // namespace kv3
