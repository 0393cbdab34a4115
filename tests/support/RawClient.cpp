/*
 * Opens the terminal device raw and non-blocking, so that waiting is done in poll and not in read.
 * Reading and hang-up detection turn their timeout into one fixed deadline, and each pass of their
 * loops waits only for what is left of it. Sending has no deadline and loops until all bytes are
 * written.
 */
#include "RawClient.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {

int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped because poll takes a negative timeout as "wait without end"; 0 still checks once for
    // bytes already there.
    return left < 0 ? 0 : int(left);
}

} // namespace

RawClient::RawClient(const QString& devicePath) {
    fd_ = ::open(devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        throw std::runtime_error(devicePath.toStdString() + ": " + std::strerror(errno));
    termios t{};
    ::tcgetattr(fd_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd_, TCSANOW, &t);
}

RawClient::~RawClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

void RawClient::send(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so the next one starts at `done`; a full buffer
        // (EAGAIN) is simply tried again.
        const auto n = ::write(fd_, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            throw std::runtime_error(std::string("write: ") + std::strerror(errno));
    }
}

QByteArray RawClient::receive(int count, std::chrono::milliseconds timeout) {
    QByteArray out;
    const auto deadline = Clock::now() + timeout;
    while (out.size() < count) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) <= 0 || !(p.revents & POLLIN))
            break;
        char buffer[256];
        // Asks for no more than is missing, so later bytes stay queued for the next call: for a
        // count of 300, at most 256, then the rest.
        const auto n =
            ::read(fd_, buffer, std::min<std::size_t>(sizeof buffer, count - out.size()));
        if (n <= 0)
            break;
        out.append(buffer, n);
    }
    return out;
}

bool RawClient::hungUp(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) <= 0)
            return false;
        if (p.revents & (POLLHUP | POLLERR))
            return true;
        // Waiting input is read and dropped, or poll would keep returning at once; a later receive
        // won't see it.
        char scratch[64];
        const auto n = ::read(fd_, scratch, sizeof scratch);
        if (n < 0 && errno == EIO)
            return true;
    }
}
