#include "LowLatency.h"

#include <QSerialPort>

namespace kv3 {

// A USB-serial adapter's latency timer is a setting of its driver (the Device Manager's port
// settings), not one a program asks for: the port works as the driver is set.
void LowLatency::ask(const QSerialPort& serial) {
    Q_UNUSED(serial);
}

void LowLatency::restore(const QSerialPort& serial) {
    Q_UNUSED(serial);
}

// Every write goes through the port's own overlapped writes, which take it at once.
DirectWrite writeDirectly(const QSerialPort& serial, const std::uint8_t* data, std::int64_t count) {
    Q_UNUSED(serial);
    Q_UNUSED(data);
    Q_UNUSED(count);
    return {};
}

// The port's writes do not fail for a full send buffer here; they wait, and the write's
// deadline tells a board that takes nothing.
std::optional<int> sendBufferFull(const QSerialPort& serial) {
    Q_UNUSED(serial);
    return std::nullopt;
}

} // namespace kv3
