// Delivering received bytes one unit per event must not allocate: every allocation of this
// test program is counted while the component re-delivers waiting bytes.
#include "AllocationCounter.h"
#include "ComPort.h"

#include <QEventLoop>
#include <QTimer>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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
    const long beforeOpen = kv3::test::allocationCount();
    port.open();
    ASSERT_GT(kv3::test::allocationCount(), beforeOpen) << "the counter sees allocations";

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
            atFirst = kv3::test::allocationCount();
        if (got == 200) {
            redelivering = kv3::test::allocationCount() - atFirst;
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
