#pragma once

#include "PortProber.h"
#include "protocol.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace kv3 {

class ComPort;

// Finds boards: sends the identify command to every port at once and waits for the reply on
// each for the usual second. A board that answered is released with the disconnect command.
class BoardProbe : public PortProber {
    Q_OBJECT
public:
    explicit BoardProbe(QObject* parent = nullptr);
    ~BoardProbe() override;

    void setTimeout(int ms) { timeoutMs_ = ms; }
    void probe(const QStringList& ports, const PortSettings& line) override;
    bool running() const { return !pending_.empty(); }
    const std::vector<ProbeResult>& results() const { return results_; }

private:
    struct Pending {
        QString name;
        std::unique_ptr<ComPort> port;
        IdentifyReply reply;
    };

    void received(Pending& p);
    void done(Pending& p, ProbeResult::Outcome outcome, const QString& text, int version = -1);
    void timedOut();

    int timeoutMs_ = 1000;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::vector<ProbeResult> results_;
    QTimer timer_;
};

} // namespace kv3
