#pragma once

#include <cstdint>
#include <stdexcept>

namespace kv3 {

// A failure of the serial port: it will not open, a write did not complete in time, the
// device went away. The text is what the user is shown.
class PortError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the board link needs of a serial port. The real one is ComPort; tests use fakes.
class SerialIo {
public:
    virtual ~SerialIo() = default;
    // Opens the port; throws PortError with the reason when it will not open.
    virtual void open() = 0;
    virtual bool isOpen() const = 0;
    // Bytes that have arrived and not been read yet.
    virtual std::int64_t bytesWaiting() const = 0;
    // Copies at most `count` bytes that have already arrived; returns at once with how many.
    // Throws PortError when the port failed.
    virtual std::int64_t read(std::uint8_t* data, std::int64_t count) = 0;
    // Sends the bytes; returns when they are sent. Throws PortError when they could not be.
    virtual void write(const std::uint8_t* data, std::int64_t count) = 0;
    // Releases the port; what is queued is discarded. Safe on a closed port.
    virtual void close() = 0;
};

} // namespace kv3
