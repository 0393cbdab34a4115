#include "Channel.h"

#include "Pty.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace kv3sim {

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// How long the line must stay quiet before a simulator told to end does end.
constexpr int kLastBytesMs = 150;

int pollTimeout(Clock::time_point deadline) {
    if (deadline == Clock::time_point::max())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::clamp<long long>(left.count(), 0, 1 << 30));
}

} // namespace

int installSignalPipe() {
    if (::pipe(signalPipe) != 0)
        throw LineError(std::string("pipe: ") + std::strerror(errno));
    for (int fd : signalPipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGUSR1})
        ::sigaction(s, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    return signalPipe[0];
}

Channel::Channel(Pty& pty, int wakeFd, int inputFd, std::function<void()> onSnapshot)
    : pty_(pty), wakeFd_(wakeFd), inputFd_(inputFd), onSnapshot_(std::move(onSnapshot)) {}

bool Channel::wait(short events, Clock::time_point deadline) {
    for (;;) {
        pollfd fds[3] = {{pty_.fd(), events, 0}, {wakeFd_, POLLIN, 0}, {inputFd_, POLLIN, 0}};
        // Once told to end, the line is given a short quiet time: bytes the host wrote just
        // before it closed the port can still be on their way through the terminal layer.
        const int timeout = pollTimeout(deadline);
        const bool lastWait = stopping_ && (timeout < 0 || timeout >= kLastBytesMs);
        const nfds_t count = inputFd_ >= 0 && !stopping_ ? 3 : 2;
        const int n = ::poll(fds, count, lastWait ? kLastBytesMs : timeout);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw LineError(std::string("poll: ") + std::strerror(errno));
        }
        if (fds[1].revents & POLLIN) {
            unsigned char signal = 0;
            while (::read(wakeFd_, &signal, 1) == 1) {
                if (signal == SIGUSR1)
                    onSnapshot_();
                else
                    stopping_ = true;
            }
        }
        if (count == 3 && fds[2].revents) {
            char scratch[256];
            const auto got = ::read(inputFd_, scratch, sizeof scratch);
            if (got <= 0 && !(got < 0 && errno == EINTR))
                stopping_ = true;
        }
        if (fds[0].revents & (events | POLLERR | POLLHUP))
            return true;
        // Told to end: what the host has already sent is served first (its last command may
        // be the disconnect), and the simulator ends once the line has stayed quiet.
        if (lastWait && !(fds[1].revents & POLLIN))
            throw Shutdown{};
        if (n == 0 || (deadline != Clock::time_point::max() && Clock::now() >= deadline))
            return false;
    }
}

bool Channel::fill(Clock::time_point deadline) {
    if (begin_ == end_)
        begin_ = end_ = 0;
    for (;;) {
        const auto got = ::read(pty_.fd(), buffer_ + end_, sizeof buffer_ - std::size_t(end_));
        if (got > 0) {
            lastArrival_ = Clock::now();
            end_ += int(got);
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // EIO would mean no descriptor of the device is open, which our own one prevents.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            throw LineError(std::string("read: ") + std::strerror(got == 0 ? EIO : errno));
        readyAt_ = {};
        if (!wait(POLLIN, deadline))
            return false;
    }
}

void Channel::setLineSpeed(int baud) {
    byteTime_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(std::int64_t(10) * 1000000000 / baud));
#ifdef __linux__
    // A byte time at 115200 baud is 87 us; the default timer slack of 50 us would stretch it.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

// The bytes came together (one read of the device), so they cross the line one after another
// from the moment they came, or from the end of the bytes before them.
void Channel::paceReceived(int count) {
    if (byteTime_ == Clock::duration::zero() || count <= 0)
        return;
    receivedUntil_ = std::max(receivedUntil_, lastArrival_) + count * byteTime_;
    std::this_thread::sleep_until(receivedUntil_);
    readyAt_ = receivedUntil_;
}

int Channel::readByte(Clock::time_point deadline) {
    if (begin_ == end_ && !fill(deadline))
        return -1;
    paceReceived(1);
    return buffer_[begin_++];
}

int Channel::read(std::uint8_t* out, int count, Clock::time_point deadline) {
    int done = 0;
    while (done < count) {
        if (begin_ == end_ && !fill(deadline))
            break;
        const int n = std::min(count - done, end_ - begin_);
        paceReceived(n);
        std::memcpy(out + done, buffer_ + begin_, std::size_t(n));
        begin_ += n;
        done += n;
    }
    return done;
}

void Channel::write(const std::uint8_t* data, int count) {
    if (byteTime_ != Clock::duration::zero() && count > 0) {
        // Each byte reaches the host when its last bit has crossed the line. An answer to what
        // was just received leaves when that was received: the line time is counted once.
        for (int i = 0; i < count; ++i) {
            const Clock::time_point from =
                i == 0 && readyAt_ != Clock::time_point{} ? readyAt_ : Clock::now();
            sentUntil_ = std::max(sentUntil_, from) + byteTime_;
            std::this_thread::sleep_until(sentUntil_);
            writeNow(data + i, 1);
        }
        readyAt_ = {};
        return;
    }
    writeNow(data, count);
}

void Channel::writeNow(const std::uint8_t* data, int count) {
    while (count > 0) {
        const auto put = ::write(pty_.fd(), data, std::size_t(count));
        if (put > 0) {
            data += put;
            count -= int(put);
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The host has not read what it was sent; a board would wait for the line.
            wait(POLLOUT, Clock::time_point::max());
            continue;
        }
        throw LineError(std::string("write: ") + std::strerror(errno));
    }
}

void Channel::waitUntil(Clock::time_point deadline) {
    readyAt_ = {};
    while (Clock::now() < deadline)
        wait(0, deadline);
}

} // namespace kv3sim
