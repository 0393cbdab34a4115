// Times a slot switch on the real window offscreen: the panel is recorded into the slot being
// left and the next slot's image is shown, with every LED changing colour.
#include "TRVK_config.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

trvk::TForm1* form = nullptr;

// Even slots all lit, odd slots all unlit, so that each switch repaints all 352 LEDs.
void loadAlternatingSlots(trvk::TForm1& window) {
    QTemporaryDir dir;
    QByteArray file;
    for (int slot = 0; slot < trvk::SlotCount; ++slot)
        file += QByteArray(trvk::ImageBytes, slot % 2 == 0 ? char(0xFF) : '\0');
    file += QByteArray(2, '\0');
    const QString path = dir.filePath(QStringLiteral("alternating.pct"));
    trvktest::writeFile(path, file);
    window.FileOpen1Accept(path);
}

void switchTo(QListWidget* list, int& slot) {
    slot = (slot + 1) % trvk::SlotCount;
    list->setCurrentRow(slot); // the list reports the change as the user's selection does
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
    int slot = form->currentSlot();
    for (auto _ : state) {
        switchTo(list, slot);
        form->centralWidget()->repaint();
    }
}

BENCHMARK(BM_SlotSwitch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlotSwitchAndPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    trvktest::RecordingDialogs dialogs;
    trvk::TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.FormActivate();
    loadAlternatingSlots(window);
    form = &window;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
