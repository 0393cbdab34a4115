/*
 * Runs one search over a list of ports and condenses the prober's results into the boards found.
 * start() resets the result and hands over the names; finish() runs later from the event loop,
 * fills the result and emits ended().
 */
#include "BoardSearch.h"

#include <algorithm>

namespace kv3 {

const ProbeResult* BoardSearch::Result::resultFor(const QString& port) const {
    for (const ProbeResult& r : probed)
        if (r.port == port)
            return &r;
    return nullptr;
}

BoardSearch::BoardSearch(QObject* parent) : QObject(parent) {
    // Queued: the end is told once the caller of start() listens, also when nothing was asked.
    connect(&prober_, &BoardProbe::finished, this, &BoardSearch::finish, Qt::QueuedConnection);
}

BoardSearch::~BoardSearch() = default;

void BoardSearch::start(const PortSettings& line) {
    start(listPorts(), line);
}

void BoardSearch::start(const std::vector<ListedPort>& ports, const PortSettings& line) {
    if (running())
        return;
    running_ = true;
    result_ = Result{};
    result_.listed = ports;
    QStringList names;
    for (const ListedPort& p : ports)
        names << p.name;
    prober_.probe(names, line);
}

void BoardSearch::finish() {
    // Cleared before ended(), so a listener may start another search; doing so resets result_,
    // which the signal's argument refers to.
    running_ = false;
    result_.probed = prober_.results();
    result_.boards.clear();
    // The first name to answer is kept; a later one that samePort() matches to it is left out of
    // boards but stays in probed.
    for (const ProbeResult& r : result_.probed)
        if (r.outcome == ProbeResult::Outcome::Answered &&
            std::none_of(result_.boards.begin(), result_.boards.end(),
                         [&](const QString& known) { return samePort(known, r.port); }))
            result_.boards << r.port;
    emit ended(result_);
}

} // namespace kv3
