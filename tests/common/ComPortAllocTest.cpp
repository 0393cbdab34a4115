// Delivering received bytes one unit per event must not allocate: every allocation of this
// test program is counted while the component re-delivers waiting bytes.
#include "ComPort.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace kv3;

TEST(ComPortAllocation, WaitingBytesAreRedeliveredWithoutAllocating) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    ComPort port;
    PortSettings s;
    s.portName = QString::fromLocal8Bit(::ptsname(master));
    port.setSettings(s);
    const long beforeOpen = allocations.load();
    port.open();
    ASSERT_GT(allocations.load(), beforeOpen) << "the counter sees allocations";

    // All 200 bytes wait before the first delivery; each delivery takes one of them.
    std::uint8_t bytes[200] = {};
    ASSERT_EQ(::write(master, bytes, sizeof bytes), ssize_t(sizeof bytes));
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    int got = 0;
    long atFirst = 0;
    long redelivering = -1;
    QObject::connect(&port, &ComPort::rxChar, [&](int) {
        std::uint8_t b = 0;
        got += int(port.read(&b, 1));
        if (got == 1)
            atFirst = allocations.load();
        if (got == 200) {
            redelivering = allocations.load() - atFirst;
            loop.quit();
        }
    });
    guard.start(3000);
    loop.exec();
    EXPECT_EQ(got, 200);
    EXPECT_EQ(redelivering, 0) << "allocations between the first and the last delivery";
    port.close();
    ::close(master);
}
