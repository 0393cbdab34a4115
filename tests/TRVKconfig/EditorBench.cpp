// Times the editor's real window offscreen: a full repaint of the matrix panel, a stroke of
// 1,000 mouse events, and a slot switch alone, with the whole client area painted, and with the
// next frame; and a large picture fitted to the matrix on import.
#include "DesktopScreen.h"
#include "EditorWindow.h"
#include "LedPanel.h"
#include "PictureImport.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

namespace {

trvk::EditorWindow* form = nullptr;

// Even slots all lit, odd slots all unlit, so that each switch repaints all 352 LEDs.
void loadAlternatingSlots(trvk::EditorWindow& window) {
    QTemporaryDir dir;
    QByteArray file;
    for (int slot = 0; slot < trvk::SlotCount; ++slot)
        file += QByteArray(trvk::ImageBytes, slot % 2 == 0 ? char(0xFF) : '\0');
    file += QByteArray(2, '\0');
    const QString path = dir.filePath(QStringLiteral("alternating.pct"));
    trvktest::writeFile(path, file);
    window.openFile(path);
}

trvk::LedPanel* panel() {
    return form->findChild<trvk::LedPanel*>(QStringLiteral("Shape1"));
}

void switchTo(QListWidget* list, int& slot) {
    slot = (slot + 1) % trvk::SlotCount;
    list->setCurrentRow(slot); // the list reports the change as the user's selection does
}

void BM_PanelRepaint(benchmark::State& state) {
    trvk::LedPanel* p = panel();
    for (auto _ : state)
        p->repaint();
}

// A press, 998 moves zigzagging over the whole panel and a release, sent one after the other as
// the platform would deliver them; the stroke is then one step of the history.
void BM_Stroke1000Events(benchmark::State& state) {
    trvk::LedPanel* p = panel();
    std::vector<std::unique_ptr<QMouseEvent>> events;
    const auto at = [](int i) {
        const double t = i / 999.0;
        const double x = 20 + 1050 * std::abs(std::fmod(3 * t, 2.0) - 1.0);
        const double y = 110 + 95 * std::sin(40 * t);
        return QPointF(x, y);
    };
    events.push_back(std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at(0), at(0),
                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    for (int i = 1; i < 999; ++i)
        events.push_back(std::make_unique<QMouseEvent>(
            QEvent::MouseMove, at(i), at(i), Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
    events.push_back(std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, at(999), at(999),
                                                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    const int stepsBefore = form->model().history().count();
    for (auto _ : state)
        for (const auto& event : events)
            QCoreApplication::sendEvent(p, event.get());
    if (form->model().history().count() == stepsBefore)
        state.SkipWithError("the strokes changed nothing");
    state.counters["events"] = double(events.size());
}

void BM_SlotSwitch(benchmark::State& state) {
    auto* list = form->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    int slot = form->currentSlot();
    for (auto _ : state)
        switchTo(list, slot);
    if (form->currentSlot() != slot)
        state.SkipWithError("the list did not switch slots");
}

// The same, and the client area painted at once, as the next frame would paint it.
void BM_SlotSwitchAndPaint(benchmark::State& state) {
    auto* list = form->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    auto* client = form->findChild<QWidget*>(QStringLiteral("centralwidget"));
    int slot = form->currentSlot();
    for (auto _ : state) {
        switchTo(list, slot);
        client->repaint();
    }
}

// The same, and then the next frame: only what the switch marked for repainting (the panel's
// LEDs and the list's two items) is painted.
void BM_SlotSwitchAndFrame(benchmark::State& state) {
    auto* list = form->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    int slot = form->currentSlot();
    for (auto _ : state) {
        switchTo(list, slot);
        QCoreApplication::sendPostedEvents(form, QEvent::UpdateRequest);
    }
}

// "Вписать в матрицу" on a photograph of 4000 × 3000 pixels: the scaling, done once as the
// import dialog opens, and the threshold, done again at each step of its slider.
const QImage& photograph() {
    static const QImage picture = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        return image;
    }();
    return picture;
}

void BM_FitPhotograph(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(trvk::fittedToMatrix(photograph()));
}

void BM_FitThresholdStep(benchmark::State& state) {
    const QImage fitted = trvk::fittedToMatrix(photograph());
    int threshold = 0;
    for (auto _ : state) {
        threshold = (threshold + 1) % 256;
        benchmark::DoNotOptimize(trvk::thresholded(fitted, {threshold, false}));
    }
}

BENCHMARK(BM_PanelRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stroke1000Events)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotSwitchAndPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotSwitchAndFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitPhotograph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitThresholdStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The panel and the client area as designed, not the narrower layout of a small screen.
    const QTemporaryDir screenFolder;
    kv3test::useDesktopSizedScreen(screenFolder.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    trvktest::RecordingDialogs dialogs;
    trvk::EditorWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.setStartState();
    loadAlternatingSlots(window);
    form = &window;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
