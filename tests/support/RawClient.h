#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// A bare host on the device end of the simulator's pseudo-terminal: raw bytes, no line
// discipline, reads with a deadline. For testing the simulator without the configurator.
class RawClient {
public:
    explicit RawClient(const QString& devicePath); // throws std::runtime_error
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void send(const QByteArray& bytes);
    // Reads until `count` bytes have come or `timeout` has passed; returns what came.
    QByteArray receive(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // True when the device reports a hang-up (the board's end was closed) within `timeout`.
    bool hungUp(std::chrono::milliseconds timeout);

private:
    int fd_ = -1;
};
