/*
 * Turns byte counts and times given by the caller into a smoothed rate and a time left; it reads
 * no clock itself. A rate of 0 stands for "not known yet".
 */
#include "TransferEstimate.h"

#include "BoardTexts.h"

#include <cmath>

namespace kv3 {

namespace {

// Weight of the newest sample: over about ten samples (2.5 s) the rate follows a change.
constexpr double kWeight = 0.2;

} // namespace

void TransferEstimate::start(std::int64_t total, std::int64_t atMs) {
    total_ = total;
    sent_ = 0;
    lastSent_ = 0;
    lastMs_ = atMs;
    rate_ = 0;
}

bool TransferEstimate::update(std::int64_t sent, std::int64_t atMs) {
    // Kept even when no sample is taken, so the time left follows the newest count, while
    // lastSent_ and lastMs_ wait and the next sample spans the whole gap.
    sent_ = sent;
    const std::int64_t elapsed = atMs - lastMs_;
    if (elapsed < kSampleMs)
        return false;
    const double sample = double(sent - lastSent_) * 1000.0 / double(elapsed);
    // The first sample is taken as it is. After that, a rate of 1000 and a sample of 2000 give 0.2
    // * 2000 + 0.8 * 1000 = 1200.
    rate_ = rate_ > 0 ? kWeight * sample + (1 - kWeight) * rate_ : sample;
    lastSent_ = sent;
    lastMs_ = atMs;
    return true;
}

int TransferEstimate::secondsLeft() const {
    if (!known())
        return -1;
    // A count past the total gives 0, not a negative time. 1000 bytes left at 300 a second are
    // 3.33 s, shown as 4.
    const double left = double(std::max<std::int64_t>(0, total_ - sent_)) / rate_;
    return int(std::ceil(left));
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1).replace(
        QLatin1Char('.'), texts::text(texts::kDecimalMark.source, texts::kDecimalMark.comment));
}

QString rateText(double bytesPerSecond) {
    using texts::text;
    if (bytesPerSecond < 1000)
        return text(texts::kBytesPerSecond).arg(qRound(bytesPerSecond));
    return text(texts::kKilobytesPerSecond).arg(oneDecimal(bytesPerSecond / 1000));
}

QString TransferEstimate::text() const {
    if (!known())
        return {};
    return rateText(rate_) + texts::text(texts::kSecondsLeft).arg(secondsLeft());
}

} // namespace kv3
