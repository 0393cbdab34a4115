// Shows the editor's window with "44,1 кГц" drawn by the text tool into slot 17 and saves a
// picture of the window, menu bar included; with a second file name, also a picture of the text
// dialog with its preview. With --screen first, the picture is of the whole screen the window
// opened on instead. The texts are in the language the program would start in (--lang,
// KV3_LANG).
#include "EditorWindow.h"
#include "Language.h"
#include "ScreenshotSupport.h"
#include "TextDialog.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstring>

using trvktest::saveGrab;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool wholeScreen = argc > 1 && std::strcmp(argv[1], "--screen") == 0;
    if (wholeScreen) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s [--screen] WINDOW.png [TEXT-DIALOG.png]\n", argv[0]);
        return 2;
    }
    kv3::useStartLanguage(argc, argv);
    trvktest::EditorForPictures editor;
    trvk::EditorWindow& form = editor.form;
    if (!editor.show(17)) // "16 бит - 44.1 кГц"
        return 1;
    const trvk::TextSettings text{QStringLiteral("44,1 кГц"), QString(),
                                  trvk::TextAlignment::Centre, false};
    form.drawText(text);
    if (wholeScreen) {
        form.repaint(); // on the screen before it is read back
        if (!form.screen()->grabWindow(0).save(QString::fromLocal8Bit(argv[1]))) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    } else if (!saveGrab(form, argv[1])) {
        return 1;
    }
    if (argc == 3) {
        trvk::TextDialog dialog(
            form.model().shown(),
            {QStringLiteral("24 бит"), QString(), trvk::TextAlignment::Centre, false}, &form);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog) || !saveGrab(dialog, argv[2]))
            return 1;
    }
    return 0;
}
