// Pictures of the fill and the board's view for the README: the fill dialog as it opens over
// the editor, the window after the fill (each state's picture beside the list), and the board's
// view of 24 bits at 96 kHz on S/PDIF-3. The texts are in the language the program would start
// in (--lang, KV3_LANG).
//   trvk_fill_screenshot FILL-DIALOG.png WINDOW.png BOARD-VIEW.png
#include "BoardView.h"
#include "EditorWindow.h"
#include "FillDialog.h"
#include "Language.h"
#include "ScreenshotSupport.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <cstdio>

using trvktest::saveGrab;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kv3::useStartLanguage(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILL-DIALOG.png WINDOW.png BOARD-VIEW.png\n", argv[0]);
        return 2;
    }
    trvktest::EditorForPictures editor;
    trvk::EditorWindow& form = editor.form;
    if (!editor.show(30)) // "24 бит - 96.0 кГц"
        return 1;
    auto* list = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
    {
        trvk::FillDialog dialog(form.model().setToSave().images, form.currentSlot(),
                                trvk::FillSettings{}, &form);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog) || !saveGrab(dialog, argv[1]))
            return 1;
        form.fillStates(dialog.settings());
    }
    // The column of pictures, shown on request; the choice is left as it was found.
    auto* pictures = form.findChild<QAction*>(QStringLiteral("ViewSlotPictures"));
    const bool shown = pictures->isChecked();
    pictures->setChecked(true);
    list->scrollToItem(list->item(30), QAbstractItemView::PositionAtCenter);
    const bool saved = saveGrab(form, argv[2]);
    pictures->setChecked(shown);
    if (!saved)
        return 1;
    form.showBoardView();
    trvk::BoardView* view = form.boardView();
    view->setStream({3, trvk::StreamKind::Pcm, 2, 3});
    if (!QTest::qWaitForWindowExposed(view) || !saveGrab(*view, argv[3]))
        return 1;
    return 0;
}
