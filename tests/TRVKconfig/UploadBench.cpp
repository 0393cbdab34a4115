// The editor's upload of a full picture set against kv3ctl's upload of the same bytes, on the
// same simulated board at the line speed of a real board (115200 baud). Round by round, one
// right after the other so that both see the same load of the machine: the editor timed from
// "Отправить на плату…" to the end of the upload in its window (the port opened, the board
// identified, its record read, the pictures sent, the board let go), kv3ctl as the whole
// process from start to exit. The board's stored pictures are checked after each. Each is also
// set phase by phase against the wire time of its bytes (the last round's). --short: one round,
// no goals judged.
#include "DesktopScreen.h"
#include "EditorWindow.h"
#include "ImageSet.h"
#include "SimProcess.h"
#include "TestSupport.h"
#include "WireTimeline.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kGoalRatio = 1.05;
constexpr double kGoalWireRatio = 1.05;
constexpr double kBaud = 115200;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The editor as laid out on a desktop screen.
    const QTemporaryDir screenFolder;
    kv3test::useDesktopSizedScreen(screenFolder.path());
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
    const bool shortRun = args.contains(QStringLiteral("--short"));
    const int rounds =
        shortRun ? 1 : std::max(1, at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : 5);

    SimProcess sim({"--quiet", "--baud", "115200"});
    trvktest::RecordingDialogs dialogs;
    dialogs.device = sim.devicePath();
    trvk::EditorWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.setStartState();
    trvk::ImageSet set{};
    const QByteArray noise = randomBytes(trvk::PictureFileSize, 11);
    for (qsizetype i = 0; i < trvk::SlotCount * trvk::ImageBytes; ++i)
        set.images[std::size_t(i / trvk::ImageBytes)][std::size_t(i % trvk::ImageBytes)] =
            noise[i] & 1;
    form.model().load(set);
    const QByteArray bytes = trvk::pictureFileBytes(form.model().setToSave());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pct"));
    if (!trvktest::writeFile(file, bytes))
        return 1;

    std::vector<double> editorMs, ctlMs;
    std::int64_t editorSpan[2] = {0, 0};
    std::int64_t ctlSpan[2] = {0, 0};
    // The editor's send ends with this signal (the wait below looks only every few ms).
    std::int64_t editorEnded = 0;
    QObject::connect(&form.boardUpload(), &kv3::PictureSend::ended, &form,
                     [&] { editorEnded = monotonicUs(); });
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        editorSpan[0] = monotonicUs();
        form.findChild<QAction*>(QStringLiteral("FileSendToBoard"))->trigger();
        if (!waitUntil([&] { return !form.boardUpload().running(); }, 60000) ||
            dialogs.messages.size() != round + 1 || !dialogs.errors.isEmpty() ||
            sim.stored(QStringLiteral("pictures.pct")) != bytes) {
            std::fprintf(stderr, "editor bench: the editor's upload failed\n");
            return 1;
        }
        editorSpan[1] = editorEnded;
        editorMs.push_back(double(editorSpan[1] - editorSpan[0]) / 1000.0);
        QFile::remove(sim.storedFile(QStringLiteral("pictures.pct")));

        QProcess ctl;
        ctl.setStandardOutputFile(QProcess::nullDevice());
        ctl.setStandardErrorFile(QProcess::nullDevice());
        clock.restart();
        ctlSpan[0] = monotonicUs();
        ctl.start(QStringLiteral(KV3CTL_EXE), {"pictures", file, "--port", sim.devicePath()});
        if (!ctl.waitForFinished(60000) || ctl.exitCode() != 0 ||
            sim.stored(QStringLiteral("pictures.pct")) != bytes) {
            std::fprintf(stderr, "editor bench: kv3ctl's upload failed\n");
            return 1;
        }
        ctlMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        ctlSpan[1] = monotonicUs();
        QFile::remove(sim.storedFile(QStringLiteral("pictures.pct")));
    }
    // Everything on the line of the upload itself: the frame, a request per chunk, the file,
    // the closing 09.
    const double wireMs =
        double(4 + (trvk::PictureFileSize + 31) / 32 + trvk::PictureFileSize + 1) * 10.0 /
        115200.0 * 1000.0;
    const double editor = median(editorMs);
    const double ctl = median(ctlMs);
    const double ratio = editor / ctl;
    const bool met = ratio <= kGoalRatio;
    const char* verdict = shortRun ? "not judged" : met ? "met" : "MISSED";
    std::printf("Picture set of %lld bytes to kv3sim at 115200 baud (wire time of the upload "
                "%.0f ms), median of %d rounds:\n  editor (window, Ctrl+U to its end) %.0f ms "
                "(min %.0f, max %.0f)\n  kv3ctl pictures (whole process) %.0f ms (min %.0f, max "
                "%.0f)\n  editor / kv3ctl %.3fx; goal <= %.2fx: %s\n",
                static_cast<long long>(trvk::PictureFileSize), wireMs, rounds, editor,
                *std::min_element(editorMs.begin(), editorMs.end()),
                *std::max_element(editorMs.begin(), editorMs.end()), ctl,
                *std::min_element(ctlMs.begin(), ctlMs.end()),
                *std::max_element(ctlMs.begin(), ctlMs.end()), ratio, kGoalRatio, verdict);
    // Where the last round's time went, against the wire time of every byte of the session.
    const QJsonObject transcript = sim.snapshot();
    bool wireMet = true;
    for (const auto& [name, span] :
         {std::pair{"editor's send", editorSpan}, {"kv3ctl pictures", ctlSpan}}) {
        const WireTimeline line = WireTimeline::of(transcript, span[0], span[1], kBaud);
        const double wireRatio = line.wholeMs / line.wireMs;
        const bool ok = line.complete && wireRatio <= kGoalWireRatio;
        wireMet = wireMet && ok;
        std::printf("%s, last round: %.0f ms against %.0f ms of wire time of its bytes: %.3fx; "
                    "goal <= %.2fx: %s\n%s",
                    name, line.wholeMs, line.wireMs, wireRatio, kGoalWireRatio,
                    shortRun ? "not judged"
                    : ok     ? "met"
                             : "MISSED",
                    qPrintable(line.text(QStringLiteral("  "))));
    }
    return (met && wireMet) || shortRun ? 0 : 3;
}
