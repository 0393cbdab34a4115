#pragma once

#include "BoardProbe.h"
#include "PortSettings.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace kv3 {

// Finding the board: every port asked at once for a board (BoardProbe, a second for all), each
// board that answered let go again at once. One board listed under two names (a link and its
// device) is one board. ended() tells what was found; the faces only show it (kv3ctl's
// `ports --probe` and `--port auto`).
class BoardSearch : public QObject {
    Q_OBJECT
public:
    struct Result {
        std::vector<ListedPort> listed;  // the ports asked
        std::vector<ProbeResult> probed; // what each port's asking found
        QStringList boards;              // the ports a board answered on, each board once

        // What asking `port` found; null when it was not asked.
        const ProbeResult* resultFor(const QString& port) const;
    };

    explicit BoardSearch(QObject* parent = nullptr);
    ~BoardSearch() override;

    // Asks every listed port, with the line settings of `line` (its port name is not used).
    void start(const PortSettings& line);
    // Asks the ports given.
    void start(const std::vector<ListedPort>& ports, const PortSettings& line);
    bool running() const { return running_; }
    const Result& result() const { return result_; }

signals:
    void ended(const kv3::BoardSearch::Result& result);

private:
    void finish();

    BoardProbe prober_;
    Result result_;
    bool running_ = false;
};

} // namespace kv3
