#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QSerialPort;

namespace kv3 {

// The ways the board's lockstep exchange (one request byte per 32-byte chunk) is kept quick on
// a serial port. One file per system: LowLatency_posix.cpp, LowLatency_windows.cpp.
//
// Many USB-serial adapters hold a lone received byte back for several milliseconds before
// passing it on, which makes an upload several times slower than the wire. Where the driver
// knows a low-latency mode it is asked for on open and put back as it was on close; a driver
// without it (a pseudo-terminal) refuses, and the port works as it is.
class LowLatency {
public:
    void ask(const QSerialPort& serial);
    void restore(const QSerialPort& serial);

private:
    std::optional<int> driverFlags_; // the driver's flags before the mode was asked for
};

// A write straight to the device, for when nothing of an earlier write waits in the port's
// buffer: the buffer has the event loop watch for writability once per write, which costs the
// lockstep exchange more than the write itself.
struct DirectWrite {
    std::int64_t written = 0; // bytes the device took; the rest goes through the port's buffer
    bool failed = false;      // the device refused the write: `lost` and `text` tell
    bool lost = false;        // the device is gone
    QString text;             // the system's words
};
DirectWrite writeDirectly(const QSerialPort& serial, const std::uint8_t* data, std::int64_t count);

// The port refused a write because the driver's send buffer is full: the system's code for
// that, or nothing when the failure was another.
std::optional<int> sendBufferFull(const QSerialPort& serial);

} // namespace kv3
