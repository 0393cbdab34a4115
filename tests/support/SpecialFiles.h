#pragma once

// Names that are not regular files, for the tests that each program refuses them unopened.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kv3test {

// A FIFO that nobody writes: opening it for reading waits for a writer for ever. A watchdog
// takes the writer's part whenever a reader has it open, so that a program that opens it reads
// an empty file and goes on, and the test sees opened() instead of hanging.
class Fifo {
public:
    explicit Fifo(const QString& path) : name_(QFile::encodeName(path)) {
        if (::mkfifo(name_.constData(), 0600) == 0)
            watchdog_ = std::thread([this] { watch(); });
    }
    ~Fifo() {
        stop_ = true;
        if (watchdog_.joinable())
            watchdog_.join();
        ::unlink(name_.constData());
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool ok() const { return watchdog_.joinable(); }
    bool opened() const { return opened_; }

private:
    void watch() {
        while (!stop_) {
            // A non-blocking open for writing succeeds only while a reader has the FIFO open.
            const int fd = ::open(name_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    QByteArray name_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread watchdog_;
};

// A Unix-domain socket bound to a name in the file system.
class SocketFile {
public:
    explicit SocketFile(const QString& path) : name_(QFile::encodeName(path)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name_.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, name_.constData(), std::size_t(name_.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~SocketFile() {
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(name_.constData());
        }
    }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

    bool ok() const { return fd_ >= 0; }

private:
    QByteArray name_;
    int fd_ = -1;
};

// A device every Unix has; reading it gives zeros without end.
inline QString deviceNode() {
    return QStringLiteral("/dev/zero");
}

} // namespace kv3test
