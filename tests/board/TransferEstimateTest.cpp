#include "TransferEstimate.h"
#include "Language.h"

#include <gtest/gtest.h>

using kv3::TransferEstimate;

TEST(TransferEstimate, IsUnknownAtFirstThenTellsRateAndTimeLeft) {
    TransferEstimate e;
    e.start(100000, 0);
    EXPECT_FALSE(e.known());
    EXPECT_EQ(e.secondsLeft(), -1);
    EXPECT_TRUE(e.text().isEmpty());
    EXPECT_FALSE(e.update(500, 100)) << "too soon for a sample";
    ASSERT_TRUE(e.update(2500, 250)); // 10,000 bytes a second
    EXPECT_DOUBLE_EQ(e.bytesPerSecond(), 10000);
    EXPECT_EQ(e.secondsLeft(), 10); // 97,500 bytes left: 9.75 s, rounded up
    EXPECT_EQ(e.text(), QStringLiteral("10,0 КБ/с, осталось 10 с"));
}

TEST(TransferEstimate, StaysSteadyWhenChunksComeUnevenly) {
    // 11,520 bytes a second on average (the wire at 115,200 baud), but the requests come in
    // bursts: a sample may see twice the rate or none at all.
    TransferEstimate e;
    e.start(1000000, 0);
    std::int64_t sent = 0;
    int lowest = 1 << 30;
    int highest = 0;
    for (int step = 1; step <= 80; ++step) {
        sent += step % 2 ? 0 : 2 * 2880; // nothing, then two samples' worth
        if (e.update(sent, step * 250) && step > 20) {
            lowest = std::min(lowest, int(e.bytesPerSecond()));
            highest = std::max(highest, int(e.bytesPerSecond()));
        }
    }
    EXPECT_GT(lowest, 11520 * 0.75);
    EXPECT_LT(highest, 11520 * 1.25) << "a single burst hardly moves it";

    // A real change of rate is followed within a few seconds.
    for (int step = 81; step <= 100; ++step) {
        sent += 1440; // half the rate
        e.update(sent, step * 250);
    }
    EXPECT_NEAR(e.bytesPerSecond(), 5760, 600);
}

TEST(TransferEstimate, SlowTransfersInBytesAndNothingLeftAtTheEnd) {
    TransferEstimate e;
    e.start(1000, 0);
    ASSERT_TRUE(e.update(200, 1000));
    EXPECT_EQ(e.text(), QStringLiteral("200 Б/с, осталось 4 с"));
    ASSERT_TRUE(e.update(1000, 5000));
    EXPECT_EQ(e.secondsLeft(), 0);
}

TEST(TransferEstimate, SpeaksTheLanguageChosenWithItsDecimalMark) {
    struct Case {
        const char* language;
        const char* fast; // 23,200 bytes a second, 117,400 bytes left
        const char* slow; // 200 bytes a second
    };
    const Case cases[] = {
        {"ru", "23,2 КБ/с, осталось 6 с", "200 Б/с, осталось 4 с"},
        {"en", "23.2 KB/s, 6 s left", "200 B/s, 4 s left"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kv3::useLanguage(QString::fromLatin1(c.language)));
        TransferEstimate fast;
        fast.start(123200, 0);
        ASSERT_TRUE(fast.update(5800, 250));
        EXPECT_EQ(fast.text(), QString::fromUtf8(c.fast)) << c.language;
        TransferEstimate slow;
        slow.start(1000, 0);
        ASSERT_TRUE(slow.update(200, 1000));
        EXPECT_EQ(slow.text(), QString::fromUtf8(c.slow)) << c.language;
    }
    kv3::useLanguage(QStringLiteral("ru"));
}
