// Shows the editor's window sending its pictures to kv3sim at the line speed of a real board and
// saves a picture of the window once the status line shows the progress, rate and time left.
// The texts are in the language the program would start in (--lang, KV3_LANG).
#include "EditorWindow.h"
#include "Language.h"
#include "SimProcess.h"
#include "ScreenshotSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW.png\n", argv[0]);
        return 2;
    }
    kv3::useStartLanguage(argc, argv);
    SimProcess sim({"--quiet", "--baud", "115200"});
    trvktest::EditorForPictures editor;
    editor.dialogs.device = sim.devicePath();
    trvk::EditorWindow& form = editor.form;
    if (!editor.show(17))
        return 1;
    form.drawText({QStringLiteral("44,1 кГц"), QString(), trvk::TextAlignment::Centre, false});
    form.findChild<QAction*>(QStringLiteral("FileSendToBoard"))->trigger();
    auto* progress = form.findChild<QProgressBar*>(QStringLiteral("sendProgress"));
    auto* rate = form.findChild<QLabel*>(QStringLiteral("sendRate"));
    const bool underWay =
        waitUntil([&] { return progress->value() >= 20 && !rate->text().isEmpty(); }, 60000);
    if (!underWay || !form.boardUpload().running()) {
        std::fprintf(stderr, "the upload did not get under way\n");
        return 1;
    }
    if (!trvktest::saveGrab(form, argv[1]))
        return 1;
    form.boardUpload().cancel();
    return 0;
}
