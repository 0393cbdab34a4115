#include "PacedProgress.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using kv3::PacedProgress;

namespace {
// Lets the event loop run until the bar shows `value`, or a second has passed.
bool showsSoon(const QProgressBar& bar, int value) {
    for (int waited = 0; bar.value() != value && waited < 1000; waited += 5)
        QTest::qWait(5);
    return bar.value() == value;
}
} // namespace

// An upload's percents come many times between two turns of the event loop: the bar (and with
// it a screen reader) takes the first at once and the latest one a moment later, not each.
TEST(PacedProgress, ABurstOfPercentsReachesTheBarAsItsFirstAndItsLatest) {
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(0);
    PacedProgress progress(bar);
    QSignalSpy taken(&bar, &QProgressBar::valueChanged);

    for (int percent = 1; percent <= 60; ++percent)
        progress.setValue(percent);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(taken.count(), 1);

    ASSERT_TRUE(showsSoon(bar, 60));
    EXPECT_EQ(taken.count(), 2);

    // The end and the start of a transfer are shown at once, held back or not.
    progress.setValue(61);
    progress.setValue(100);
    EXPECT_EQ(bar.value(), 100);
    progress.setValue(0);
    EXPECT_EQ(bar.value(), 0);
    // Nothing held back comes after them.
    QTest::qWait(3 * PacedProgress::kPaintMs);
    EXPECT_EQ(bar.value(), 0);
}
