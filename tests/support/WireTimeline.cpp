#include "WireTimeline.h"

#include <QJsonArray>

#include <chrono>

namespace {

qint64 hexBytes(const QJsonValue& v) {
    return (v.toString().size() + 1) / 3;
}

// The bytes of one transfer on the line, both ways: the frame, then the board's requests (or
// the record's bytes) with the host's answers (or echoes) and the closing 09 of a write, or
// else what the board sent (the identify reply).
qint64 wireBytes(const QJsonObject& t) {
    const QString kind = t["kind"].toString();
    qint64 n = hexBytes(t["frame"]);
    const QJsonArray exchanges = t["exchanges"].toArray();
    if (exchanges.isEmpty())
        return n + hexBytes(t["board_sent"]);
    for (const QJsonValue& e : exchanges)
        n += 1 + hexBytes(e["answer"]);
    if (kind != QLatin1String("read-config"))
        ++n; // the closing 09
    return n;
}

QString phaseName(const QString& kind) {
    if (kind == QLatin1String("identify"))
        return QStringLiteral("identify");
    if (kind == QLatin1String("read-config"))
        return QStringLiteral("record read");
    if (kind == QLatin1String("pictures"))
        return QStringLiteral("picture upload");
    if (kind == QLatin1String("firmware"))
        return QStringLiteral("firmware upload");
    return kind;
}

} // namespace

std::int64_t monotonicUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

WireTimeline WireTimeline::of(const QJsonObject& transcript, std::int64_t startUs,
                              std::int64_t endUs, double baud) {
    WireTimeline w;
    w.wholeMs = double(endUs - startUs) / 1000.0;
    if (!transcript.contains(QStringLiteral("clock_start_us")))
        return w;
    const std::int64_t zero = transcript["clock_start_us"].toInteger();
    const double byteMs = 10.0 / baud * 1000.0; // start, 8 data bits, stop
    std::int64_t at = startUs;
    QString before = QStringLiteral("start to the first frame");
    for (const QJsonValue& v : transcript["transfers"].toArray()) {
        const QJsonObject t = v.toObject();
        const std::int64_t from = zero + t["at_us"].toInteger();
        const std::int64_t to = zero + t["end_us"].toInteger();
        if (from < startUs || from > endUs)
            continue; // another host's session on the same board
        const double wire = double(wireBytes(t)) * byteMs;
        // The frame has arrived when the simulator notes the transfer: its bytes' time is the
        // host's before that.
        const double frameMs = double(hexBytes(t["frame"])) * byteMs;
        w.phases.append({before, double(from - at) / 1000.0, frameMs});
        w.phases.append(
            {phaseName(t["kind"].toString()), double(to - from) / 1000.0, wire - frameMs});
        w.wireMs += wire;
        at = to;
        before = QStringLiteral("after ") + phaseName(t["kind"].toString());
    }
    w.phases.append({before + QStringLiteral(" to the end"), double(endUs - at) / 1000.0, 0});
    w.complete = true;
    return w;
}

QString WireTimeline::text(const QString& indent) const {
    QString out;
    for (const Phase& p : phases)
        out += QStringLiteral("%1%2 %3 ms   (wire %4 ms)\n")
                   .arg(indent)
                   .arg(p.name, -36)
                   .arg(p.ms, 8, 'f', 1)
                   .arg(p.wireMs, 7, 'f', 1);
    return out;
}
