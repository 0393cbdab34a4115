#pragma once

#include "PortSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kv3 {

// What asking one port for a board found.
struct ProbeResult {
    enum class Outcome { Answered, NoAnswer, Unopenable };
    QString port;
    Outcome outcome = Outcome::NoAnswer;
    QString text;     // the board's version, or why the port could not be opened
    int version = -1; // the version byte of a board that answered
};

// Asks serial ports, all at once, whether a board answers on them. Only done when the user
// asks: devices on other ports may not like stray bytes.
class PortProber : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Probes `ports` with the line settings of `line` (its port name is not used); each port's
    // result is reported as it comes, then finished().
    virtual void probe(const QStringList& ports, const PortSettings& line) = 0;

signals:
    void portProbed(const kv3::ProbeResult& result);
    void finished();
};

} // namespace kv3
