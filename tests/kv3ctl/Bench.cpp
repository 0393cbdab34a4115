// kv3ctl's benchmark against kv3sim, with the floors to measure it by:
//  - floor A: a plain uploader in this process with no event loop (raw termios, a blocking read
//    of each request byte, a write of the chunk);
//  - floor B: a lockstep host in plain C as a process of its own (poll, read, write), the
//    measure of the goals;
//  - kv3ctl uploading the same files; the configurator's window in its link bench (tests/sim,
//    given by --window-bench); and the devconfig program itself, as people run it, driven by
//    the hands of tests/sim: offscreen, and on the X display with the accessibility bridge on
//    when the run has a display and a session bus (tests/kv3ctl/bench.sh gives it both);
//  - the per-request turnaround of each (kv3sim measures it: from its request byte leaving to
//    the whole answer arriving) as a ratio of the floors;
//  - `kv3ctl identify`, the whole process from start to exit;
//  - `kv3ctl pictures` at 115200 baud, its time phase by phase against the wire time of its
//    bytes; eight boards at once against one board alone.
// --short: one round, few repetitions, no goals judged (the check that everything still runs).
#include "SimProcess.h"
#include "WireTimeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kPictureSize = 23234;
constexpr qint64 kFirmwareSize = 256 * 1024;
constexpr double kGoalMedianRatio = 1.2; // of floor B
constexpr double kGoalP99Ratio = 2.0;
constexpr double kGoalIdentifyMs = 60;
constexpr double kGoalWireRatio = 1.05;
constexpr double kGoalEightBoardsRatio = 1.15;
constexpr double kBaud = 115200;

// Nearest-rank percentile of sorted samples.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty())
        return 0;
    const auto rank = std::size_t(std::max(1.0, std::ceil(p / 100.0 * double(sorted.size()))));
    return sorted[rank - 1];
}

// The time of every request of the uploads in a transcript, sorted.
std::vector<double> requestTimes(const QJsonObject& transcript) {
    std::vector<double> us;
    for (const QString& kind : {QStringLiteral("pictures"), QStringLiteral("firmware")})
        for (const QJsonObject& t : transfersOf(transcript, kind))
            for (const QJsonValue& e : t["exchanges"].toArray())
                us.push_back(double(e["us"].toInteger()));
    std::sort(us.begin(), us.end());
    return us;
}

// The floor: blocking reads and writes on the raw device, nothing else.
class PlainUploader {
public:
    explicit PlainUploader(const QString& device) {
        fd_ = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (fd_ < 0)
            throw std::runtime_error(device.toStdString() + ": " + std::strerror(errno));
        termios t{};
        ::tcgetattr(fd_, &t);
        ::cfmakeraw(&t);
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        ::tcsetattr(fd_, TCSANOW, &t);
    }
    ~PlainUploader() { ::close(fd_); }

    // Sends the frame, then answers every 07 with the next chunk until 09 comes.
    bool upload(const QByteArray& frame, const QByteArray& data) {
        if (!writeAll(frame.constData(), frame.size()))
            return false;
        qsizetype sent = 0;
        for (;;) {
            unsigned char request = 0;
            if (::read(fd_, &request, 1) != 1)
                return false;
            if (request == 0x09)
                return sent == data.size();
            if (request != 0x07)
                continue;
            const qsizetype n = std::min<qsizetype>(32, data.size() - sent);
            if (n > 0 && !writeAll(data.constData() + sent, n))
                return false;
            sent += n;
        }
    }

private:
    bool writeAll(const char* p, qsizetype n) {
        while (n > 0) {
            const ssize_t put = ::write(fd_, p, std::size_t(n));
            if (put <= 0)
                return false;
            p += put;
            n -= put;
        }
        return true;
    }
    int fd_ = -1;
};

QByteArray picturesFrame(qint64 size) {
    return QByteArray("\x01\x08", 2) + char(size >> 8) + char(size);
}

QByteArray firmwareFrame(qint64 size) {
    return QByteArray("\x01\x03", 2) + char(size >> 24) + char(size >> 16) + char(size >> 8) +
           char(size);
}

struct Run {
    int exitCode = -1;
    double ms = 0;
    double cpuMs = 0; // user and system time of the process
};

double childrenCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

Run kv3ctl(const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // The simulators, children too, run on and are not counted until they end.
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(KV3CTL_EXE), args);
    if (!p.waitForFinished(600000))
        return {};
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, ms,
            childrenCpuMs() - cpuBefore};
}

QString argument(const QStringList& args, const QString& name) {
    const qsizetype at = args.lastIndexOf(name); // the last one given counts
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

// The lockstep host in C: both files to one board.
bool lockstepHost(const QString& device, const QString& picturePath, const QString& firmwarePath) {
    for (const auto& [kind, path] :
         {std::pair{"pictures", picturePath}, {"firmware", firmwarePath}}) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(LOCKSTEP_HOST_EXE), {device, QString::fromLatin1(kind), path});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return false;
    }
    return true;
}

// How the devconfig program is started for a round.
enum class Face { Offscreen, Bridge };

#ifdef DEVCONFIG_EXE
// The devconfig program as a user starts it, with the hands that answer its dialogs and press
// its buttons: the picture file, then the firmware file. `said` takes what the hands reported.
bool devconfigProgram(Face face, const QString& device, const QString& picturePath,
                      const QString& firmwarePath, QString& said) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KV3_LANG"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kv3_bench_hands"));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(BENCH_HANDS_DIR));
    env.insert(QStringLiteral("KV3_BENCH_HANDS"),
               QStringLiteral("port=%1;pictures=%2;firmware=%3;rounds=1;listen=%4")
                   .arg(device, picturePath, firmwarePath,
                        face == Face::Bridge ? QStringLiteral("1") : QStringLiteral("0")));
    if (face == Face::Bridge) {
        // On the display, with the accessibility bridge on as a desktop with a screen reader
        // has it (and GNOME by default), and the screen reader's event listeners registered.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home.path());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral(DEVCONFIG_EXE), {});
    const bool ended = p.waitForFinished(180000);
    said = QString::fromUtf8(p.readAllStandardError());
    if (!ended)
        p.kill();
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           said.count(QStringLiteral("hands: firmware sent")) == 1;
}
#endif

bool canShowBridge() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") &&
           !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool shortRun = args.contains(QStringLiteral("--short"));
    const int rounds = shortRun ? 1 : std::max(1, argument(args, "--rounds").toInt());
    QTemporaryDir dir;
    const QString picturePath = dir.filePath("bench.pct");
    const QString firmwarePath = dir.filePath("bench.kv3");
    const QByteArray pictures = randomBytes(kPictureSize, 7);
    const QByteArray firmware = randomBytes(kFirmwareSize, 8);
    for (const auto& [path, data] : {std::pair{picturePath, pictures}, {firmwarePath, firmware}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return 1;
    }
    bool met = true;

    // --- per-request turnaround, round by round: every host one right after the other, so
    // that all see the same load of the machine, and each round's figures are taken as ratios
    // of its own floors.
    const QString windowBench = argument(args, "--window-bench");
    struct Host {
        const char* name;
        std::vector<double> us;          // every request of every round
        std::vector<double> ratioA;      // per round: median over floor A's
        std::vector<double> medianRatio; // per round: median over floor B's
        std::vector<double> p99Ratio;    // per round: p99 over floor B's
    };
    Host floorA{"floor A: blocking reads, in-process", {}, {}, {}, {}};
    Host floorB{"floor B: plain C host (poll)", {}, {}, {}, {}};
    Host ctl{"kv3ctl", {}, {}, {}, {}};
    Host window{"window in its link bench (offscreen)", {}, {}, {}, {}};
    Host program{"devconfig program, offscreen", {}, {}, {}, {}};
    Host bridge{"devconfig, X + bridge + listener", {}, {}, {}, {}};
    QString bridgeSaid;
    QString bridgeMissing;
#ifndef DEVCONFIG_EXE
    bridgeMissing = QStringLiteral("the configurator is not built here");
#else
    if (!canShowBridge())
        bridgeMissing = QStringLiteral("no display or no session bus (tests/kv3ctl/bench.sh runs "
                                       "this under xvfb-run and dbus-run-session)");
#endif
    for (int i = 0; i < rounds; ++i) {
        std::vector<double> aRound, bRound, ctlRound, windowRound, programRound, bridgeRound;
        {
            SimProcess sim({"--quiet"});
            PlainUploader host(sim.devicePath());
            if (!host.upload(picturesFrame(kPictureSize), pictures) ||
                !host.upload(firmwareFrame(kFirmwareSize), firmware)) {
                std::fprintf(stderr, "kv3ctl bench: the plain uploader failed\n");
                return 1;
            }
            aRound = requestTimes(sim.stop());
        }
        {
            SimProcess sim({"--quiet"});
            if (!lockstepHost(sim.devicePath(), picturePath, firmwarePath)) {
                std::fprintf(stderr, "kv3ctl bench: the C lockstep host failed\n");
                return 1;
            }
            bRound = requestTimes(sim.stop());
        }
        {
            SimProcess sim({"--quiet"});
            if (kv3ctl({"pictures", picturePath, "--port", sim.devicePath()}).exitCode != 0 ||
                kv3ctl({"flash", firmwarePath, "--port", sim.devicePath()}).exitCode != 0) {
                std::fprintf(stderr, "kv3ctl bench: an upload with kv3ctl failed\n");
                return 1;
            }
            ctlRound = requestTimes(sim.stop());
        }
        if (!windowBench.isEmpty()) {
            // The window's own link bench, one round, keeps the simulator's transcript.
            const QString transcript = dir.filePath("window.json");
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(windowBench, {"--rounds", "1", "--transcript", transcript});
            p.waitForFinished(600000);
            QFile f(transcript);
            if (f.open(QIODevice::ReadOnly))
                windowRound = requestTimes(QJsonDocument::fromJson(f.readAll()).object());
        }
#ifdef DEVCONFIG_EXE
        for (const Face face : {Face::Offscreen, Face::Bridge}) {
            if (face == Face::Bridge && !bridgeMissing.isEmpty())
                continue;
            SimProcess sim({"--quiet"});
            QString said;
            if (!devconfigProgram(face, sim.devicePath(), picturePath, firmwarePath, said)) {
                std::fprintf(stderr, "kv3ctl bench: the devconfig program's uploads failed:\n%s",
                             qPrintable(said));
                return 1;
            }
            (face == Face::Bridge ? bridgeRound : programRound) = requestTimes(sim.stop());
            if (face == Face::Bridge)
                bridgeSaid = said;
        }
#endif
        const double aMedian = percentile(aRound, 50);
        const double bMedian = percentile(bRound, 50);
        const double bP99 = percentile(bRound, 99);
        for (auto [host, round] : {std::pair{&floorA, &aRound},
                                   {&floorB, &bRound},
                                   {&ctl, &ctlRound},
                                   {&window, &windowRound},
                                   {&program, &programRound},
                                   {&bridge, &bridgeRound}}) {
            if (round->empty())
                continue;
            host->us.insert(host->us.end(), round->begin(), round->end());
            host->ratioA.push_back(percentile(*round, 50) / aMedian);
            host->medianRatio.push_back(percentile(*round, 50) / bMedian);
            host->p99Ratio.push_back(percentile(*round, 99) / bP99);
        }
    }
    std::printf("Per-request turnaround (kv3sim: request byte leaving -> whole answer arrived), "
                "uploads of 23,234 and 262,144 bytes; %d rounds of every host, one after the "
                "other:\n\n",
                rounds);
    std::printf("%-38s %8s %9s %9s %11s %11s %11s\n", "host", "requests", "median us", "p99 us",
                "median/B*", "p99/B*", "median/A*");
    for (Host* h : {&floorA, &floorB, &ctl, &window, &program, &bridge}) {
        if (h->us.empty())
            continue;
        for (auto* v : {&h->us, &h->ratioA, &h->medianRatio, &h->p99Ratio})
            std::sort(v->begin(), v->end());
        std::printf("%-38s %8zu %9.0f %9.0f %11.2f %11.2f %11.2f\n", h->name, h->us.size(),
                    percentile(h->us, 50), percentile(h->us, 99), percentile(h->medianRatio, 50),
                    percentile(h->p99Ratio, 50), percentile(h->ratioA, 50));
    }
    std::printf("* each round's figure over the same round's floor; the median of the rounds\n");
    if (!bridgeMissing.isEmpty())
        std::printf("devconfig with the accessibility bridge: not measured: %s\n",
                    qPrintable(bridgeMissing));
    else
        for (const QString& line : bridgeSaid.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("hands: accessibility")) ||
                line.startsWith(QLatin1String("hands: event listeners")))
                std::printf("devconfig on the display: %s\n", qPrintable(line.mid(7)));
    for (const Host* h : {&ctl, &program, &bridge}) {
        if (h->medianRatio.empty() || shortRun)
            continue;
        const bool ok = percentile(h->medianRatio, 50) <= kGoalMedianRatio &&
                        percentile(h->p99Ratio, 50) <= kGoalP99Ratio;
        met = met && ok;
        std::printf("goal for %s (median <= %.1fx, p99 <= %.0fx floor B): %s\n", h->name,
                    kGoalMedianRatio, kGoalP99Ratio, ok ? "met" : "MISSED");
    }

    // --- kv3ctl identify, start to exit
    {
        SimProcess sim({"--quiet"});
        std::vector<double> ms;
        std::vector<double> cpu;
        const int runs = shortRun ? 3 : 30;
        for (int i = 0; i < runs; ++i) {
            const Run r = kv3ctl({"identify", "--port", sim.devicePath()});
            if (r.exitCode != 0) {
                std::fprintf(stderr, "kv3ctl bench: identify failed\n");
                return 1;
            }
            ms.push_back(r.ms);
            cpu.push_back(r.cpuMs);
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        const double median = percentile(ms, 50);
        const bool ok = median <= kGoalIdentifyMs;
        met = met && (ok || shortRun);
        std::printf("\nkv3ctl identify, whole process (%d runs): median %.1f ms, min %.1f ms, "
                    "max %.1f ms; goal median <= %.0f ms: %s\n  processor time of the process "
                    "(user + system): median %.1f ms\n",
                    runs, median, ms.front(), ms.back(), kGoalIdentifyMs,
                    shortRun ? "not judged"
                    : ok     ? "met"
                             : "MISSED",
                    percentile(cpu, 50));
    }

    // --- the picture file at the real line speed: one board, phase by phase, then eight
    {
        const int boardCount = shortRun ? 2 : 8;
        std::vector<std::unique_ptr<SimProcess>> boards;
        for (int i = 0; i < boardCount; ++i)
            boards.push_back(std::make_unique<SimProcess>(
                QStringList{"--quiet", "--baud", QString::number(kBaud)}));
        QStringList one = {"pictures", picturePath, "--port", boards[0]->devicePath()};
        QStringList all = {"pictures", picturePath};
        for (const auto& b : boards)
            all << "--port" << b->devicePath();
        const std::int64_t startUs = monotonicUs();
        const Run alone = kv3ctl(one);
        const std::int64_t endUs = monotonicUs();
        const WireTimeline line = WireTimeline::of(boards[0]->snapshot(), startUs, endUs, kBaud);
        // The floor of the same: the C host's upload alone, on the same board.
        const std::int64_t hostStartUs = monotonicUs();
        QProcess host;
        host.setStandardOutputFile(QProcess::nullDevice());
        host.start(QStringLiteral(LOCKSTEP_HOST_EXE),
                   {boards[0]->devicePath(), QStringLiteral("pictures"), picturePath});
        const bool hostDone = host.waitForFinished(60000) && host.exitCode() == 0;
        const WireTimeline hostLine =
            WireTimeline::of(boards[0]->snapshot(), hostStartUs, monotonicUs(), kBaud);
        const Run together = kv3ctl(all);
        bool intact = alone.exitCode == 0 && together.exitCode == 0;
        for (const auto& b : boards)
            intact = intact && b->stored("pictures.pct") == pictures;
        const double wireRatio = line.wholeMs / line.wireMs;
        const bool wireOk = intact && line.complete && wireRatio <= kGoalWireRatio;
        std::printf("\nkv3ctl pictures to one board at %.0f baud, whole process %.0f ms against "
                    "%.0f ms of wire time of its bytes: %.3fx; goal <= %.2fx: %s\n%s",
                    kBaud, line.wholeMs, line.wireMs, wireRatio, kGoalWireRatio,
                    shortRun ? "not judged"
                    : wireOk ? "met"
                             : "MISSED",
                    qPrintable(line.text(QStringLiteral("  "))));
        if (hostDone && hostLine.complete)
            std::printf("  floor B, the C host's picture upload alone: %.0f ms against %.0f ms "
                        "of wire time: %.3fx\n",
                        hostLine.wholeMs, hostLine.wireMs, hostLine.wholeMs / hostLine.wireMs);
        const double ratio = together.ms / alone.ms;
        const bool ok = intact && ratio <= kGoalEightBoardsRatio;
        if (!shortRun)
            met = met && ok && wireOk;
        std::printf("%d boards at once %.0f ms against one board %.0f ms: %.3fx; stored intact: "
                    "%s; goal <= %.2fx: %s\n",
                    boardCount, together.ms, alone.ms, ratio, intact ? "yes" : "NO",
                    kGoalEightBoardsRatio,
                    shortRun ? "not judged"
                    : ok     ? "met"
                             : "MISSED");
        if (!intact)
            return 1;
    }
    return met ? 0 : 3;
}
