#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>

// Where the time of one whole session with a simulated board went: the host's start and end
// (on the monotonic clock, as monotonicUs() reads it) put on one line with the transfers the
// simulator recorded, each phase beside the wire time of its bytes at the simulator's line
// speed.
struct WireTimeline {
    struct Phase {
        QString name;
        double ms = 0;
        double wireMs = 0;
    };
    QList<Phase> phases;
    double wholeMs = 0;
    double wireMs = 0;     // every byte of the session at the line speed
    bool complete = false; // the simulator recorded the transfers and its clock

    // `startUs` and `endUs`: the host's start and end; `baud`: the simulator's line speed.
    static WireTimeline of(const QJsonObject& transcript, std::int64_t startUs, std::int64_t endUs,
                           double baud);
    // One line per phase, each indented by `indent`.
    QString text(const QString& indent) const;
};

// The monotonic clock, in microseconds; the simulator's transcript gives its start on it.
std::int64_t monotonicUs();
