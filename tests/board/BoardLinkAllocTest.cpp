// The receive handler's per-request work must not allocate: every allocation of this test
// program is counted while the link answers requests.
#include "AllocationCounter.h"
#include "LinkFakes.h"

#include <array>
#include <memory>

using namespace kv3;
using namespace kv3::test;

namespace {

// Holds what the board sent last in fixed storage, so that the port itself allocates nothing.
class FixedPort : public SerialIo {
public:
    void open() override {}
    bool isOpen() const override { return true; }
    // What is left of the last reply: `next` moves with each byte read, so this falls to 0 once
    // the link has taken everything.
    std::int64_t bytesWaiting() const override { return count - next; }
    std::int64_t read(std::uint8_t* data, std::int64_t wanted) override {
        std::int64_t n = 0;
        for (; n < wanted && next < count; ++n)
            data[n] = bytes[std::size_t(next++)];
        return n;
    }
    // Only the length is added up; storing the bytes could allocate and spoil the count.
    void write(const std::uint8_t*, std::int64_t n) override { sent += n; }
    void close() override {}

    // Replaces the previous reply, read or not, and runs the link's handler before returning. A
    // reply may hold at most two bytes, the size of `bytes`.
    void board(std::initializer_list<std::uint8_t> reply, BoardLink& link) {
        count = 0;
        next = 0;
        for (std::uint8_t b : reply)
            bytes[std::size_t(count++)] = b;
        link.received();
    }

    std::array<std::uint8_t, 2> bytes{};
    std::int64_t count = 0;
    std::int64_t next = 0;
    std::int64_t sent = 0;
};

} // namespace

TEST(LinkAllocation, RequestsAreAnsweredWithoutAllocating) {
    FixedPort port;
    BoardLink link(port);
    RecordingView view(link);
    link.beginConnect();
    link.sendIdentify();
    port.board({rpIdentify, 0x0A}, link);
    // The record read goes one byte per event, since two waiting at once would end it as out of
    // step.
    for (int i = 0; i < kRecordLength; ++i)
        port.board({0}, link);
    // Proves the counter works; otherwise a dead counter would also give the 0 expected below.
    const long beforeSeen = kv3::test::allocationCount();
    const auto seen = std::make_unique<std::array<char, 64>>();
    ASSERT_GT(kv3::test::allocationCount(), beforeSeen) << "the counter sees allocations";
    const QByteArray pictures(23234, '\x3c');
    const QByteArray firmware(5000, '\x3c');

    struct Case {
        const char* name;
        std::function<void()> start;
        // One request per 32-byte chunk, the last one shorter: 23234 = 726 * 32 + 2 makes 727, and
        // 5000 = 156 * 32 + 8 makes 157.
        int requests;
        std::int64_t bytes;
    };
    const Case cases[] = {
        {"record bytes", [&] { link.startConfigWrite(ConfigRecord{}); }, 41, 41},
        {"picture chunks", [&] { link.startPictureUpload(pictures); }, 727, 23234},
        {"firmware chunks", [&] { link.startFirmwareUpload(firmware); }, 157, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.progress.clear();
        c.start();
        ASSERT_NE(link.state(), lkIdle);
        // Reset after the start, so that the command frame is not counted among the content bytes.
        port.sent = 0;
        // Taken after the start, so only the answers to requests are measured, not the setup.
        const long before = kv3::test::allocationCount();
        for (int i = 0; i < c.requests; ++i)
            port.board({rpNext}, link);
        EXPECT_EQ(kv3::test::allocationCount() - before, 0);
        EXPECT_EQ(port.sent, c.bytes);
        port.board({rpDone}, link);
        // In the other two cases the link is idle by now and drops these bytes.
        port.board({rpIdentify, 0x0B}, link); // after the firmware: re-identified
        ASSERT_EQ(link.state(), lkIdle);
    }
}
