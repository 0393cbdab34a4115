#pragma once

#include <QString>

#include <cstdint>

namespace kv3 {

// `value` with one decimal, written with the decimal mark of the language shown ("2,1").
QString oneDecimal(double value);

// A transfer rate as people read it: "23,2 КБ/с" from 1000 bytes a second, "200 Б/с" below, with
// the decimal mark of the language shown.
QString rateText(double bytesPerSecond);

// The rate of a running upload and the time it still needs, steady enough to read: samples
// closer than kSampleMs are taken together, and the rate is a moving average of the samples.
class TransferEstimate {
public:
    static constexpr std::int64_t kSampleMs = 250;

    void start(std::int64_t total, std::int64_t atMs);
    // `sent` bytes of the total at `atMs` since some fixed point; true when a new sample was
    // taken (the time to redraw).
    bool update(std::int64_t sent, std::int64_t atMs);

    bool known() const { return rate_ > 0; }
    double bytesPerSecond() const { return rate_; }
    // Seconds still needed at the current rate, rounded up; -1 while unknown.
    int secondsLeft() const;
    // "23,2 КБ/с, осталось 12 с"; empty while unknown.
    QString text() const;

private:
    std::int64_t total_ = 0;
    std::int64_t sent_ = 0;
    std::int64_t lastSent_ = 0;
    std::int64_t lastMs_ = 0;
    double rate_ = 0;
};

} // namespace kv3
