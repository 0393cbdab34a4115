#pragma once

#include "SerialIo.h"

#include <QString>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace kv3::test {

using Bytes = std::vector<std::uint8_t>;

// The board's side of the cable, for the link and the window: bytes the board sent wait in
// `incoming`; what the host wrote is kept in `written`, one entry per write call in `writes`.
class FakePort : public SerialIo {
public:
    FakePort() {
        written.reserve(70000);
        writes.reserve(5000);
    }

    void feed(std::initializer_list<std::uint8_t> bytes) { incoming.insert(incoming.end(), bytes); }
    template <class Range> void feedRange(const Range& bytes) {
        incoming.insert(incoming.end(), std::begin(bytes), std::end(bytes));
    }

    void open() override {
        if (!openError.isEmpty())
            throw PortError(openError.toStdString());
        isOpenNow = true;
    }
    bool isOpen() const override { return isOpenNow; }
    std::int64_t bytesWaiting() const override { return std::int64_t(incoming.size()); }
    std::int64_t read(std::uint8_t* data, std::int64_t count) override {
        if (failRead)
            throw PortError("read failed");
        std::int64_t n = 0;
        for (; n < count && !incoming.empty(); ++n) {
            data[n] = incoming.front();
            incoming.pop_front();
        }
        return n;
    }
    void write(const std::uint8_t* data, std::int64_t count) override {
        if (failWrite)
            throw PortError("write failed");
        written.insert(written.end(), data, data + count);
        writes.push_back(count);
    }
    void close() override {
        isOpenNow = false;
        incoming.clear();
    }

    bool isOpenNow = false;
    QString openError; // open() fails with it when set
    bool failRead = false;
    bool failWrite = false;
    std::deque<std::uint8_t> incoming;
    Bytes written;
    std::vector<std::int64_t> writes;
};

} // namespace kv3::test
