#pragma once

#include "CommonTexts.h"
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

    // One line on what was found: the board's version, "нет ответа", or why the port would
    // not open.
    QString outcomeText() const {
        switch (outcome) {
        case Outcome::Answered:
            return text;
        case Outcome::Unopenable:
            return commonTexts::text(commonTexts::kProbeUnopenable)
                .arg(text.section(QLatin1Char('\n'), 0, 0));
        case Outcome::NoAnswer:
            break;
        }
        return commonTexts::text(commonTexts::kProbeSilent);
    }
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
