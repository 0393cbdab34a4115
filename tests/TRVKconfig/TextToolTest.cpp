// Text drawn onto the matrix: the pixel font, installed fonts, alignment and clipping.
#include "TextTool.h"
#include "ImageEdits.h"
#include "TextDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace trvk;

namespace {

// The columns of the matrix that have a lit LED, as first and last; {-1, -1} when none.
std::pair<int, int> litColumns(const Image& image) {
    // Columns run left to right, so the first hit fixes `first` once while `last` is overwritten
    // by each later hit. One lit column c gives {c, c}; a dark image keeps both at -1.
    int first = -1, last = -1;
    for (int c = 0; c < MatrixColumns; ++c) {
        for (int r = 0; r < MatrixRows; ++r) {
            if (litAt(image, c, r)) {
                if (first < 0)
                    first = c;
                last = c;
            }
        }
    }
    return {first, last};
}

// Reads the image back in the form the strips use, one Column per matrix column with bit r for row
// r, so the two compare directly. A column lit in rows 0 and 2 gives 0b101. `from + count` must
// not exceed MatrixColumns, as nothing here checks the range.
std::vector<pixelfont::Column> columnsOf(const Image& image, int from, int count) {
    std::vector<pixelfont::Column> columns;
    for (int c = from; c < from + count; ++c) {
        pixelfont::Column bits = 0;
        for (int r = 0; r < MatrixRows; ++r)
            if (litAt(image, c, r))
                bits = pixelfont::Column(bits | 1u << r);
        columns.push_back(bits);
    }
    return columns;
}

// An installed font for the tests: the ones the project's dependencies install.
QString installedFamily() {
    // The order is the preference: the first family the font database knows wins. An empty result
    // makes the calling test skip itself instead of failing.
    for (const char* family : {"DejaVu Sans", "Nimbus Sans", "Nimbus Sans L"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return {};
}

} // namespace

TEST(PixelFont, CoversLatinCyrillicDigitsAndPunctuation) {
    QString all = QStringLiteral("0123456789 .,:;!?-–—…'\"«»()[]/%+=*#№°@&_");
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        all += QString::fromUcs4(&c, 1) + QString::fromUcs4(&c, 1).toLower();
    // Unicode keeps these 64 letters in one run, U+0410 to U+044F. Ё (U+0401) and ё (U+0451) lie
    // outside it, so they are added separately below.
    for (char32_t c = U'А'; c <= U'я'; ++c) // А … Я, а … я
        all += QString::fromUcs4(&c, 1);
    all += QStringLiteral("Ёё");
    for (const char32_t code : all.toUcs4())
        EXPECT_TRUE(pixelfont::hasGlyph(code)) << std::hex << std::uint32_t(code);

    // Lower and capital letters differ, and so do look-alikes of the two alphabets that must.
    EXPECT_NE(pixelfont::glyph(U'б'), pixelfont::glyph(U'Б'));
    // И and N differ mainly in the direction of the diagonal, so a mirrored or reused glyph would
    // show up here.
    EXPECT_NE(pixelfont::glyph(U'И'), pixelfont::glyph(U'N'));
    EXPECT_NE(pixelfont::glyph(U'Й'), pixelfont::glyph(U'И'));
    // A character it lacks still takes room: an empty box.
    EXPECT_FALSE(pixelfont::hasGlyph(U'€'));
    EXPECT_FALSE(pixelfont::glyph(U'€').empty());
}

// The expected columns follow from the strip's width on 44 columns. "USB" is 17 wide and leaves 27
// free: Left starts at 0, Right at 27, and Centre at 27 / 2 = 13, the odd spare column falling on
// the right. "44,1 кГц" is 38 wide, so Centre starts at 6 / 2 = 3.
TEST(TextTool, BoardTextsFitTheMatrixInThePixelFont) {
    struct Case {
        const char* text;
        TextAlignment alignment;
        std::pair<int, int> columns; // first and last lit
    } cases[] = {
        {"USB", TextAlignment::Left, {0, 16}},    {"USB", TextAlignment::Right, {27, 43}},
        {"USB", TextAlignment::Centre, {13, 29}}, {"44,1 кГц", TextAlignment::Centre, {3, 40}},
        {"24 бит", TextAlignment::Left, {0, 28}},
    };
    for (const Case& c : cases) {
        const TextStrip strip = pixelFontStrip(QString::fromUtf8(c.text));
        const PlacedText placed = placeText(strip, c.alignment, nullptr);
        EXPECT_FALSE(placed.clipped) << c.text;
        EXPECT_EQ(litColumns(placed.image), c.columns) << c.text;
        // Exactly the strip's columns, wherever it was put.
        EXPECT_EQ(columnsOf(placed.image, c.columns.first, strip.width()), strip.columns) << c.text;
    }
    // Cyrillic is drawn with its own letters: "кГц" is not three missing-glyph boxes.
    const TextStrip cyrillic = pixelFontStrip(QStringLiteral("кГц"));
    const TextStrip boxes = pixelFontStrip(QStringLiteral("€€€"));
    EXPECT_NE(cyrillic.columns, boxes.columns);
    // Descenders reach row 7: "ц" has its tail there.
    EXPECT_TRUE(pixelFontStrip(QStringLiteral("ц")).columns.back() & (1u << 7));
}

TEST(TextTool, WideTextIsClippedAtItsAlignmentAndAddingKeepsTheImage) {
    const QString line = QStringLiteral("Частота 352,8 кГц, 32 бит");
    const TextStrip strip = pixelFontStrip(line);
    ASSERT_GT(strip.width(), MatrixColumns);
    // The columns that cannot be shown. Left drops them all from the end and Right all from the
    // start. Centre drops the larger half from the start: an excess of 5 loses 3 columns on the
    // left and 2 on the right.
    const int excess = strip.width() - MatrixColumns;
    struct Case {
        TextAlignment alignment;
        int firstShown; // the strip's column in matrix column 0
    } cases[] = {
        {TextAlignment::Left, 0},
        {TextAlignment::Right, excess},
        {TextAlignment::Centre, (excess + 1) / 2},
    };
    for (const Case& c : cases) {
        const PlacedText placed = placeText(strip, c.alignment, nullptr);
        EXPECT_TRUE(placed.clipped);
        // The reported width is that of the whole text, not of the part that fits; the dialog's
        // note depends on this.
        EXPECT_EQ(placed.textWidth, strip.width());
        EXPECT_EQ(
            columnsOf(placed.image, 0, MatrixColumns),
            std::vector<pixelfont::Column>(strip.columns.begin() + c.firstShown,
                                           strip.columns.begin() + c.firstShown + MatrixColumns))
            << int(c.alignment);
    }

    // Two opposite corners are lit, far from the centred dash, so they can survive only by being
    // taken over from the base. Column 21, row 3 belongs to the dash and shows that the text was
    // drawn in both modes.
    Image base{};
    setLitAt(base, 43, 7, true);
    setLitAt(base, 0, 0, true);
    TextSettings settings{QStringLiteral("-"), QString(), TextAlignment::Centre, true};
    const Image added = drawText(settings, base).image;
    EXPECT_TRUE(litAt(added, 43, 7));
    EXPECT_TRUE(litAt(added, 0, 0));
    EXPECT_TRUE(litAt(added, 21, 3));
    settings.add = false;
    const Image replaced = drawText(settings, base).image;
    EXPECT_FALSE(litAt(replaced, 43, 7));
    EXPECT_TRUE(litAt(replaced, 21, 3));
}

TEST(TextTool, InstalledFontsAreDrawnCrispWithinTheEightRows) {
    const QString family = installedFamily();
    if (family.isEmpty())
        GTEST_SKIP() << "none of the project's fonts is installed";
    const int size = installedFontPixelSize(family);
    EXPECT_GE(size, 6);
    for (const QString& text :
         {QStringLiteral("USB"), QStringLiteral("44,1 кГц"), QStringLiteral("Йygq")}) {
        const TextStrip strip = installedFontStrip(text, family);
        // This has to stop the test on an empty strip, because front() and back() on an empty
        // vector are undefined.
        ASSERT_GT(strip.width(), 0) << text.toStdString();
        EXPECT_NE(strip.columns.front(), 0) << text.toStdString(); // no blank edge columns
        EXPECT_NE(strip.columns.back(), 0) << text.toStdString();
    }
    // Accented capitals and descenders together use the height, not a corner of it.
    pixelfont::Column rows = 0;
    // The loop runs over a member of a temporary strip, which the range-for keeps alive as a
    // whole. Reached through a function returning a reference, the columns could be gone before
    // the first pass.
    for (const pixelfont::Column c : installedFontStrip(QStringLiteral("ЙЦgq"), family).columns)
        rows |= c;
    // One lit row of each pair is enough: the text must reach row 0 or 1 at the top and row 6 or 7
    // at the bottom, which leaves room for fonts of slightly different proportions.
    EXPECT_TRUE(rows & 0b11) << int(rows);
    EXPECT_TRUE(rows & 0b11000000) << int(rows);
}

TEST(TextDialog, PreviewShowsWhatOkDrawsAndNotesAClippedText) {
    Image current{};
    setLitAt(current, 43, 7, true);
    TextDialog dialog(current, TextSettings{});
    dialog.show();
    auto* line = dialog.findChild<QLineEdit*>(QStringLiteral("TextEdit"));
    auto* preview = dialog.findChild<MatrixPreview*>(QStringLiteral("TextPreview"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("TextNote"));
    // findChild gives null for a name it does not find, so this guards the dereferences below.
    ASSERT_TRUE(line && preview && note);

    QTest::keyClicks(line, QStringLiteral("USB"));
    EXPECT_EQ(preview->image(), dialog.result());
    // With the settings the dialog opened with, the text replaces the picture: the result equals
    // the text alone, without the LED lit in `current`.
    EXPECT_EQ(dialog.result(),
              placeText(pixelFontStrip(QStringLiteral("USB")), TextAlignment::Left, nullptr).image);
    EXPECT_TRUE(note->text().isEmpty());

    QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("AlignRight")),
                      Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("TextAdd")), Qt::LeftButton);
    EXPECT_EQ(preview->image(), dialog.result());
    EXPECT_TRUE(litAt(dialog.result(), 43, 7));
    // Only the first column tells where the text went, 44 - 17 = 27. The last is 43 in any case,
    // because the kept LED of `current` is there.
    EXPECT_EQ(litColumns(dialog.result()).first, 27);
    const TextSettings chosen = dialog.settings();
    EXPECT_EQ(chosen.text, QStringLiteral("USB"));
    EXPECT_EQ(chosen.alignment, TextAlignment::Right);
    EXPECT_TRUE(chosen.add);
    EXPECT_TRUE(chosen.family.isEmpty());

    line->insert(QStringLiteral(" — слишком длинная строка")); // typed as a whole: not ASCII
    // The expected width is measured from what the field now holds, so the number in the note is
    // checked against the same text the dialog draws.
    const int width = pixelFontStrip(line->text()).width();
    EXPECT_EQ(note->text(),
              QStringLiteral("Текст не помещается: его ширина %1 при ширине матрицы 44. Показана "
                             "только часть.")
                  .arg(width));
    EXPECT_EQ(preview->image(), dialog.result());
}
