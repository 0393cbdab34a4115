// "Найти плату" benchmark: eight ports, of which two are simulated boards and six are
// pseudo-terminals where nothing ever answers; the board search of the configurator asks them
// all, and the time from the start to the last result is measured.
#include "BoardProbe.h"
#include "SimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr double kGoalMs = 1500;
    // --short: one round, no goal judged.
    const bool shortRun = app.arguments().contains(QStringLiteral("--short"));
    const int rounds = shortRun ? 1 : 5;
    SimProcess first({"--quiet"});
    SimProcess second({"--quiet"});
    QStringList ports{first.devicePath(), second.devicePath()};
    std::vector<int> silent;
    for (int i = 0; i < 6; ++i) {
        const int fd = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd < 0 || ::grantpt(fd) != 0 || ::unlockpt(fd) != 0) {
            std::fprintf(stderr, "probe bench: no pseudo-terminal\n");
            return 1;
        }
        silent.push_back(fd);
        ports << QString::fromLocal8Bit(::ptsname(fd));
    }
    std::vector<double> runs;
    for (int round = 0; round < rounds; ++round) {
        kv3::BoardProbe probe;
        QEventLoop loop;
        QObject::connect(&probe, &kv3::PortProber::finished, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        probe.probe(ports, kv3::PortSettings{});
        if (probe.running())
            loop.exec();
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        const auto answered =
            std::count_if(probe.results().begin(), probe.results().end(), [](const auto& r) {
                return r.outcome == kv3::ProbeResult::Outcome::Answered;
            });
        if (answered != 2) {
            std::fprintf(stderr, "probe bench: %d boards answered, not 2\n", int(answered));
            return 1;
        }
        for (int fd : silent) { // what the search sent, so the next round starts clean
            char sink[64];
            while (::read(fd, sink, sizeof sink) > 0) {
            }
        }
    }
    std::sort(runs.begin(), runs.end());
    const bool met = runs.back() <= kGoalMs;
    std::printf("find the board over 8 ports (2 boards, 6 silent), %d rounds: median %.0f ms, "
                "slowest %.0f ms (goal <= %.0f ms): %s\n",
                rounds, runs[runs.size() / 2], runs.back(), kGoalMs,
                shortRun ? "not judged"
                : met    ? "met"
                         : "MISSED");
    for (int fd : silent)
        ::close(fd);
    return met || shortRun ? 0 : 3;
}
