/*
 * Opens a pseudo-terminal pair, sets its device end to raw bytes and keeps both descriptors until
 * hangUp() closes them. Channel reads and writes the master end through fd(); the host opens the
 * path.
 */
#include "Pty.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace kv3sim {

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

Pty::Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        fail("grantpt/unlockpt");
    const char* name = ::ptsname(master_);
    if (!name)
        fail("ptsname");
    path_ = name;
    device_ = ::open(name, O_RDWR | O_NOCTTY);
    if (device_ < 0)
        fail(name);
    // A board's line: raw bytes, no echo, no line editing, no translation.
    termios t{};
    if (::tcgetattr(device_, &t) != 0)
        fail("tcgetattr");
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    if (::tcsetattr(device_, TCSANOW, &t) != 0)
        fail("tcsetattr");
    // Channel relies on this: an empty read must return EAGAIN so that it can poll with a deadline
    // and still notice signals.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        fail("fcntl");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(device_, F_SETFD, FD_CLOEXEC);
}

Pty::~Pty() {
    hangUp();
}

void Pty::hangUp() {
    if (master_ >= 0)
        ::close(master_);
    if (device_ >= 0)
        ::close(device_);
    // With -1 stored, a second call, such as the destructor's after an explicit hangUp(), closes
    // nothing.
    master_ = device_ = -1;
}

} // namespace kv3sim
