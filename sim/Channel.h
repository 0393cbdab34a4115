#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace kv3sim {

class Pty;

using Clock = std::chrono::steady_clock;

// The simulator is told to end (SIGINT, SIGTERM, or the end of its standard input).
struct Shutdown {};

// The board's end of the line: buffered reads with a deadline, writes that complete. While it
// waits it also serves the simulator's signals: SIGUSR1 runs `onSnapshot`; after SIGINT or
// SIGTERM (or the end of a watched standard input) the bytes the host sends are still served,
// and the first wait that finds the line quiet for a moment throws Shutdown.
class Channel {
public:
    // `wakeFd` is the read end of the signal pipe (see installSignalPipe); `inputFd` the
    // standard input when it is watched for its end, or -1.
    Channel(Pty& pty, int wakeFd, int inputFd, std::function<void()> onSnapshot);

    // The next byte from the host, or -1 when the deadline passed first.
    int readByte(Clock::time_point deadline);
    // Reads up to `count` bytes into `out`, waiting until all have come or the deadline passed;
    // returns how many came.
    int read(std::uint8_t* out, int count, Clock::time_point deadline);
    void write(const std::uint8_t* data, int count);
    void writeByte(std::uint8_t byte) { write(&byte, 1); }
    // Waits, serving signals, until the deadline.
    void waitUntil(Clock::time_point deadline);
    // When the read that delivered the byte most recently returned happened.
    Clock::time_point lastArrival() const { return lastArrival_; }
    // Plays a line of `baud` (> 0): each byte the board sends leaves one byte time after the one
    // before, and each byte from the host is taken one byte time after it (or the byte before
    // it) came. 10 bits a byte: start, 8 data bits, stop.
    void setLineSpeed(int baud);

private:
    // Waits for bytes from the host, for writability, or for a signal, until the deadline.
    // Returns false when the deadline passed.
    bool wait(short events, Clock::time_point deadline);
    bool fill(Clock::time_point deadline);
    void writeNow(const std::uint8_t* data, int count);
    // Waits until `count` bytes just taken from the buffer have crossed the line.
    void paceReceived(int count);

    Pty& pty_;
    int wakeFd_;
    int inputFd_;
    std::function<void()> onSnapshot_;
    std::uint8_t buffer_[4096];
    int begin_ = 0;
    int end_ = 0;
    Clock::time_point lastArrival_{};
    bool stopping_ = false;
    Clock::duration byteTime_{0}; // zero: no line speed is played
    Clock::time_point receivedUntil_{};
    Clock::time_point sentUntil_{};
    // The end of the last byte received while the board has not waited since: its answer
    // starts there, as on the wire, not later by the time this process took to wake up.
    Clock::time_point readyAt_{};
};

// Routes SIGINT, SIGTERM and SIGUSR1 into a pipe; returns its read end.
int installSignalPipe();

// The line failed in a way the simulator cannot go on from.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kv3sim
