// The link benchmark: uploads a picture file and a firmware file through the configurator's
// real window and serial port to kv3sim, and reports the host's turnaround per board request
// as the simulator measured it (from its request byte leaving to the whole answer arriving).
#include "DevconfigSession.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kBaud = 115200.0;
constexpr double kBitsPerByte = 10.0; // start, 8 data bits, stop
constexpr double kGoalMedianUs = 50;
constexpr double kGoalP99Us = 500;
constexpr double kGoalSharePercent = 2;

struct Figures {
    QString name;
    qint64 requests = 0;
    double medianUs = 0;
    double p99Us = 0;
    double maxUs = 0;
    double hostMs = 0;
    double wireMs = 0;
    double shareMin = 0; // the lowest and highest share of one transfer
    double shareMax = 0;
    double sharePercent() const { return wireMs > 0 ? 100.0 * hostMs / wireMs : 0; }
};

// Nearest-rank percentile of sorted samples.
double percentile(const std::vector<qint64>& sorted, double p) {
    if (sorted.empty())
        return 0;
    const auto rank = std::size_t(std::max(1.0, std::ceil(p / 100.0 * double(sorted.size()))));
    return double(sorted[rank - 1]);
}

// Figures over every request of the given transfers (one per round).
Figures figures(const QString& name, const QList<QJsonObject>& transfers) {
    Figures f;
    f.name = name;
    f.shareMin = 1e9;
    std::vector<qint64> us;
    qint64 total = 0;
    for (const QJsonObject& transfer : transfers) {
        qint64 transferUs = 0;
        qint64 answerBytes = 0;
        const QJsonArray exchanges = transfer["exchanges"].toArray();
        for (const QJsonValue& e : exchanges) {
            us.push_back(e["us"].toInteger());
            transferUs += us.back();
            answerBytes += (e["answer"].toString().size() + 1) / 3;
        }
        // Everything the same transfer puts on the line: the frame, one request byte per
        // chunk, the file itself and the closing 09.
        const qint64 frameBytes = (transfer["frame"].toString().size() + 1) / 3;
        const qint64 wireBytes = frameBytes + exchanges.size() + answerBytes + 1;
        const double wireUs = double(wireBytes) * kBitsPerByte / kBaud * 1e6;
        f.wireMs += wireUs / 1000.0;
        total += transferUs;
        f.shareMin = std::min(f.shareMin, 100.0 * double(transferUs) / wireUs);
        f.shareMax = std::max(f.shareMax, 100.0 * double(transferUs) / wireUs);
    }
    std::sort(us.begin(), us.end());
    f.requests = qint64(us.size());
    f.medianUs = percentile(us, 50);
    f.p99Us = percentile(us, 99);
    f.maxUs = us.empty() ? 0 : double(us.back());
    f.hostMs = double(total) / 1000.0;
    return f;
}

bool upload(DevconfigSession& s, bool firmware, qint64 size, const QString& doneMessage) {
    s.dialogs().fileAnswers << s.makeFile(firmware ? "bench.kv3" : "bench.pct", size, 7);
    s.child<QAction>(firmware ? "FileOpen1" : "FileOpen2")->trigger();
    auto* button = s.child<QPushButton>(firmware ? "Button6" : "Button1");
    if (!button->isEnabled())
        return false;
    // After new firmware the window asks for the new version and reads the record again: the
    // next upload waits for that read, so that each round is the same on the line.
    bool recordRead = false;
    const QMetaObject::Connection heard =
        QObject::connect(&s.form().connection(), &kv3::BoardConnection::recordRead,
                         [&recordRead] { recordRead = true; });
    if (firmware)
        s.dialogs().choices = {0}; // "Записать" at the question before new firmware
    button->click();
    const bool done = s.waitForMessage(doneMessage, 120000) && s.waitFor([&] {
        return (!firmware || recordRead) && s.form().connection().activity() == kv3::Activity::Idle;
    });
    QObject::disconnect(heard);
    return done;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr qint64 kPictureSize = 23234;
    constexpr qint64 kFirmwareSize = 256 * 1024;

    DevconfigSession s({QStringLiteral("--quiet")});
    if (!s.waitForRecord()) {
        std::fprintf(stderr, "link bench: the simulated board was not identified\n");
        return 1;
    }
    // --rounds N uploads both files N times, for steadier figures; --short: one round, no goals
    // judged.
    const bool shortRun = app.arguments().contains(QStringLiteral("--short"));
    int rounds = 3;
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--rounds"));
        at > 0 && at + 1 < app.arguments().size())
        rounds = std::max(1, app.arguments()[at + 1].toInt());
    if (shortRun)
        rounds = 1;
    bool intact = true;
    for (int round = 0; round < rounds; ++round) {
        if (!upload(s, false, kPictureSize, QStringLiteral("Изображения успешно обновлены!")) ||
            !upload(s, true, kFirmwareSize, QStringLiteral("Прошивка успешно обновлена!"))) {
            std::fprintf(stderr, "link bench: an upload did not complete\n");
            return 1;
        }
        intact = intact &&
                 s.sim().stored(QStringLiteral("pictures.pct")) == randomBytes(kPictureSize, 7) &&
                 s.sim().stored(QStringLiteral("firmware.kv3")) == randomBytes(kFirmwareSize, 7);
    }
    const QJsonObject t = s.closeAndCollect();
    // --transcript FILE keeps the simulator's transcript for a closer look.
    if (const qsizetype at = app.arguments().indexOf(QStringLiteral("--transcript"));
        at > 0 && at + 1 < app.arguments().size()) {
        QFile out(app.arguments()[at + 1]);
        if (out.open(QIODevice::WriteOnly))
            out.write(QJsonDocument(t).toJson());
    }
    const auto pictures = transfersOf(t, QStringLiteral("pictures"));
    const auto firmware = transfersOf(t, QStringLiteral("firmware"));
    const auto reads = transfersOf(t, QStringLiteral("read-config"));
    // The record is read once after identification and once after each new firmware.
    if (pictures.size() != rounds || firmware.size() != rounds || reads.size() != 1 + rounds) {
        std::fprintf(stderr, "link bench: the transcript lacks a transfer\n");
        return 1;
    }

    const Figures rows[] = {
        figures(QStringLiteral("record read (41 echoes)"), reads),
        figures(QStringLiteral("picture file, 23,234 bytes"), pictures),
        figures(QStringLiteral("firmware file, 262,144 bytes"), firmware),
    };
    std::printf("Host turnaround per board request (request byte leaving the board -> whole "
                "answer arrived), measured by kv3sim on a pseudo-terminal; %d rounds of both "
                "uploads:\n\n",
                rounds);
    std::printf("%-30s %8s %10s %10s %10s %10s %10s %8s %14s\n", "transfer", "requests",
                "median us", "p99 us", "max us", "host ms", "wire ms", "share %", "share range %");
    for (const Figures& f : rows)
        std::printf("%-30s %8lld %10.0f %10.0f %10.0f %10.1f %10.1f %8.2f %6.2f - %5.2f\n",
                    f.name.toUtf8().constData(), f.requests, f.medianUs, f.p99Us, f.maxUs, f.hostMs,
                    f.wireMs, f.sharePercent(), f.shareMin, f.shareMax);
    std::printf("\nwire ms: the same transfer's bytes at %.0f baud, %.0f bits per byte.\n", kBaud,
                kBitsPerByte);
    std::printf("uploads stored byte for byte: %s\n\n", intact ? "yes" : "NO");

    bool met = intact;
    for (const Figures& f : {rows[1], rows[2]}) {
        const bool ok = f.medianUs <= kGoalMedianUs && f.p99Us <= kGoalP99Us &&
                        f.sharePercent() <= kGoalSharePercent;
        met = met && ok;
        std::printf("goals for %s (median <= %.0f us, p99 <= %.0f us, share <= %.0f %%): %s\n",
                    f.name.toUtf8().constData(), kGoalMedianUs, kGoalP99Us, kGoalSharePercent,
                    shortRun ? "not judged"
                    : ok     ? "met"
                             : "MISSED");
    }
    if (!intact)
        return 1;
    return met || shortRun ? 0 : 3;
}
