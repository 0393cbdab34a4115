// Shows the editor's window with the words "TRVK V3" imported into slot 0 and saves a picture
// of the window, menu bar included, to the file named on the command line.
#include "TRVK_config.h"
#include "TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

// Five by seven glyphs, '#' black.
const char* const Glyphs[][7] = {
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, // T
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}, // R
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}, // V
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}, // K
    {".....", ".....", ".....", ".....", ".....", ".....", "....."}, // blank
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}, // V
    {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}, // 3
};

QImage lettering() {
    QImage image(44, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    int left = 1;
    for (const auto& glyph : Glyphs) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (glyph[y][x] == '#')
                    image.setPixel(left + x, y, qRgb(0, 0, 0));
        left += 6;
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    trvktest::RecordingDialogs dialogs; // the import's message box is not part of the picture
    trvk::TForm1 form;
    form.show();
    // A virtual display has no window manager to hand out the activation: ask for it.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window was not activated\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString bitmap = dir.filePath(QStringLiteral("lettering.bmp"));
    if (!lettering().save(bitmap, "BMP"))
        return 1;
    form.FileOpen2Accept(bitmap);
    if (!dialogs.errors.isEmpty())
        return 1;
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
