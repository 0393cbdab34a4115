#include "Interrupts.h"

#include "CommonTexts.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv3 {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
int pipeFds[2] = {-1, -1};
volatile std::sig_atomic_t caught = 0;

// Only async-signal-safe calls: write() and _exit().
extern "C" void onSignal(int signal) {
    if (caught != 0)
        ::_exit(128 + signal); // the second one: at once
    caught = signal;
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const auto written = ::write(pipeFds[0], &byte, 1);
    errno = saved;
}

} // namespace

// The signal handler writes the signal's number into a pipe (Qt's self-pipe way), which the
// event loop watches.
struct Interrupts::Watch {
    std::unique_ptr<QSocketNotifier> notifier;
};

QString Interrupts::requestNames() {
    return commonTexts::text(commonTexts::kStopRequestsPosix);
}

Interrupts::Interrupts(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeFds) != 0)
        return;
    for (int fd : pipeFds)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    watch_ = std::make_unique<Watch>();
    watch_->notifier = std::make_unique<QSocketNotifier>(pipeFds[1], QSocketNotifier::Read);
    connect(watch_->notifier.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        if (::read(pipeFds[1], &byte, 1) != 1 || received_ != 0)
            return;
        received_ = int(static_cast<unsigned char>(byte));
        emit interrupted(received_);
    });
    caught = 0;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &sa, nullptr);
}

Interrupts::~Interrupts() {
    // Every board has been let go by now: a signal from here to the end of the process ends it
    // at once with the same exit code as a second one, never by the signal's default action
    // (a second Ctrl-C that lands while the program finishes ends it with 130, not as killed).
    if (caught == 0)
        caught = -1;
    watch_.reset();
    for (int& fd : pipeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace kv3
