// Shows the editor's window with "44,1 кГц" drawn by the text tool into slot 17 and saves a
// picture of the window, menu bar included; with a second file name, also a picture of the text
// dialog with its preview. The texts are in the language the program would start in (--lang,
// KV3_LANG).
#include "Language.h"
#include "EditorWindow.h"
#include "TestSupport.h"
#include "TextDialog.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <cstdio>

namespace {

bool saveGrab(QWidget& widget, const char* file) {
    if (widget.grab().save(QString::fromLocal8Bit(file)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", file);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s WINDOW.png [TEXT-DIALOG.png]\n", argv[0]);
        return 2;
    }
    kv3::useStartLanguage(argc, argv);
    trvktest::RecordingDialogs dialogs;
    trvk::EditorWindow form;
    form.show();
    // A virtual display has no window manager to hand out the activation: ask for it.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window was not activated\n");
        return 1;
    }
    auto* list = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    list->setCurrentRow(17); // "16 бит - 44.1 кГц", as the user selects it
    const trvk::TextSettings text{QStringLiteral("44,1 кГц"), QString(),
                                  trvk::TextAlignment::Centre, false};
    form.drawText(text);
    if (!saveGrab(form, argv[1]))
        return 1;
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
