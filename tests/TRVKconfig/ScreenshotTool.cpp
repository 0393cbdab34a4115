// Shows the editor's window with "44,1 кГц" drawn by the text tool into slot 17 and saves a
// picture of the window, menu bar included; with a second file name, also a picture of the text
// dialog with its preview. With --screen first, the picture is of the whole screen the window
// opened on instead. With --import, the one picture is of the import dialog fitting a large
// picture to the matrix. The texts are in the language the program would start in (--lang,
// KV3_LANG).
#include "EditorWindow.h"
#include "ImportDialog.h"
#include "Language.h"
#include "ScreenshotSupport.h"
#include "TextDialog.h"

#include <QApplication>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstring>

using trvktest::saveGrab;

namespace {

// The import dialog over the window with a 440 × 80 picture of a large "44,1", fitted.
int shootImport(const char* file) {
    QImage picture(440, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRect(8, 8, 64, 64));
        QFont font(QStringLiteral("Nimbus Sans"));
        font.setPixelSize(76);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(90, 0, 340, 80), Qt::AlignCenter, QStringLiteral("44,1"));
    }
    trvk::ImportedPicture read;
    read.whole = picture;
    read.lit = trvk::litLeds(picture);
    read.preview = trvk::previewOf(picture);
    trvktest::EditorForPictures editor;
    if (!editor.show(17))
        return 1;
    trvk::ImportDialog dialog(read, trvk::FitSettings{}, &editor.form);
    dialog.findChild<QRadioButton*>(QStringLiteral("ImportFit"))->click();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog) || !saveGrab(dialog, file))
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--import") == 0) {
        kv3::useStartLanguage(argc, argv);
        return shootImport(argv[2]);
    }
    const bool wholeScreen = argc > 1 && std::strcmp(argv[1], "--screen") == 0;
    if (wholeScreen) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr,
                     "usage: %s [--screen] WINDOW.png [TEXT-DIALOG.png]\n"
                     "       %s --import IMPORT-DIALOG.png\n",
                     argv[0], argv[0]);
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
