/*
 * Asks a set of serial ports at the same time whether a board is there and gathers one result for
 * each. probe() opens the ports and sends the question, received() feeds incoming bytes to the
 * port's own reply parser, and done() closes a port and records its outcome. A single timer bounds
 * the whole round, and timedOut() ends whatever still waits. The round is over when pending_ is
 * empty, which also decides running().
 */
#include "BoardProbe.h"

#include "BoardEvents.h"
#include "BoardTexts.h"
#include "ComPort.h"
#include "protocol.h"

#include <algorithm>

namespace kv3 {

BoardProbe::BoardProbe(QObject* parent) : PortProber(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // each port gets its whole second
    connect(&timer_, &QTimer::timeout, this, &BoardProbe::timedOut);
}

BoardProbe::~BoardProbe() = default;

void BoardProbe::probe(const QStringList& ports, const PortSettings& line) {
    if (running())
        return;
    results_.clear();
    // One second for all, from the first question on.
    timer_.start(timeoutMs_);
    const CommandFrame identify = CommandFrame::plain(cmdIdentify);
    // Ports that fail to open or to take the question are reported from inside this call, so
    // listeners must be connected before it.
    std::vector<Pending*> opened;
    for (const QString& name : ports) {
        auto p = std::make_unique<Pending>();
        p->name = name;
        p->port = std::make_unique<ComPort>();
        PortSettings s = line;
        s.portName = name;
        p->port->setSettings(s);
        try {
            p->port->open();
            p->port->write(identify.bytes.data(), identify.size);
        } catch (const PortError&) {
            // On one line: it stands beside the port in a list.
            const QString why = p->port->openFailure().simplified();
            p->port->close();
            results_.push_back({name, ProbeResult::Outcome::Unopenable,
                                why.isEmpty() ? texts::text(texts::kPortError) : why});
            emit portProbed(results_.back());
            continue;
        }
        // The lambdas may keep this pointer: the Pending lives on the heap, and growth of pending_
        // moves only its owner.
        Pending* raw = p.get();
        connect(raw->port.get(), &ComPort::readyRead, this, [this, raw] { received(*raw); });
        connect(raw->port.get(), &ComPort::failed, this, [this, raw](const QString&) {
            done(*raw, ProbeResult::Outcome::NoAnswer, QString());
        });
        pending_.push_back(std::move(p));
    }
    if (pending_.empty()) {
        timer_.stop();
        emit finished();
    }
}

// The parser in p keeps its state between calls, so a reply split over several readyRead signals
// is still put together. Bytes after the version are ignored.
void BoardProbe::received(Pending& p) {
    std::uint8_t buffer[64];
    std::optional<std::uint8_t> version;
    try {
        for (std::int64_t n; !version && (n = p.port->read(buffer, sizeof buffer)) > 0;)
            for (std::int64_t i = 0; i < n && !version; ++i)
                version = p.reply.take(buffer[i]);
    } catch (const PortError&) {
        done(p, ProbeResult::Outcome::NoAnswer, QString());
        return;
    }
    if (!version)
        return;
    try {
        const CommandFrame release = CommandFrame::plain(cmdDisconnect);
        p.port->write(release.bytes.data(), release.size);
    } catch (const PortError&) {
        // Released by closing all the same.
    }
    done(p, ProbeResult::Outcome::Answered, versionName(*version), *version);
}

void BoardProbe::done(Pending& p, ProbeResult::Outcome outcome, const QString& text, int version) {
    // A port counts once: if its entry has already gone from pending_, nothing more is recorded.
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const std::unique_ptr<Pending>& q) { return q.get() == &p; });
    if (it == pending_.end())
        return;
    // Disconnected before closing, so that a signal from close() cannot lead back here.
    p.port->disconnect(this);
    p.port->close();
    results_.push_back({p.name, outcome, text, version});
    // Deleted once the port's own signal that brought us here has returned.
    (*it)->port.release()->deleteLater();
    // This destroys p, so its name is copied into the result first.
    pending_.erase(it);
    emit portProbed(results_.back());
    if (pending_.empty()) {
        timer_.stop();
        emit finished();
    }
}

void BoardProbe::timedOut() {
    // Each done() erases the front entry, so the loop ends, and the last one emits finished().
    while (!pending_.empty())
        done(*pending_.front(), ProbeResult::Outcome::NoAnswer, QString());
}

} // namespace kv3
