// kv3ctl's benchmark against kv3sim, with the floor to measure it by:
//  - the floor: a plain uploader with no event loop (raw termios, a blocking read of each
//    request byte, a write of the chunk), the fastest any host can be on this machine;
//  - kv3ctl uploading the same files, and the configurator's window (tests/sim's link bench,
//    given by --window-bench);
//  - the per-request turnaround of each (kv3sim measures it: from its request byte leaving to
//    the whole answer arriving) as a ratio of the floor;
//  - `kv3ctl identify`, the whole process from start to exit;
//  - eight boards at 115200 baud given a picture file at once, against one board alone.
#include "SimProcess.h"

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
constexpr double kGoalMedianRatio = 1.3;
constexpr double kGoalP99Ratio = 2.0;
constexpr double kGoalIdentifyMs = 60;
constexpr double kGoalEightBoardsRatio = 1.15;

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
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = std::max(1, argument(args, "--rounds").toInt());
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

    // --- per-request turnaround, round by round: the floor, kv3ctl and the window one right
    // after the other, so that the three see the same load of the machine, and each round's
    // figures are taken as ratios of its own floor.
    const QString windowBench = argument(args, "--window-bench");
    struct Host {
        const char* name;
        std::vector<double> us;          // every request of every round
        std::vector<double> medianRatio; // per round, of the round's floor
        std::vector<double> p99Ratio;
    };
    Host floor{"floor: blocking reads, no loop", {}, {}, {}};
    Host ctl{"kv3ctl", {}, {}, {}};
    Host window{"configurator window", {}, {}, {}};
    for (int i = 0; i < rounds; ++i) {
        std::vector<double> floorRound, ctlRound, windowRound;
        {
            SimProcess sim({"--quiet"});
            PlainUploader host(sim.devicePath());
            if (!host.upload(picturesFrame(kPictureSize), pictures) ||
                !host.upload(firmwareFrame(kFirmwareSize), firmware)) {
                std::fprintf(stderr, "kv3ctl bench: the plain uploader failed\n");
                return 1;
            }
            floorRound = requestTimes(sim.stop());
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
        const double floorMedian = percentile(floorRound, 50);
        const double floorP99 = percentile(floorRound, 99);
        for (auto [host, round] :
             {std::pair{&floor, &floorRound}, {&ctl, &ctlRound}, {&window, &windowRound}}) {
            if (round->empty())
                continue;
            host->us.insert(host->us.end(), round->begin(), round->end());
            host->medianRatio.push_back(percentile(*round, 50) / floorMedian);
            host->p99Ratio.push_back(percentile(*round, 99) / floorP99);
        }
    }
    std::printf("Per-request turnaround (kv3sim: request byte leaving -> whole answer arrived), "
                "uploads of 23,234 and 262,144 bytes; %d rounds of the floor, kv3ctl and the "
                "window, one after the other:\n\n",
                rounds);
    std::printf("%-32s %8s %10s %10s %14s %14s\n", "host", "requests", "median us", "p99 us",
                "median/floor*", "p99/floor*");
    for (Host* h : {&floor, &ctl, &window}) {
        if (h->us.empty())
            continue;
        std::sort(h->us.begin(), h->us.end());
        std::sort(h->medianRatio.begin(), h->medianRatio.end());
        std::sort(h->p99Ratio.begin(), h->p99Ratio.end());
        std::printf("%-32s %8zu %10.0f %10.0f %14.2f %14.2f\n", h->name, h->us.size(),
                    percentile(h->us, 50), percentile(h->us, 99), percentile(h->medianRatio, 50),
                    percentile(h->p99Ratio, 50));
    }
    std::printf("* each round's figure over the same round's floor; the median of the rounds\n");
    for (const Host* h : {&ctl, &window}) {
        if (h->medianRatio.empty())
            continue;
        const bool ok = percentile(h->medianRatio, 50) <= kGoalMedianRatio &&
                        percentile(h->p99Ratio, 50) <= kGoalP99Ratio;
        met = met && ok;
        std::printf("goal for %s (median <= %.1fx, p99 <= %.0fx the floor): %s\n", h->name,
                    kGoalMedianRatio, kGoalP99Ratio, ok ? "met" : "MISSED");
    }

    // --- kv3ctl identify, start to exit
    {
        SimProcess sim({"--quiet"});
        std::vector<double> ms;
        std::vector<double> cpu;
        for (int i = 0; i < 30; ++i) {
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
        met = met && ok;
        std::printf("\nkv3ctl identify, whole process (30 runs): median %.1f ms, min %.1f ms, "
                    "max %.1f ms; goal median <= %.0f ms: %s\n  processor time of the process "
                    "(user + system): median %.1f ms\n",
                    median, ms.front(), ms.back(), kGoalIdentifyMs, ok ? "met" : "MISSED",
                    percentile(cpu, 50));
    }

    // --- eight boards at the real line speed
    {
        std::vector<std::unique_ptr<SimProcess>> boards;
        for (int i = 0; i < 8; ++i)
            boards.push_back(
                std::make_unique<SimProcess>(QStringList{"--quiet", "--baud", "115200"}));
        QStringList one = {"pictures", picturePath, "--port", boards[0]->devicePath()};
        QStringList eight = {"pictures", picturePath};
        for (const auto& b : boards)
            eight << "--port" << b->devicePath();
        const Run alone = kv3ctl(one);
        const Run all = kv3ctl(eight);
        bool intact = alone.exitCode == 0 && all.exitCode == 0;
        for (const auto& b : boards)
            intact = intact && b->stored("pictures.pct") == pictures;
        // Everything on the line: the frame, a request per chunk, the file, the closing 09.
        const double wireMs =
            double(4 + (kPictureSize + 31) / 32 + kPictureSize + 1) * 10.0 / 115200.0 * 1000.0;
        const double ratio = all.ms / alone.ms;
        const bool ok = intact && ratio <= kGoalEightBoardsRatio;
        met = met && ok;
        std::printf("\nPicture file to boards at 115200 baud (wire time of one upload %.0f ms), "
                    "whole kv3ctl process:\n  one board %.0f ms, eight boards at once %.0f ms: "
                    "%.3fx; stored intact: %s; goal <= %.2fx: %s\n",
                    wireMs, alone.ms, all.ms, ratio, intact ? "yes" : "NO", kGoalEightBoardsRatio,
                    ok ? "met" : "MISSED");
    }
    return met ? 0 : 3;
}
