// Mouse events go through the window as the platform delivers them, so that the mouse grab
// and double-click detection take part.
#define QTEST_QPA_MOUSE_HANDLING

#include "BoardView.h"
#include "EditorWindow.h"
#include "FillDialog.h"
#include "ImageEdits.h"
#include "ImportDialog.h"
#include "Language.h"
#include "LedPanel.h"
#include "PictureExport.h"
#include "PreviewBox.h"
#include "ScaledScreen.h"
#include "SlotThumbnails.h"
#include "SpecialFiles.h"
#include "StateFill.h"
#include "TestSupport.h"
#include "TextDialog.h"
#include "Texts.h"
#include "Version.h"
#include "VisibleTexts.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <set>

#include <sys/stat.h>

using namespace trvk;
using trvktest::readFile;
using trvktest::writeFile;

namespace {

const QString ReadDone = QStringLiteral("Файл изображений прочитан.");
const QString ReadFailed = QStringLiteral("не удаётся открыть файл изображений!");
const QString WriteDone = QStringLiteral("Файл изображений записан.");
const QString WriteOpenFailed = QStringLiteral("не удаётся открыть файл для записи!");
const QString WriteFailed = QStringLiteral("не удаётся записать файл изображений!");
const QString ImportDone = QStringLiteral("Изображение импортировано в текущий режим.");

// Texts are shown in `language` while it lives, and in the source language again afterwards.
class LanguageScope {
public:
    explicit LanguageScope(const char* language) {
        kv3::useLanguage(QString::fromLatin1(language));
    }
    ~LanguageScope() { kv3::useLanguage(QString::fromLatin1(kv3::kSourceLanguage)); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

// The real window, made in the given language, shown and activated on the offscreen platform,
// with every box and file dialog answered and recorded.
class Editor : public ::testing::Test {
protected:
    explicit Editor(const char* language = kv3::kSourceLanguage) : language_(language) {}

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    template <typename T = QWidget> T* control(const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The client area of the layout, below the menu bar.
    QWidget* client() { return control("centralwidget"); }
    LedPanel* ledPanel() { return control<LedPanel>("Shape1"); }
    // The centre of led_N's square on the panel.
    QPoint led(int n) { return LedPanel::ledRect(n).center(); }
    bool lit(int n) { return ledPanel()->isLit(n); }
    std::array<bool, LedCount> panel() {
        std::array<bool, LedCount> state{};
        for (int n = 0; n < LedCount; ++n)
            state[std::size_t(n)] = lit(n);
        return state;
    }
    int litCount() {
        const auto state = panel();
        return int(std::count(state.begin(), state.end(), true));
    }
    void press(int n, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(ledPanel(), button, {}, led(n));
    }
    QListWidget* list() { return control<QListWidget>("ListBox1"); }
    // The user's way: a click on the item.
    void selectSlot(int slot) {
        QListWidgetItem* item = list()->item(slot);
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(item).center());
    }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void chooseOption(const char* box, int index) {
        auto* combo = control<QComboBox>(box);
        QTest::keyClick(combo, index == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index);
    }
    void trigger(const char* action, const QString& answer) {
        dialogs.fileAnswers.push_back(answer);
        control<QAction>(action)->trigger();
    }
    QString path(const char* name) { return dir.filePath(QString::fromUtf8(name)); }
    // Saves under `name`, replacing the file of that name ("Да" to the question) if there is one.
    QByteArray save(const char* name = "saved.pct") {
        if (QFileInfo::exists(path(name)))
            dialogs.choices.push_back(0);
        trigger("FileSaveAs1", path(name));
        return readFile(path(name));
    }
    void load(const QByteArray& bytes, const char* name = "loaded.pct") {
        ASSERT_TRUE(writeFile(path(name), bytes));
        trigger("FileOpen1", path(name));
    }
    // A picture larger than the matrix is taken as the exact copy of its corner, the choice
    // the import dialog opens with (Enter).
    void import(const QImage& image, const char* name = "picture.bmp") {
        ASSERT_TRUE(image.save(path(name), "BMP"));
        if (largerThanMatrix(image))
            answerImportDialog([](ImportDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        trigger("FileOpen2", path(name));
    }
    // The import dialog, once it opens, is answered by `answer`, which closes it.
    void answerImportDialog(const std::function<void(ImportDialog&)>& answer) {
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<ImportDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the import dialog is not open";
            answer(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    }

    QStringList menuTitles() {
        QStringList titles;
        for (QAction* menu : form.menuBar()->actions())
            titles << menu->text();
        return titles;
    }

    LanguageScope language_; // before the window, which is made in that language
    trvktest::RecordingDialogs dialogs;
    QTemporaryDir dir;
    EditorWindow form;
};

// The window made in Russian and in English: the same layout, and in each language the texts of
// that language.
class EditorInLanguage : public Editor, public ::testing::WithParamInterface<const char*> {
protected:
    EditorInLanguage() : Editor(GetParam()) {}
    void SetUp() override {
        ASSERT_EQ(kv3::currentLanguage(), QLatin1String(GetParam()));
        Editor::SetUp();
    }
    bool english() const { return QLatin1String(GetParam()) == QLatin1String("en"); }
    // The text this run expects: the Russian one or its English translation.
    QString expected(const char* const (&texts)[2]) const {
        return QString::fromUtf8(texts[english() ? 1 : 0]);
    }
};

// Where each of `widgets` fails to show its whole text in its own font: the push buttons' texts
// within their contents, each item of a drop-down list within its edit field, the labels'
// within their contents, and any other button within its own size hint.
QStringList clippedTexts(const QList<QWidget*>& widgets) {
    QStringList clipped;
    const auto check = [&](QWidget* widget, const QString& text, int room) {
        const int needed = QFontMetrics(widget->font()).horizontalAdvance(text);
        if (needed > room)
            clipped << QStringLiteral("%1 \"%2\": %3 > %4")
                           .arg(widget->objectName(), text)
                           .arg(needed)
                           .arg(room);
    };
    for (QWidget* widget : widgets) {
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            if (button->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            check(button, button->text(),
                  button->style()
                      ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                      .width());
        } else if (auto* other = qobject_cast<QAbstractButton*>(widget)) {
            if (other->sizeHint().width() > other->width())
                clipped << QStringLiteral("%1 \"%2\": %3 > %4")
                               .arg(other->objectName(), other->text())
                               .arg(other->sizeHint().width())
                               .arg(other->width());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            // The item's text is drawn a pixel in from each side of the edit field.
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width() -
                             2;
            for (int i = 0; i < combo->count(); ++i)
                check(combo, combo->itemText(i), room);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            check(label, label->text(), label->contentsRect().width() - 2 * label->margin());
        }
    }
    return clipped;
}

QByteArray fileWith(std::initializer_list<std::pair<int, char>> bytes) {
    QByteArray file(int(PictureFileSize), '\0');
    for (const auto& [offset, value] : bytes)
        file[offset] = value;
    return file;
}

bool checker(int x, int y) {
    return (x + y) % 2 == 0 || x == 3 * y;
}

} // namespace

TEST_P(EditorInLanguage, ControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(client()->size(), QSize(1264, 288));
    EXPECT_EQ(client()->mapTo(&form, QPoint(0, 0)),
              QPoint(0, form.menuBar()->geometry().bottom() + 1));
    // The status line of an upload lies below it.
    EXPECT_EQ(form.size(),
              QSize(1264, 288 + form.menuBar()->height() + form.statusBar()->height()));
    EXPECT_EQ(form.statusBar()->geometry().top(), client()->mapTo(&form, QPoint(0, 288)).y());
    EXPECT_EQ(form.windowTitle(),
              expected({"Конфигуратор изображений статической светодиодной матрицы TRVK для "
                        "Kestrivane V3",
                        "TRVK static LED matrix picture configurator for Kestrivane V3"}));
    EXPECT_FALSE(form.windowIcon().isNull());
    // The icon is drawn, not blank: the green board shows left of its first column of LEDs.
    EXPECT_EQ(form.windowIcon().pixmap(64).toImage().pixel(4, 30), qRgb(0, 128, 0));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Place {
        const char* name;
        QRect geometry;
        const char* text[2]; // Russian, English; none: no text to check
    } places[] = {
        {"Shape1", {8, 8, 1089, 225}, {}},
        {"ListBox1", {1104, 8, 153, 273}, {}},
        {"Button3", {8, 256, 65, 25}, {"Очистить", "Clear"}},
        {"Bevel1", {88, 256, 33, 25}, {}},
        {"Button1", {136, 256, 75, 25}, {"Копировать", "Copy"}},
        {"Button2", {224, 256, 75, 25}, {"Вставить", "Paste"}},
        {"ComboBox1", {320, 256, 337, 21}, {}},
        {"ComboBox2", {672, 256, 401, 21}, {}},
        {"PaintBox1", {848, 488, 88, 16}, {}},
    };
    for (const Place& p : places) {
        QWidget* widget = control(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
        EXPECT_EQ(widget->parentWidget(), client()) << p.name;
        if (p.text[0]) {
            EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), expected(p.text)) << p.name;
        }
    }
    EXPECT_EQ(list()->visualItemRect(list()->item(1)).top() -
                  list()->visualItemRect(list()->item(0)).top(),
              13);
    EXPECT_EQ(control("Label1")->pos(), QPoint(96, 257));
    // The column of slot pictures is shown only on request ("Вид").
    EXPECT_FALSE(control("SlotThumbnails")->isVisible());
    EXPECT_EQ(control<QLabel>("Label1")->font().pixelSize(), 19);

    // The three operation buttons lie below the client area, disabled, out of the user's reach.
    struct Hidden {
        const char* name;
        const char* text[2];
    } hidden[] = {{"BitBtn1", {"отобразить на экране ", "show on screen "}},
                  {"BitBtn2", {"записать с экрана", "record from screen"}},
                  {"BitBtn3", {"нажатие на лед", "press on LED"}}};
    for (const Hidden& h : hidden) {
        auto* button = control<QPushButton>(h.name);
        EXPECT_EQ(button->text(), expected(h.text));
        EXPECT_FALSE(button->isEnabled()) << h.name;
        EXPECT_GE(button->y(), 288) << h.name;
    }
    EXPECT_EQ(control("BitBtn1")->y(), 480);
    EXPECT_EQ(control("BitBtn2")->y(), 480);

    // led_N in column N / 8 and row N % 8, 25 pixels wide at a pitch of 24, on the board. Its
    // whole square takes its presses, but for the line it shares with a later LED.
    LedPanel* board = ledPanel();
    for (int n = 0; n < LedCount; ++n) {
        const QRect square = LedPanel::ledRect(n).translated(board->pos());
        EXPECT_EQ(square, QRect(24 + 24 * (n / 8), 24 + 24 * (n % 8), 25, 25)) << n;
        EXPECT_TRUE(board->geometry().contains(square)) << n;
        EXPECT_EQ(client()->childAt(square.center()), board) << n;
        const QRect inside = LedPanel::ledRect(n).adjusted(0, 0, -1, -1);
        for (const QPoint corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(),
                                    inside.bottomRight(), inside.center()})
            EXPECT_EQ(LedPanel::ledAt(corner), n) << n;
    }
    // The bare board around the grid belongs to no LED.
    for (const QPoint point :
         {QPoint(15, 100), QPoint(100, 15), QPoint(1073, 100), QPoint(100, 209), QPoint(0, 0)})
        EXPECT_EQ(LedPanel::ledAt(point), -1) << point.x() << "," << point.y();
    EXPECT_EQ(LedPanel::ledAt(QPoint(1072, 208)), 351);
}

// Every text shows whole within its control, no control covers another (but for the copy
// marker, which stands on its bevel), and every menu title has its place on the menu bar.
TEST_P(EditorInLanguage, EveryTextFitsAndNothingOverlaps) {
    click("Button1"); // the copy marker shows
    ASSERT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("M"));
    const QList<QWidget*> controls = client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const QStringList clipped = clippedTexts(controls);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();

    const QRect bevel = control("Bevel1")->geometry();
    const QRect marker = control("Label1")->geometry();
    for (qsizetype a = 0; a < controls.size(); ++a) {
        for (qsizetype b = a + 1; b < controls.size(); ++b) {
            const QRect first = controls[a]->geometry();
            const QRect second = controls[b]->geometry();
            const QStringList pair{controls[a]->objectName(), controls[b]->objectName()};
            if (pair.contains(QStringLiteral("Label1")) &&
                pair.contains(QStringLiteral("Bevel1"))) {
                // The letter stands on the bevel; the label's line height may reach below it.
                EXPECT_TRUE(bevel.contains(marker.topLeft()) && marker.right() <= bevel.right())
                    << marker.x() << "," << marker.y() << " " << marker.width();
            } else {
                EXPECT_FALSE(first.intersects(second)) << pair.join(QLatin1Char('/')).toStdString();
            }
        }
    }

    // The slot names within the list's visible width, a margin on each side of the text.
    QListWidget* slotList = list();
    const int margin =
        slotList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, slotList) + 1;
    const int room = slotList->viewport()->width() - 2 * margin;
    for (int slot = 0; slot < slotList->count(); ++slot)
        EXPECT_LE(QFontMetrics(slotList->font()).horizontalAdvance(slotList->item(slot)->text()),
                  room)
            << slotList->item(slot)->text().toStdString();

    // No menu is pushed off the menu bar into its overflow button.
    QMenuBar* bar = form.menuBar();
    for (QAction* menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        EXPECT_TRUE(place.isValid() && bar->rect().contains(place)) << menu->text().toStdString();
    }

    // The text dialog sizes itself to its texts; its controls get at least what they ask for.
    TextDialog dialog(form.model().shown(), TextSettings{}, &form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QStringList clippedInDialog = clippedTexts(dialog.findChildren<QWidget*>());
    EXPECT_TRUE(clippedInDialog.isEmpty()) << clippedInDialog.join(QLatin1Char('\n')).toStdString();
}

// Every control of the client area the user reaches says what it does when pointed at, in the
// window's language; while an upload runs, the editing controls say why they wait instead.
TEST_P(EditorInLanguage, EveryControlSaysWhatItDoes) {
    const QStringList unreachable{QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2"),
                                  QStringLiteral("BitBtn3")};
    QStringList tips;
    for (QWidget* widget : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (unreachable.contains(widget->objectName()))
            continue;
        const QString tip = widget->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << widget->objectName().toStdString();
        EXPECT_EQ(tip.contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))), !english())
            << tip.toStdString();
        tips << tip;
    }
    EXPECT_GE(tips.size(), 11);
    EXPECT_FALSE(control("sendCancel")->toolTip().isEmpty());
    EXPECT_EQ(control("Button1")->toolTip(),
              expected({"Запомнить выбранное состояние, чтобы вставить его изображение в другое "
                        "(Ctrl+C).",
                        "Remember the selected state, to paste its picture into another "
                        "(Ctrl+C)."}));
    EXPECT_EQ(control("Bevel1")->toolTip(), control("Label1")->toolTip());
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorInLanguage, ::testing::Values("ru", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(Editor, StartsWithEverythingUnlitAndTheFirstSlotSelected) {
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(list()->count(), 66);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_EQ(form.currentSlot(), 0);
    EXPECT_EQ(form.focusWidget(), list());
    EXPECT_FALSE(control("Button2")->isEnabled());
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral(" "));

    struct Box {
        const char* name;
        const char* items[2];
    } boxes[] = {
        {"ComboBox1",
         {"Отображать битность. Например:  16-44,1",
          "Отображать только частоту. Например:  44,1кГц"}},
        {"ComboBox2",
         {"При нулевом потоке отображать битность. Например: 0-44,1",
          "При нулевом потоке отображать выбранный вход. Например: USB"}},
    };
    for (const Box& b : boxes) {
        auto* combo = control<QComboBox>(b.name);
        EXPECT_FALSE(combo->isEditable()) << b.name;
        ASSERT_EQ(combo->count(), 2) << b.name;
        EXPECT_EQ(combo->currentIndex(), 0) << b.name;
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(combo->itemText(i), QString::fromUtf8(b.items[i])) << b.name;
    }

    // Tab order from the slot list through the buttons and boxes to the panel; Paste is skipped
    // while it is disabled.
    auto tabThrough = [&](std::initializer_list<const char*> order) {
        for (const char* name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), control(name)) << name;
        }
    };
    ASSERT_EQ(QApplication::focusWidget(), list());
    tabThrough({"Button1", "ComboBox1", "ComboBox2", "Button3", "Shape1", "ListBox1"});
    control("Button2")->setEnabled(true);
    tabThrough({"Button1", "Button2", "ComboBox1"});
}

TEST_F(Editor, SlotListFollowsTheBoardStates) {
    QStringList expected;
    const char* inputs[] = {"USB",      "S/PDIF-1", "S/PDIF-2", "S/PDIF-3",
                            "S/PDIF-4", "S/PDIF-5", "S/PDIF-6", "AUX I2S"};
    const char* rates[] = {"44.1", "48.0", "88.2", "96.0", "176.4", "192.0", "352.8", "384.0"};
    for (const char* input : inputs)
        expected << QString::fromUtf8(input) + QStringLiteral(" не подключен");
    for (const char* input : inputs)
        expected << QString::fromUtf8(input);
    for (const char* rate : rates) {
        expected << QStringLiteral("0 бит   - %1 кГц").arg(QLatin1String(rate));
        for (const int depth : {16, 24, 32})
            expected << QStringLiteral("%1 бит - %2 кГц").arg(depth).arg(QLatin1String(rate));
    }
    for (const int dsd : {64, 128, 256, 512})
        for (const char* family : {"44.1", "48.0"})
            expected << QStringLiteral("DSD%1 в сетке %2 кГц").arg(dsd).arg(QLatin1String(family));
    for (const char* family : {"44.1", "48.0"})
        expected << QStringLiteral("DoP64 в сетке %1 кГц").arg(QLatin1String(family));
    for (const char* rate : rates)
        expected << QStringLiteral("%1 кГц без битности").arg(QLatin1String(rate));

    ASSERT_EQ(expected.size(), 66);
    ASSERT_EQ(list()->count(), 66);
    for (int slot = 0; slot < 66; ++slot)
        EXPECT_EQ(list()->item(slot)->text(), expected[slot]) << "slot " << slot;
}

TEST_F(Editor, CornerLedsDriveTheirBytesOfTheFile) {
    struct Case {
        int led;
        int offset;
    } cases[] = {{351, 0}, {7, 175}, {0, 176}, {344, 351}};
    for (const Case& c : cases) {
        press(c.led);
        const QByteArray file = save();
        ASSERT_EQ(file.size(), PictureFileSize);
        EXPECT_EQ(file, fileWith({{c.offset, char(0xFF)}})) << "led_" << c.led;
        press(c.led);
    }
    // And back from a file: one lit byte lights one LED.
    for (const Case& c : cases) {
        load(fileWith({{c.offset, char(0xFF)}}));
        EXPECT_TRUE(lit(c.led)) << "byte " << c.offset;
        EXPECT_EQ(litCount(), 1) << "byte " << c.offset;
    }
}

TEST_F(Editor, AnyMouseButtonTogglesOncePerPress) {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        press(100, button);
        EXPECT_TRUE(lit(100)) << button;
        EXPECT_EQ(litCount(), 1) << button;
        press(100, button);
        EXPECT_EQ(litCount(), 0) << button;
    }
    // A double click is two presses.
    QTest::mouseDClick(ledPanel(), Qt::LeftButton, {}, led(5));
    EXPECT_EQ(litCount(), 0);
    press(5);
    QTest::mouseDClick(ledPanel(), Qt::LeftButton, {}, led(5));
    EXPECT_EQ(litCount(), 1);

    // Dragging with the button held paints the LEDs passed over in the pressed LED's new state,
    // whatever state they had.
    QTest::mousePress(ledPanel(), Qt::RightButton, {}, led(16));
    for (const int over : {24, 32, 33})
        QTest::mouseMove(ledPanel(), led(over));
    QTest::mouseRelease(ledPanel(), Qt::RightButton, {}, led(33));
    for (const int n : {5, 16, 24, 32, 33})
        EXPECT_TRUE(lit(n)) << n;
    EXPECT_EQ(litCount(), 5);
    QTest::mousePress(ledPanel(), Qt::LeftButton, {}, led(24));
    QTest::mouseMove(ledPanel(), led(32));
    QTest::mouseRelease(ledPanel(), Qt::LeftButton, {}, led(32));
    EXPECT_FALSE(lit(24));
    EXPECT_FALSE(lit(32));
    EXPECT_EQ(litCount(), 3);
    // Moving without a button paints nothing.
    QTest::mouseMove(ledPanel(), led(100));
    EXPECT_FALSE(lit(100));
}

TEST_F(Editor, TogglesReachTheFileOnlyThroughASlotSwitchOrASave) {
    // Toggled but neither switched nor saved: the image set is untouched.
    press(0);
    EXPECT_EQ(form.imageSet().images[0][176], 0);
    // Clear shows what the set holds: the toggle is gone.
    click("Button3");
    EXPECT_EQ(litCount(), 0);

    // Switching records into the slot being left; coming back shows it again.
    press(0);
    selectSlot(3);
    EXPECT_EQ(form.currentSlot(), 3);
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(form.imageSet().images[0][176], 1);
    selectSlot(0);
    EXPECT_TRUE(lit(0));
    EXPECT_EQ(litCount(), 1);

    // The keyboard switches too.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(form.currentSlot(), 1);
    EXPECT_EQ(litCount(), 0);
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_TRUE(lit(0));

    // A click on the slot already selected records it and shows it again.
    press(351);
    selectSlot(0);
    EXPECT_EQ(form.imageSet().images[0][0], 1);
    EXPECT_EQ(litCount(), 2);

    // Saving records the current slot's edits without any switch.
    selectSlot(65);
    press(344);
    const QByteArray file = save();
    EXPECT_EQ(file, fileWith({{0, char(0xFF)}, {176, char(0xFF)}, {65 * 352 + 351, char(0xFF)}}));
}

TEST_F(Editor, SlotListKeepsTheCurrentSlotSelected) {
    auto ctrlClick = [this](int slot) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list()->visualItemRect(list()->item(slot)).center());
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        int slot;
    } cases[] = {
        {"Ctrl-click on the selected slot", [&] { ctrlClick(0); }, 0},
        {"Ctrl-click on another slot", [&] { ctrlClick(6); }, 6},
        {"Ctrl+Space", [&] { QTest::keyClick(list(), Qt::Key_Space, Qt::ControlModifier); }, 6},
        {"Ctrl+Down, then Ctrl+Space",
         [&] {
             QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier);
             QTest::keyClick(list(), Qt::Key_Space, Qt::ControlModifier);
         },
         7},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(form.currentSlot(), c.slot) << c.name;
        EXPECT_EQ(list()->currentRow(), c.slot) << c.name;
        EXPECT_EQ(list()->selectedItems(), QList<QListWidgetItem*>{list()->item(c.slot)}) << c.name;
    }
}

// Ctrl+C and Ctrl+V copy and paste as the buttons do, from wherever the focus is in the window,
// and Ctrl+V does nothing while "Вставить" is disabled.
TEST_F(Editor, CtrlCAndCtrlVCopyAndPasteAsTheButtonsDo) {
    selectSlot(2);
    press(10);
    ASSERT_FALSE(control("Button2")->isEnabled());
    selectSlot(4);
    QTest::keyClick(list(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(litCount(), 0) << "nothing to paste yet";
    selectSlot(2);
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("M"));
    EXPECT_TRUE(control("Button2")->isEnabled());
    selectSlot(4);
    ledPanel()->setFocus();
    QTest::keyClick(ledPanel(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(lit(10));
    EXPECT_EQ(litCount(), 1);
    EXPECT_FALSE(control("Button2")->isEnabled());
    EXPECT_EQ(form.imageSet().images[4], form.imageSet().images[2]);
}

TEST_F(Editor, PasteCopiesWhatTheSetHoldsAtTheTimeOfPaste) {
    // Copy in slot 2 while slot 2 is empty, then change slot 2 and leave it.
    selectSlot(2);
    click("Button1");
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("M"));
    EXPECT_TRUE(control("Button2")->isEnabled());
    press(10);
    press(20);
    selectSlot(5);
    press(300); // unrecorded edit of slot 5, lost by Paste
    click("Button2");
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral(" "));
    EXPECT_FALSE(control("Button2")->isEnabled());
    EXPECT_EQ(form.currentSlot(), 5);
    EXPECT_EQ(list()->currentRow(), 5);
    EXPECT_TRUE(lit(10));
    EXPECT_TRUE(lit(20));
    EXPECT_EQ(litCount(), 2);
    EXPECT_EQ(form.imageSet().images[5], form.imageSet().images[2]);

    // Copy and Paste in one slot discards the unrecorded toggles.
    press(40);
    click("Button1");
    click("Button2");
    EXPECT_FALSE(lit(40));
    EXPECT_EQ(litCount(), 2);

    // Copy survives loading a file and then copies from the loaded set.
    selectSlot(7);
    click("Button1");
    QByteArray file = fileWith({});
    file[7 * 352 + 176] = char(0x01);
    load(file);
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("M"));
    EXPECT_TRUE(control("Button2")->isEnabled());
    EXPECT_EQ(form.currentSlot(), 0);
    click("Button2");
    EXPECT_TRUE(lit(0));
    EXPECT_EQ(litCount(), 1);
}

TEST_F(Editor, ClearEmptiesOnlyTheCurrentImage) {
    load(QByteArray(int(PictureFileSize), char(0xFF)));
    selectSlot(4);
    click("Button1");
    chooseOption("ComboBox1", 0);
    click("Button3");
    EXPECT_EQ(litCount(), 0);
    for (int slot = 0; slot < 66; ++slot) {
        const auto& image = form.imageSet().images[std::size_t(slot)];
        const int lit = int(std::count(image.begin(), image.end(), 1));
        EXPECT_EQ(lit, slot == 4 ? 0 : 352) << "slot " << slot;
    }
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("M"));
    EXPECT_TRUE(control("Button2")->isEnabled());
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentIndex(), 1);
    EXPECT_EQ(form.currentSlot(), 4);
}

TEST_F(Editor, LoadTakesShortEmptyAndOneValuedFiles) {
    // Give every slot and both options a known state first: slot s lights byte s.
    QByteArray before(int(PictureFileSize), '\0');
    for (int slot = 0; slot < 66; ++slot)
        before[slot * 352 + slot] = char(0xFF);
    before[23232] = char(0xFF);
    struct Case {
        const char* name;
        QByteArray file;
        QByteArray expected; // the block afterwards, in file form
    } cases[] = {
        {"352 bytes", QByteArray(352, char(0xFF)), QByteArray(352, char(0xFF)) + before.mid(352)},
        {"empty", QByteArray(), before},
        {"0x01 bytes", QByteArray(int(PictureFileSize), char(0x01)),
         QByteArray(int(PictureFileSize), char(0xFF))},
        {"long", before + QByteArray(500, char(0xFF)), before},
    };
    for (const Case& c : cases) {
        load(before, "before.pct");
        selectSlot(9);
        press(200);
        dialogs.messages.clear();
        load(c.file);
        EXPECT_EQ(dialogs.messages, QStringList{ReadDone}) << c.name;
        EXPECT_EQ(form.currentSlot(), 0) << c.name;
        EXPECT_EQ(list()->currentRow(), 0) << c.name;
        const bool allLit = c.expected.left(352) == QByteArray(352, char(0xFF));
        EXPECT_EQ(litCount(), allLit ? 352 : 1) << c.name;
        EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), c.expected[23232] != 0 ? 1 : 0)
            << c.name;
        EXPECT_EQ(control<QComboBox>("ComboBox2")->currentIndex(), c.expected[23233] != 0 ? 1 : 0)
            << c.name;
        EXPECT_EQ(save(), c.expected) << c.name;
    }
}

TEST_F(Editor, LoadThatCannotOpenChangesNothing) {
    selectSlot(12);
    press(60);
    chooseOption("ComboBox2", 1);
    trigger("FileOpen1", path("missing.pct"));
    EXPECT_EQ(dialogs.messages, QStringList{ReadFailed});
    EXPECT_EQ(form.currentSlot(), 12);
    EXPECT_EQ(list()->currentRow(), 12);
    EXPECT_TRUE(lit(60));
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentIndex(), 1);
    EXPECT_EQ(form.imageSet().images[12][LedMap[60]], 0);
}

TEST_F(Editor, OptionBytesRoundTrip) {
    struct Case {
        int display;
        int zeroStream;
    } cases[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        chooseOption("ComboBox1", c.display);
        chooseOption("ComboBox2", c.zeroStream);
        const QByteArray file = save();
        ASSERT_EQ(file.size(), PictureFileSize);
        EXPECT_EQ(file.left(23232), QByteArray(23232, '\0'));
        EXPECT_EQ(std::uint8_t(file[23232]), c.display ? 0xFF : 0x00);
        EXPECT_EQ(std::uint8_t(file[23233]), c.zeroStream ? 0xFF : 0x00);
        chooseOption("ComboBox1", 1 - c.display);
        chooseOption("ComboBox2", 1 - c.zeroStream);
        trigger("FileOpen1", path("saved.pct"));
        EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), c.display);
        EXPECT_EQ(control<QComboBox>("ComboBox2")->currentIndex(), c.zeroStream);
    }
}

TEST_F(Editor, SaveReportsFailureAndKeepsTheOldFile) {
    // Right after start: the whole block of 0x00, under exactly the name given.
    EXPECT_EQ(save("no extension"), QByteArray(int(PictureFileSize), '\0'));
    EXPECT_EQ(dialogs.messages, QStringList{WriteDone});

    // A file that cannot be created: the panel keeps its edit, which the next switch records.
    dialogs.messages.clear();
    press(1);
    trigger("FileSaveAs1", path("no/such/folder/x.pct"));
    EXPECT_EQ(dialogs.messages, QStringList{WriteOpenFailed});
    EXPECT_TRUE(lit(1));
    EXPECT_EQ(form.imageSet().images[0][LedMap[1]], 0);

    // The disk fills while writing: failure reported, the old file intact.
    dialogs.messages.clear();
    const QByteArray old = readFile(path("no extension"));
    {
        const trvktest::FileSizeLimit limit(1024);
        dialogs.choices = {0}; // "Да": replace it
        trigger("FileSaveAs1", path("no extension"));
    }
    EXPECT_EQ(dialogs.messages, QStringList{WriteFailed});
    EXPECT_EQ(readFile(path("no extension")), old);

    selectSlot(1);
    EXPECT_EQ(form.imageSet().images[0][LedMap[1]], 1);
}

// A FIFO, whichever command names it, is refused with that command's usual message, unopened
// and left in place; the panel and the image set stay as they were.
// Every save onto an existing file asks first; "Нет" keeps the file as it was.
TEST_F(Editor, SavesAskBeforeReplacingAFile) {
    const QByteArray old("an older file");
    for (const char* action : {"FileSaveAs1", "FileExportSlot", "FileExportAll"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(writeFile(path("kept"), old));
        dialogs.questions.clear();
        dialogs.choices = {1}; // "Нет"
        trigger(action, path("kept"));
        EXPECT_EQ(dialogs.questions,
                  QStringList{QStringLiteral("Файл %1 уже существует. Заменить его? | Да/Нет")
                                  .arg(path("kept"))});
        EXPECT_EQ(readFile(path("kept")), old);
        dialogs.choices = {0}; // "Да"
        trigger(action, path("kept"));
        EXPECT_NE(readFile(path("kept")), old);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
}

TEST_F(Editor, AFifoIsRefusedByEveryFileCommand) {
    const kv3test::Fifo fifo(path("fifo"));
    ASSERT_TRUE(fifo.ok());
    press(5);
    struct Case {
        const char* action;
        QStringList messages;
        QStringList errorStarts;
    } cases[] = {
        {"FileOpen1", {ReadFailed}, {}},
        {"FileSaveAs1", {WriteFailed}, {}},
        {"FileOpen2", {}, {QStringLiteral("не удаётся прочитать файл как изображение")}},
        {"FileExportSlot", {}, {QStringLiteral("не удаётся записать файл PNG!")}},
        {"FileExportAll", {}, {QStringLiteral("не удаётся записать файл PNG!")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        dialogs.messages.clear();
        dialogs.errors.clear();
        trigger(c.action, path("fifo"));
        EXPECT_EQ(dialogs.messages, c.messages);
        ASSERT_EQ(dialogs.errors.size(), c.errorStarts.size());
        for (qsizetype i = 0; i < c.errorStarts.size(); ++i)
            EXPECT_TRUE(dialogs.errors[i].startsWith(c.errorStarts[i]));
        EXPECT_EQ(litCount(), 1);
        EXPECT_TRUE(lit(5));
        EXPECT_EQ(form.imageSet().images[0], Image{});
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(path("fifo")).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "still the FIFO";
    }
    EXPECT_FALSE(fifo.opened());
}

TEST_F(Editor, BitmapImportSetsEveryLedFromTheCorner) {
    struct Case {
        const char* name;
        QImage image;
        std::function<bool(int, int)> lit;
    } cases[] = {
        {"44 x 8", trvktest::filled(44, 8, Qt::white, checker), checker},
        {"20 x 4", trvktest::filled(20, 4, Qt::white, [](int, int) { return true; }),
         [](int x, int y) { return x < 20 && y < 4; }},
        {"88 x 16",
         trvktest::filled(88, 16, Qt::white,
                          [](int x, int y) { return x >= 44 || y >= 8 || checker(x, y); }),
         checker},
        {"near black",
         trvktest::filled(44, 8, QColor(1, 1, 1), [](int x, int y) { return x == 43 && y == 7; }),
         [](int x, int y) { return x == 43 && y == 7; }},
    };
    for (const Case& c : cases) {
        // Start from a full panel, so that every unlit LED shows the import set it.
        load(QByteArray(int(PictureFileSize), char(0xFF)));
        dialogs.messages.clear();
        import(c.image);
        EXPECT_EQ(dialogs.messages, QStringList{ImportDone}) << c.name;
        EXPECT_TRUE(dialogs.errors.isEmpty()) << c.name;
        for (int n = 0; n < LedCount; ++n)
            ASSERT_EQ(lit(n), c.lit(n / 8, n % 8)) << c.name << ": led_" << n;
        // The preview: the corner's pixels doubled, painted again whenever the box repaints.
        const QImage preview = control("PaintBox1")->grab().toImage();
        ASSERT_EQ(preview.size(), QSize(88, 16)) << c.name;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 88; ++x) {
                if (c.image.valid(x / 2, y / 2)) {
                    ASSERT_EQ(preview.pixel(x, y), c.image.pixel(x / 2, y / 2))
                        << c.name << ": preview at " << x << "," << y;
                }
            }
        }
        // The image set takes the pattern only when the panel is recorded.
        Image allLit;
        allLit.fill(1);
        EXPECT_EQ(form.imageSet().images[0], allLit) << c.name;
    }
}

TEST_F(Editor, ImportedPatternIsStoredBySwitchOrSaveAndLostByClear) {
    const QImage corner =
        trvktest::filled(1, 1, Qt::white, [](int, int) { return true; }); // led_0 only
    import(corner);
    selectSlot(1);
    EXPECT_EQ(form.imageSet().images[0][176], 1);

    import(corner);
    EXPECT_EQ(save(), fileWith({{176, char(0xFF)}, {352 + 176, char(0xFF)}}));

    selectSlot(2);
    import(corner);
    click("Button3");
    EXPECT_EQ(litCount(), 0);
    selectSlot(3);
    EXPECT_EQ(form.imageSet().images[2][176], 0);
}

TEST_F(Editor, FileThatIsNoBitmapChangesNothing) {
    press(77);
    ASSERT_TRUE(writeFile(path("notes.bmp"), "this is text, not a picture\n"));
    const auto before = panel();
    trigger("FileOpen2", path("notes.bmp"));
    EXPECT_EQ(panel(), before);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        QStringLiteral("не удаётся прочитать файл как изображение BMP!")));
    EXPECT_TRUE(control<PreviewBox>("PaintBox1")->picture().isNull());
    EXPECT_EQ(form.imageSet().images[0], Image{});
}

TEST_F(Editor, MenuShortcutsOpenTheirDialogsAndCancelDoesNothing) {
    press(9);
    struct Case {
        QKeyCombination key;
        const char* dialog; // the start of its filter
    } cases[] = {
        {Qt::CTRL | Qt::Key_O, "open:Файл изображения (.pct)|*.pct"},
        {Qt::CTRL | Qt::Key_S, "save:файл изображений (*.pct)|*.pct"},
        {Qt::CTRL | Qt::Key_I, "open:Одиночное изображение (.bmp)|*.bmp|"},
        {Qt::CTRL | Qt::Key_E, "save:Изображение PNG (*.png)|*.png"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_E, "save:Изображение PNG (*.png)|*.png"},
    };
    for (const Case& c : cases) {
        dialogs.filters.clear();
        QTest::keyClick(&form, c.key.key(), c.key.keyboardModifiers());
        ASSERT_EQ(dialogs.filters.size(), 1) << c.dialog;
        EXPECT_TRUE(dialogs.filters[0].startsWith(QString::fromUtf8(c.dialog)))
            << dialogs.filters[0].toStdString();
        // The import lists the formats the platform reads.
        if (c.key == (Qt::CTRL | Qt::Key_I)) {
            for (const char* pattern : {"*.png", "*.gif", "*.jpg", "*.jpeg", "*.bmp"})
                EXPECT_TRUE(dialogs.filters[0].contains(QLatin1String(pattern))) << pattern;
        }
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(lit(9));
    EXPECT_EQ(form.imageSet().images[0], Image{});

    control<QAction>("FileExit1")->trigger();
    EXPECT_FALSE(form.isVisible());
}

// Each menu's items in their order with their keys. "Файл" opens with the three file commands
// of the editor, the import the third, and ends with a separator and "Выход"; the other items
// stand between.
TEST_F(Editor, MenusListTheirItemsWithShortcuts) {
    struct Item {
        const char* text; // "-": a separator
        QList<QKeySequence> keys;
    };
    const auto key = [](QKeyCombination k) { return QList<QKeySequence>{QKeySequence(k)}; };
    const std::vector<std::pair<const char*, std::vector<Item>>> menus = {
        {"Файл",
         {{"Открыть файл с изображениями", key(Qt::CTRL | Qt::Key_O)},
          {"Сохранить файл изображений", key(Qt::CTRL | Qt::Key_S)},
          {"Импортировать одиночное изображение", key(Qt::CTRL | Qt::Key_I)},
          {"Создать", key(Qt::CTRL | Qt::Key_N)},
          {"Открыть образец", {}},
          {"Экспорт слота в PNG…", key(Qt::CTRL | Qt::Key_E)},
          {"Экспорт всех слотов в PNG…", key(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
          {"-", {}},
          {"Отправить на плату…", key(Qt::CTRL | Qt::Key_U)},
          {"-", {}},
          {"Выход", {}}}},
        {"Правка",
         {{"Отменить", key(Qt::CTRL | Qt::Key_Z)},
          {"Повторить",
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
          {"-", {}},
          {"Сдвиг влево", key(Qt::ALT | Qt::Key_Left)},
          {"Сдвиг вправо", key(Qt::ALT | Qt::Key_Right)},
          {"Сдвиг вверх", key(Qt::ALT | Qt::Key_Up)},
          {"Сдвиг вниз", key(Qt::ALT | Qt::Key_Down)},
          {"-", {}},
          {"Инвертировать", key(Qt::CTRL | Qt::SHIFT | Qt::Key_I)},
          {"Отразить по горизонтали", key(Qt::CTRL | Qt::SHIFT | Qt::Key_H)},
          {"Отразить по вертикали", key(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
          {"-", {}},
          {"Текст…", key(Qt::CTRL | Qt::Key_T)},
          {"Заполнить все состояния…", key(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}}},
        {"Вид", {{"Как покажет плата…", {}}, {"Миниатюры состояний", {}}}},
        {"Язык / Language", {{"Русский", {}}, {"English", {}}}},
        {"Справка", {{"Руководство", key(Qt::Key_F1)}, {"О программе", {}}}},
    };
    const QList<QAction*> bar = form.menuBar()->actions();
    ASSERT_EQ(bar.size(), qsizetype(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        QMenu* menu = bar[qsizetype(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(menus[m].first));
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), qsizetype(menus[m].second.size())) << menus[m].first;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Item& item = menus[m].second[std::size_t(i)];
            EXPECT_EQ(actions[i]->isSeparator() ? QStringLiteral("-") : actions[i]->text(),
                      QString::fromUtf8(item.text));
            EXPECT_EQ(actions[i]->shortcuts(), item.keys) << item.text;
        }
    }
}

// One language at a time: switched to English, no text the editor shows (title, buttons, option
// lists, the slot list, tooltips, menus) has a Cyrillic letter; in Russian, no English word but
// the board's and the programs' own names. The menu "Язык / Language" is both, so that either
// reader finds it.
TEST_F(Editor, EveryVisibleTextIsInTheLanguageChosen) {
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        control<QAction>(("language_" + std::string(language)).c_str())->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QStringList texts = kv3::test::visibleTexts(form);
        ASSERT_GT(texts.size(), 60);
        if (std::strcmp(language, "en") == 0) {
            texts.removeAll(QStringLiteral("Язык / Language"));
            texts.removeAll(QStringLiteral("Русский"));
            for (const QString& text : texts)
                EXPECT_FALSE(kv3::test::hasCyrillic(text)) << text.toStdString();
        } else {
            EXPECT_EQ(kv3::test::foreignLatinWords(texts).join(' ').toStdString(), "");
        }
    }
}

// The language menu turns the open window to English and back: every text changes at once, and
// the work in it (pictures, slot, options, copy, history, unsaved mark) stays as it was.
TEST_F(Editor, LanguageMenuSwitchesTheOpenWindowAndKeepsTheWork) {
    selectSlot(17);
    press(0);
    press(351);
    chooseOption("ComboBox1", 1);
    click("Button1");
    const int steps = int(form.model().history().count());
    const auto choose = [&](const char* language) {
        control<QAction>(language)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    };
    const QString russianCaption =
        QStringLiteral("Конфигуратор изображений статической светодиодной матрицы TRVK для "
                       "Kestrivane V3");
    const QString englishCaption =
        QStringLiteral("TRVK static LED matrix picture configurator for Kestrivane V3");

    struct Shown {
        QStringList menus;
        QString copyButton;
        QString option;
        QString slot;
        QString caption;
    };
    const Shown russian{{QStringLiteral("Файл"), QStringLiteral("Правка"), QStringLiteral("Вид"),
                         QStringLiteral("Язык / Language"), QStringLiteral("Справка")},
                        QStringLiteral("Копировать"),
                        QStringLiteral("Отображать только частоту. Например:  44,1кГц"),
                        QStringLiteral("16 бит - 44.1 кГц"),
                        russianCaption + QStringLiteral("*")};
    const Shown english{{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                         QStringLiteral("Язык / Language"), QStringLiteral("Help")},
                        QStringLiteral("Copy"),
                        QStringLiteral("Show the rate only. For example:  44.1kHz"),
                        QStringLiteral("16 bit - 44.1 kHz"),
                        englishCaption + QStringLiteral("*")};
    const auto expectShown = [&](const Shown& shown, const char* language) {
        SCOPED_TRACE(language);
        EXPECT_EQ(kv3::currentLanguage(), QLatin1String(language));
        EXPECT_TRUE(control<QAction>(("language_" + std::string(language)).c_str())->isChecked());
        EXPECT_EQ(menuTitles(), shown.menus);
        EXPECT_EQ(control<QPushButton>("Button1")->text(), shown.copyButton);
        auto* option = control<QComboBox>("ComboBox1");
        EXPECT_EQ(option->currentIndex(), 1);
        EXPECT_EQ(option->currentText(), shown.option);
        EXPECT_EQ(list()->currentRow(), 17);
        EXPECT_EQ(list()->currentItem()->text(), shown.slot);
        EXPECT_EQ(form.windowTitle(), shown.caption);
        EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("M"));
        EXPECT_TRUE(control("Button2")->isEnabled());
        EXPECT_EQ(form.currentSlot(), 17);
        EXPECT_TRUE(lit(0));
        EXPECT_TRUE(lit(351));
        EXPECT_EQ(litCount(), 2);
        EXPECT_EQ(int(form.model().history().count()), steps);
    };
    expectShown(russian, "ru");

    choose("language_en");
    expectShown(english, "en");
    EXPECT_EQ(kv3::rememberedLanguage(), QLatin1String("en"));
    // Boxes opened from now on speak English too; the file is the same in either language.
    const QByteArray englishFile = save("a.pct");
    EXPECT_EQ(dialogs.messages.constLast(), QStringLiteral("Picture file written."));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("a.pct — ") + englishCaption);

    choose("language_ru");
    Shown saved = russian;
    saved.caption = QStringLiteral("a.pct — ") + russianCaption;
    expectShown(saved, "ru");
    EXPECT_EQ(kv3::rememberedLanguage(), QLatin1String("ru"));
    EXPECT_EQ(save("b.pct"), englishFile);
    EXPECT_EQ(dialogs.messages.constLast(), QStringLiteral("Файл изображений записан."));
}

TEST_F(Editor, EnlargingTheWindowMovesNoControl) {
    QMap<QString, QRect> before;
    for (QWidget* widget : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.insert(widget->objectName(), widget->geometry());
    form.resize(1600, 700);
    EXPECT_GT(client()->height(), 600);
    for (QWidget* widget : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(widget->geometry(), before.value(widget->objectName()))
            << widget->objectName().toStdString();
    // It never gets smaller than the designed client area.
    form.resize(600, 200);
    EXPECT_EQ(client()->size(), QSize(1264, 288));
}

TEST_F(Editor, UnsavedChangesAreMarkedAndAskedAboutOnCloseAndOpen) {
    const QString caption = form.windowTitle();
    const QString question = QStringLiteral("Сохранить изменения? | Да/Нет/Отмена");
    enum { Yes, No, Cancel };
    press(0);
    EXPECT_EQ(form.windowTitle(), caption + QStringLiteral("*"));
    save("a.pct");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("a.pct — ") + caption);
    press(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("a.pct* — ") + caption);

    // Cancel keeps the window and its changes, and opens no other file.
    dialogs.choices = {Cancel, Cancel};
    form.close();
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.filters.filter(QStringLiteral("open:")).isEmpty());
    EXPECT_EQ(dialogs.questions, QStringList(2, question));
    EXPECT_TRUE(lit(1));

    // Yes, and the save fails: the window stays.
    dialogs.questions.clear();
    dialogs.choices = {Yes};
    {
        const trvktest::FileSizeLimit limit(1024);
        form.close();
    }
    EXPECT_EQ(dialogs.questions, QStringList{question});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.messages.last(), WriteFailed);

    // Yes: saved into the file of the last save, then closed.
    dialogs.choices = {Yes};
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(readFile(path("a.pct")), fileWith({{176, char(0xFF)}, {179, char(0xFF)}}));

    // No: closed, and the file is as it was.
    form.show();
    press(2);
    dialogs.choices = {No};
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(readFile(path("a.pct")), fileWith({{176, char(0xFF)}, {179, char(0xFF)}}));

    // Opening another file: No, then the open dialog; the new file starts unchanged.
    form.show();
    ASSERT_TRUE(writeFile(path("b.pct"), fileWith({})));
    dialogs.questions.clear();
    dialogs.choices = {No};
    trigger("FileOpen1", path("b.pct"));
    EXPECT_EQ(dialogs.questions, QStringList{question});
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("b.pct — ") + caption);
    dialogs.questions.clear();
    form.close(); // nothing changed: no question
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(form.isVisible());
}

// "Файл › Создать" (Ctrl+N): after the question about unsaved changes, an empty set in place of
// the one shown: every image unlit, both options on their first items, slot 0, no file and no
// history. Отмена keeps everything. Ctrl+Q closes the window as "Выход" does, asking the same.
TEST_F(Editor, CreateStartsAnEmptySetAndCtrlQCloses) {
    enum { Yes, No, Cancel };
    const QString question = QStringLiteral("Сохранить изменения? | Да/Нет/Отмена");
    const QString caption = form.windowTitle();
    load(fileWith({{0, '\xff'}, {352 * 20, '\xff'}, {23232, 1}, {23233, 1}}));
    selectSlot(5);
    press(3);
    dialogs.questions.clear();

    dialogs.choices = {Cancel};
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs.questions, QStringList{question});
    EXPECT_EQ(form.currentSlot(), 5);
    EXPECT_TRUE(lit(3));
    EXPECT_EQ(form.imageSet().images[20][0], 1);

    dialogs.choices = {No};
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs.questions, QStringList(2, question));
    EXPECT_EQ(form.model().setToSave().images, (std::array<Image, SlotCount>{}));
    EXPECT_EQ(form.currentSlot(), 0);
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentIndex(), 0);
    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_FALSE(control<QAction>("EditUndo")->isEnabled());
    dialogs.questions.clear();
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier); // nothing to lose: no question
    EXPECT_TRUE(dialogs.questions.isEmpty());

    // Changes, then Ctrl+Q: "Да" asks where (no file yet), and the window closes once saved.
    press(9);
    dialogs.choices = {Yes};
    dialogs.fileAnswers.push_back(path("new.pct"));
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs.questions, QStringList{question});
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(readFile(path("new.pct")) == fileWith({{LedMap[9], '\xff'}}));
    // Nothing changed: Ctrl+Q closes at once.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    dialogs.questions.clear();
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Editor, YesWithoutAFileAsksWhereAndCancellingThereKeepsTheWindow) {
    press(3);
    dialogs.choices = {0, 0};
    form.close(); // the save dialog is cancelled
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.filters, QStringList{QStringLiteral("save:файл изображений (*.pct)|*.pct")});
    dialogs.fileAnswers.push_back(path("new.pct"));
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(readFile(path("new.pct")), fileWith({{181, char(0xFF)}}));
}

TEST_F(Editor, UndoAndRedoWalkBackThroughSlotsByTheirKeys) {
    auto* undo = control<QAction>("EditUndo");
    auto* redo = control<QAction>("EditRedo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    const auto key = [this](QKeyCombination k) {
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    };

    selectSlot(2);
    QTest::mousePress(ledPanel(), Qt::LeftButton, {}, led(0));
    QTest::mouseMove(ledPanel(), led(24)); // column 3, row 0: across 8 and 16
    QTest::mouseRelease(ledPanel(), Qt::LeftButton, {}, led(24));
    EXPECT_EQ(litCount(), 4);
    selectSlot(5);
    press(100);
    chooseOption("ComboBox1", 1);
    key(Qt::ALT | Qt::Key_Right); // the list has the focus; the shortcut still works
    EXPECT_TRUE(lit(108));
    EXPECT_TRUE(undo->isEnabled());

    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(lit(100));
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), 0);
    key(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(litCount(), 0);
    key(Qt::CTRL | Qt::Key_Z); // the stroke of slot 2: slot 2 is shown again
    EXPECT_EQ(form.currentSlot(), 2);
    EXPECT_EQ(list()->currentRow(), 2);
    EXPECT_EQ(litCount(), 0);
    EXPECT_FALSE(undo->isEnabled());

    key(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(litCount(), 4);
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(form.currentSlot(), 5);
    EXPECT_EQ(list()->currentRow(), 5);
    EXPECT_TRUE(lit(100));
    EXPECT_TRUE(redo->isEnabled());

    // A file loaded starts a new history.
    load(fileWith({}));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(Editor, TextToolDrawsIntoTheCurrentSlotAsOneStep) {
    selectSlot(8);
    press(351);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TextDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("TextEdit")),
                         QStringLiteral("USB"));
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("TextAdd")),
                          Qt::LeftButton);
        dialog->accept();
    });
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
    Image expected =
        placeText(pixelFontStrip(QStringLiteral("USB")), TextAlignment::Left, nullptr).image;
    expected[LedMap[351]] = 1;
    EXPECT_EQ(ledPanel()->image(), expected);
    control<QAction>("EditUndo")->trigger();
    EXPECT_EQ(litCount(), 1);
    EXPECT_TRUE(lit(351));
}

TEST_F(Editor, ExportsWriteTheSlotAndTheSheetAsPng) {
    press(0);
    trigger("FileExportSlot", path("slot.png"));
    const QImage slot(path("slot.png"));
    ASSERT_EQ(slot.size(), QSize(1089, 225));
    // As the panel shows it, pixel for pixel.
    EXPECT_EQ(slot.convertToFormat(QImage::Format_ARGB32),
              LedPanel::picture(ledPanel()->image()).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(slot.pixel(LedPanel::ledRect(0).center()), qRgb(255, 255, 255));
    EXPECT_EQ(slot.pixel(LedPanel::ledRect(8).center()), qRgb(0, 128, 0));

    // The sheet shows the current slot's edit without recording it.
    trigger("FileExportAll", path("sheet.png"));
    EXPECT_EQ(form.imageSet().images[0], Image{});
    const QImage sheet(path("sheet.png"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.height(), sheet.width());
    // Slot 0 top left, slot 1 beside it: led_0's centre at half size.
    const QRgb litCentre = sheet.pixel(16 + 14, 16 + 14);
    const QRgb unlitCentre = sheet.pixel(16 + 561 + 14, 16 + 14);
    EXPECT_GT(qRed(litCentre), 200);
    EXPECT_LT(qRed(unlitCentre), 60);
    EXPECT_GT(qGreen(unlitCentre), 100);
    EXPECT_EQ(dialogs.messages, (QStringList(2, QStringLiteral("Изображение записано."))));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    trigger("FileExportSlot", path("folder.png"));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(QStringLiteral("не удаётся записать файл PNG!\n")));
}

// The import dialog offers the bitmaps first, its default entry, and every picture type the
// platform reads second; a picture that lights no LED is said to, after the usual message.
TEST_F(Editor, ImportListsEveryPictureTypeAndTellsOfAPictureThatLightsNothing) {
    dialogs.filters.clear();
    control<QAction>("FileOpen2")->trigger();
    ASSERT_EQ(dialogs.filters.size(), 1);
    const QString filter = dialogs.filters[0].mid(int(qstrlen("open:")));
    const QStringList parts = filter.split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 4) << filter.toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("Одиночное изображение (.bmp)"));
    EXPECT_EQ(parts[1], QStringLiteral("*.bmp"));
    EXPECT_EQ(parts[2], QStringLiteral("Любое изображение (PNG, GIF, JPEG, BMP …)"));
    for (const char* pattern : {"*.png", "*.gif", "*.jpg", "*.jpeg", "*.bmp"})
        EXPECT_TRUE(parts[3].split(QLatin1Char(';')).contains(QLatin1String(pattern))) << pattern;
    // The dialog shows the bitmap entry first, as its default.
    EXPECT_TRUE(kv3::qtFileFilter(filter).startsWith(
        QStringLiteral("Одиночное изображение (.bmp) (*.bmp);;Любое изображение")));

    const QImage blank = trvktest::filled(440, 80, Qt::white, [](int, int) { return false; });
    ASSERT_TRUE(blank.save(path("blank.png"), "PNG"));
    answerImportDialog([](ImportDialog& dialog) { dialog.accept(); }); // the exact copy
    trigger("FileOpen2", path("blank.png"));
    EXPECT_EQ(dialogs.messages,
              QStringList{ImportDone + QStringLiteral("\nНи один светодиод не зажёгся: в левом "
                                                      "верхнем углу изображения (44 × 8) нет "
                                                      "чисто чёрных точек.")});
    EXPECT_EQ(litCount(), 0);
}

TEST_F(Editor, ImportTakesAnyPictureAndIsOneStep) {
    const QImage picture = trvktest::filled(44, 8, Qt::white, checker);
    ASSERT_TRUE(picture.save(path("picture.png"), "PNG"));
    trigger("FileOpen2", path("picture.png"));
    EXPECT_EQ(dialogs.messages, QStringList{ImportDone});
    for (int n = 0; n < LedCount; ++n)
        ASSERT_EQ(lit(n), checker(n / 8, n % 8)) << n;
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(litCount(), 0);

    ASSERT_TRUE(writeFile(path("broken.png"), "\x89PNG\r\n\x1a\n and then nothing"));
    trigger("FileOpen2", path("broken.png"));
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        QStringLiteral("не удаётся прочитать файл как изображение!\n")));
    EXPECT_GT(dialogs.errors[0].size(), 45); // the reason follows
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(form.model().history().count(), 1); // the broken picture made no step
}

// A picture larger than the matrix: the dialog opens on the exact copy of the corner; fitted
// instead, each 10 × 10 block of a 440 × 80 picture decides one LED, at the threshold and
// inverted as chosen, with the preview showing what OK imports. The import is one step of the
// history with the usual message; Отмена imports nothing; a fit that lights nothing says so.
TEST_F(Editor, ALargePictureCanBeFittedToTheMatrix) {
    const auto whiteBlock = [](int column, int row) { return (column + 2 * row) % 5 == 0; };
    const QImage picture = trvktest::filled(
        440, 80, Qt::white, [&](int x, int y) { return !whiteBlock(x / 10, y / 10); });
    ASSERT_TRUE(picture.save(path("large.png"), "PNG"));
    const auto leds = [](const std::function<bool(int, int)>& lit) {
        std::array<bool, LedCount> state{};
        for (int n = 0; n < LedCount; ++n)
            state[std::size_t(n)] = lit(n / 8, n % 8);
        return state;
    };
    const auto whiteBlocks = leds(whiteBlock);
    const auto corner = leds([&](int x, int y) { return !whiteBlock(x / 10, y / 10); });
    const auto fitted = leds([&](int x, int y) { return !whiteBlock(x, y); });

    const auto preview = [](ImportDialog& dialog) {
        return dialog.findChild<MatrixPreview*>(QStringLiteral("ImportPreview"))->image();
    };
    bool asked = false;
    answerImportDialog([&](ImportDialog& dialog) {
        asked = true;
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("ImportSize"))->text(),
                  QStringLiteral("Изображение 440 × 80 больше матрицы 44 × 8."));
        auto* fit = dialog.findChild<QRadioButton*>(QStringLiteral("ImportFit"));
        auto* threshold = dialog.findChild<QSpinBox*>(QStringLiteral("ImportThreshold"));
        auto* invert = dialog.findChild<QCheckBox*>(QStringLiteral("ImportInvert"));
        EXPECT_EQ(fit->text(), QStringLiteral("вписать в матрицу"));
        EXPECT_EQ(invert->text(), QStringLiteral("инвертировать"));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("ImportExact"))->isChecked());
        EXPECT_FALSE(threshold->isEnabled());
        EXPECT_FALSE(invert->isEnabled());
        EXPECT_EQ(threshold->value(), 128);
        EXPECT_EQ(preview(dialog), imageOf(corner));
        QTest::mouseClick(fit, Qt::LeftButton);
        EXPECT_TRUE(threshold->isEnabled());
        EXPECT_EQ(preview(dialog), imageOf(fitted));
        QTest::mouseClick(invert, Qt::LeftButton);
        EXPECT_EQ(preview(dialog), imageOf(whiteBlocks));
        // No block is grey: any threshold above 0 gives the same LEDs, 0 lights every block
        // inverted.
        threshold->setValue(0);
        EXPECT_EQ(preview(dialog), imageOf(leds([](int, int) { return true; })));
        threshold->setValue(200);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    trigger("FileOpen2", path("large.png"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(panel(), whiteBlocks);
    EXPECT_EQ(dialogs.messages, QStringList{ImportDone});
    EXPECT_EQ(form.model().history().count(), 1);
    // The box below the client area shows the picture the LEDs were taken from, fitted.
    const QImage box = control<PreviewBox>("PaintBox1")->picture();
    ASSERT_EQ(box.size(), QSize(88, 16));
    EXPECT_EQ(box.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(box.pixel(2, 0), qRgb(0, 0, 0));

    // Отмена: nothing changes; the dialog opens with the settings chosen last.
    dialogs.messages.clear();
    answerImportDialog([&](ImportDialog& dialog) {
        EXPECT_EQ(dialog.settings().threshold, 200);
        EXPECT_TRUE(dialog.settings().invert);
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("ImportFit")),
                          Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    trigger("FileOpen2", path("large.png"));
    EXPECT_EQ(panel(), whiteBlocks);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(form.model().history().count(), 1);

    // A white picture, fitted and not inverted, lights nothing.
    const QImage white = trvktest::filled(440, 80, Qt::white, [](int, int) { return false; });
    ASSERT_TRUE(white.save(path("white.png"), "PNG"));
    answerImportDialog([&](ImportDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("ImportFit")),
                          Qt::LeftButton);
        dialog.findChild<QCheckBox*>(QStringLiteral("ImportInvert"))->setChecked(false);
        dialog.accept();
    });
    trigger("FileOpen2", path("white.png"));
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(dialogs.messages,
              QStringList{ImportDone + QStringLiteral("\nНи один светодиод не зажёгся: "
                                                      "попробуйте другой порог яркости.")});
}

TEST_F(Editor, AboutComesLastInTheMenuBarAndNamesTheProgramAndItsVersion) {
    QStringList menus;
    for (QAction* menu : form.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus.constFirst(), QStringLiteral("Файл"));
    EXPECT_EQ(menus.constLast(), QStringLiteral("Справка"));

    control<QAction>("aboutAction")->trigger();
    EXPECT_EQ(
        dialogs.messages,
        QStringList{QStringLiteral("Конфигуратор изображений статической светодиодной матрицы "
                                   "TRVK для Kestrivane V3\nTRVKconfig, версия ") +
                    kv3::kVersion +
                    QStringLiteral("\nЛицензия: GNU GPL версии 3 или более поздней "
                                   "(GPL-3.0-or-later), без каких-либо гарантий.")});
}

// The file named on the command line is loaded when the event loop runs, whether or not the
// window is ever activated, and the first activation does not wipe it. A file that loads shows
// no box (the title names it); one that cannot be read is reported as "Открыть" reports it.
TEST_F(Editor, FileGivenAtStartIsLoadedAndKept) {
    ASSERT_TRUE(writeFile(path("start.pct"), fileWith({{0, '\xff'}, {23232, 1}})));
    const QString caption = form.windowTitle();
    struct Case {
        const char* file;
        QStringList messages;
        QString title;
        std::uint8_t firstByte;
    } cases[] = {
        {"start.pct", {}, QStringLiteral("start.pct — ") + caption, 1},
        {"missing.pct", {ReadFailed}, caption, 0},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        EditorWindow started;
        started.openAtStart(path(c.file));
        // The load was queued for the event loop.
        QCoreApplication::sendPostedEvents(&started, QEvent::MetaCall);
        EXPECT_EQ(dialogs.messages, c.messages) << c.file;
        EXPECT_EQ(started.windowTitle(), c.title) << c.file;
        started.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&started));
        EXPECT_EQ(started.imageSet().images[0][0], c.firstByte) << c.file;
        const auto* startedPanel = started.findChild<LedPanel*>(QStringLiteral("Shape1"));
        int litLeds = 0;
        for (int n = 0; n < LedCount; ++n)
            litLeds += startedPanel->isLit(n);
        EXPECT_EQ(litLeds, int(c.firstByte)) << c.file; // the file lights one LED of slot 0
        EXPECT_EQ(started.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentIndex(),
                  int(c.firstByte))
            << c.file;
    }
}

// A file opened before the window was ever activated (a desktop may start it in the background):
// the first activation that follows leaves its pictures alone. Edits, a fill and one undo
// after it touch only what they changed, and the save keeps all 66 pictures.
TEST(EditorBeforeActivation, KeepsAFileOpenedBeforeTheFirstActivation) {
    trvktest::RecordingDialogs dialogs;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray sample = readFile(QString::fromUtf8(KV3_SAMPLE_SET_FILE));
    ASSERT_EQ(sample.size(), qsizetype(PictureFileSize));
    ImageSet opened;
    ASSERT_EQ(loadPictureFile(QString::fromUtf8(KV3_SAMPLE_SET_FILE), opened), FileStatus::Ok);
    for (int slot = 0; slot < SlotCount; ++slot)
        ASSERT_FALSE(isBlank(opened.images[std::size_t(slot)])) << slot;

    // The slots whose pictures differ, for a short report.
    const auto differing = [](const std::array<Image, SlotCount>& a,
                              const std::array<Image, SlotCount>& b) {
        std::vector<int> found;
        for (int slot = 0; slot < SlotCount; ++slot)
            if (a[std::size_t(slot)] != b[std::size_t(slot)])
                found.push_back(slot);
        return found;
    };

    EditorWindow form;
    dialogs.fileAnswers.push_back(QString::fromUtf8(KV3_SAMPLE_SET_FILE));
    form.findChild<QAction*>(QStringLiteral("FileOpen1"))->trigger();
    ASSERT_EQ(dialogs.messages, QStringList{ReadDone});
    ASSERT_FALSE(form.isActiveWindow());
    ASSERT_TRUE(trvktest::showActive(form)); // the first activation
    EXPECT_EQ(differing(form.imageSet().images, opened.images), std::vector<int>{});
    EXPECT_EQ(form.findChild<QListWidget*>(QStringLiteral("ListBox1"))->currentRow(), 0);

    // An LED of slot 0, then a fill of every state, which one undo takes back whole.
    auto* ledPanel = form.findChild<LedPanel*>(QStringLiteral("Shape1"));
    const bool wasLit = ledPanel->isLit(9);
    QTest::mouseClick(ledPanel, Qt::LeftButton, {}, LedPanel::ledRect(9).center());
    ASSERT_NE(ledPanel->isLit(9), wasLit);
    ImageSet expected = opened;
    expected.images[0] = ledPanel->image();
    FillSettings leftAligned;
    leftAligned.alignment = TextAlignment::Left;
    form.fillStates(leftAligned);
    // (States whose text fills the matrix look the same either way.)
    ASSERT_GT(differing(form.model().setToSave().images, expected.images).size(),
              std::size_t(SlotCount / 2));
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(differing(form.model().setToSave().images, expected.images), std::vector<int>{});

    dialogs.fileAnswers.push_back(dir.filePath(QStringLiteral("kept.pct")));
    form.findChild<QAction*>(QStringLiteral("FileSaveAs1"))->trigger();
    EXPECT_EQ(dialogs.messages.constLast(), WriteDone);
    ImageSet saved;
    ASSERT_EQ(loadPictureFile(dir.filePath(QStringLiteral("kept.pct")), saved), FileStatus::Ok);
    EXPECT_EQ(differing(saved.images, expected.images), std::vector<int>{});
    EXPECT_TRUE(readFile(dir.filePath(QStringLiteral("kept.pct"))) == pictureFileBytes(expected));
}

// The panel by keyboard: Tab reaches it, a cursor frames an LED (the top-left one at first, then
// the one clicked last), the arrows move it within the matrix, and Space toggles its LED as one
// step that one Ctrl+Z takes back.
TEST_F(Editor, PanelTakesTheKeyboard) {
    LedPanel* board = ledPanel();
    const QImage unfocused = board->grab().toImage();
    board->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(board->hasFocus());
    EXPECT_EQ(board->cursorLed(), 0);
    // The cursor shows, on the top-left LED only (and the lines it shares with its neighbours).
    const QImage focused = board->grab().toImage();
    EXPECT_NE(focused.copy(LedPanel::ledRect(0)), unfocused.copy(LedPanel::ledRect(0)));
    const QRect beyond = QRect(0, 0, 42, 42);
    EXPECT_EQ(focused.copy(LedPanel::ledRect(18)), unfocused.copy(LedPanel::ledRect(18)));
    QImage outside = focused;
    QImage outsideBefore = unfocused;
    for (QImage* image : {&outside, &outsideBefore}) {
        QPainter blank(image);
        blank.fillRect(beyond, Qt::black);
    }
    EXPECT_EQ(outside, outsideBefore);

    struct Step {
        Qt::Key key;
        int cursor; // led_N under the cursor after the key
    } steps[] = {
        {Qt::Key_Up, 0},    {Qt::Key_Left, 0},  {Qt::Key_Right, 8}, {Qt::Key_Right, 16},
        {Qt::Key_Down, 17}, {Qt::Key_Down, 18}, {Qt::Key_Left, 10},
    };
    for (const Step& step : steps) {
        QTest::keyClick(board, step.key);
        EXPECT_EQ(board->cursorLed(), step.cursor) << step.key;
    }
    const auto steps0 = form.model().history().count();
    QTest::keyClick(board, Qt::Key_Space);
    EXPECT_TRUE(lit(10));
    EXPECT_EQ(litCount(), 1);
    EXPECT_EQ(form.model().history().count(), steps0 + 1);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(litCount(), 0);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(lit(10));

    // The bottom-right corner holds the cursor; a click puts it on the LED clicked.
    press(351);
    EXPECT_EQ(board->cursorLed(), 351);
    EXPECT_TRUE(board->hasFocus());
    QTest::keyClick(board, Qt::Key_Right);
    QTest::keyClick(board, Qt::Key_Down);
    EXPECT_EQ(board->cursorLed(), 351);
    QTest::keyClick(board, Qt::Key_Space);
    EXPECT_FALSE(lit(351));

    // The slot list draws its focus.
    const QImage listUnfocused = list()->grab().toImage();
    list()->setFocus(Qt::TabFocusReason);
    EXPECT_NE(list()->grab().toImage(), listUnfocused);
}

// What a screen reader reads of the panel: 352 checkable LEDs, named by column and row, checked
// when lit, with a toggle that is one step as a click is.
TEST_P(EditorInLanguage, PanelShowsEveryLedToAScreenReader) {
    press(34); // column 4, row 2
    QAccessibleInterface* panelView = QAccessible::queryAccessibleInterface(ledPanel());
    ASSERT_NE(panelView, nullptr);
    EXPECT_EQ(panelView->text(QAccessible::Name), expected({"Светодиодная матрица", "LED matrix"}));
    ASSERT_EQ(panelView->childCount(), LedCount);
    EXPECT_EQ(panelView->child(34)->text(QAccessible::Name),
              expected({"столбец 5, строка 3", "column 5, row 3"}));
    for (int n = 0; n < LedCount; ++n) {
        QAccessibleInterface* led = panelView->child(n);
        ASSERT_NE(led, nullptr) << n;
        EXPECT_EQ(led->role(), QAccessible::CheckBox) << n;
        EXPECT_TRUE(led->state().checkable) << n;
        EXPECT_EQ(bool(led->state().checked), n == 34) << n;
        EXPECT_EQ(panelView->indexOfChild(led), n);
        EXPECT_EQ(led->parent(), panelView);
        const QString name = led->text(QAccessible::Name);
        EXPECT_TRUE(name.contains(QString::number(n / 8 + 1)) &&
                    name.endsWith(QString::number(n % 8 + 1)))
            << name.toStdString();
        const QRect square = LedPanel::ledRect(n);
        EXPECT_EQ(led->rect(), QRect(ledPanel()->mapToGlobal(square.topLeft()), square.size()));
    }
    const QPoint middle = ledPanel()->mapToGlobal(led(200));
    EXPECT_EQ(panelView->indexOfChild(panelView->childAt(middle.x(), middle.y())), 200);

    // The state follows a click and undo; the toggle action is one step, as a click is.
    press(35);
    EXPECT_TRUE(panelView->child(35)->state().checked);
    control<QAction>("EditUndo")->trigger();
    EXPECT_FALSE(panelView->child(35)->state().checked);
    const int steps = form.model().history().index();
    QAccessibleActionInterface* action = panelView->child(40)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(lit(40));
    EXPECT_TRUE(panelView->child(40)->state().checked);
    EXPECT_EQ(form.model().history().index(), steps + 1);
}

// F10 opens the first menu; Alt with a letter of a menu's title opens that menu, in either
// language, and the titles keep their texts.
TEST_P(EditorInLanguage, MenusOpenFromTheKeyboard) {
    const QStringList titles = menuTitles();
    const QList<QAction*> menus = form.menuBar()->actions();
    const auto expectOpened = [&](QAction* menu, const char* key) {
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup, menu->menu()) << key;
        if (popup) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QTest::keyClick(form.menuBar(), Qt::Key_Escape);
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << key;
    };
    QTest::keyClick(list(), Qt::Key_F10);
    expectOpened(menus.at(0), "F10");

    // File, Edit, View, Язык / Language, Help
    const std::array<char16_t, 5> letters =
        english() ? std::array<char16_t, 5>{u'F', u'E', u'V', u'Я', u'H'}
                  : std::array<char16_t, 5>{u'Ф', u'П', u'В', u'Я', u'С'};
    ASSERT_EQ(menus.size(), qsizetype(letters.size()));
    for (std::size_t i = 0; i < letters.size(); ++i) {
        QTest::sendKeyEvent(QTest::Click, list(), Qt::Key(QChar(letters[i]).unicode()),
                            QString(QChar(letters[i])), Qt::AltModifier);
        expectOpened(menus.at(qsizetype(i)), QString(QChar(letters[i])).toStdString().c_str());
    }
    EXPECT_EQ(menuTitles(), titles);
}

// On a 1920 × 1080 screen scaled by 1.5 (1280 pixels wide, as a 1280 × 1024 screen) and by 2
// (960) the window opens centred on the screen and wholly inside its available area. At 1.5 the
// designed client area fits as it is; where it has no room (at 2, or with the column of slot
// pictures shown beside the list) the client area is laid out narrower (the panel drawn smaller)
// and never scrolls sideways. Either way every control shown is whole in view and apart from
// the others, the LEDs answer the mouse where they are drawn, and the keyboard cursor's LED is
// in view. A process has one scale from its start: this test runs itself once per scale.
TEST(EditorOnScaledScreen, OpensCentredInsideTheAvailableAreaWithoutScrollingSideways) {
    const double factor = kv3test::scaleFactor();
    if (factor == 0) {
        kv3test::expectPassesAtEveryScale("EditorOnScaledScreen.*");
        return;
    }
    trvktest::RecordingDialogs dialogs;
    EditorWindow form;
    kv3test::expectShownCentredInsideTheArea(form, factor);
    if (HasFatalFailure())
        return;

    auto* scroller = form.findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    auto* client = form.findChild<QWidget*>(QStringLiteral("centralwidget"));
    auto* board = form.findChild<LedPanel*>(QStringLiteral("Shape1"));
    auto* pictures = form.findChild<QAction*>(QStringLiteral("ViewSlotPictures"));
    for (const bool withPictures : {false, true}) {
        SCOPED_TRACE(withPictures ? "with the slot pictures" : "as designed");
        if (withPictures) {
            pictures->trigger();
            QTest::qWait(1);
        }
        ASSERT_EQ(pictures->isChecked(), withPictures);
        const QRect area = form.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(form.frameGeometry()));
        const bool narrow = factor == 2 || withPictures;
        EXPECT_EQ(board->scale() < 1, narrow) << board->scale();
        if (!narrow) {
            EXPECT_EQ(client->size(), QSize(1264, 288));
        }
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
        EXPECT_LE(client->width(), scroller->viewport()->width());
        const QRect seen = scroller->viewport()->rect();
        std::vector<std::pair<const char*, QRect>> places;
        for (const char* name : {"Shape1", "ListBox1", "SlotThumbnails", "Button3", "Bevel1",
                                 "Button1", "Button2", "ComboBox1", "ComboBox2"}) {
            auto* control = form.findChild<QWidget*>(QString::fromLatin1(name));
            if (QLatin1String(name) == QLatin1String("SlotThumbnails")) {
                EXPECT_EQ(control->isVisible(), withPictures);
                if (!withPictures)
                    continue;
            }
            const QRect place(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(seen.contains(place)) << name;
            for (const auto& [other, otherPlace] : places)
                EXPECT_FALSE(place.intersects(otherPlace)) << name << " on " << other;
            places.emplace_back(name, place);
        }
        // Where led_351 and led_0 are drawn, a click toggles them; the bare board between
        // toggles nothing.
        form.clearImage();
        QTest::mouseClick(board, Qt::LeftButton, {}, board->ledArea(351).center());
        QTest::mouseClick(board, Qt::LeftButton, {}, board->ledArea(0).center());
        QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(2, 2));
        for (int n = 0; n < LedCount; ++n)
            ASSERT_EQ(board->isLit(n), n == 0 || n == 351) << n;
        // The keyboard cursor keeps its LED in view, to the far right and back.
        board->setFocus(Qt::TabFocusReason);
        for (const auto& [key, led] :
             {std::pair{Qt::Key_Right, 344}, std::pair{Qt::Key_Left, 0}}) {
            for (int column = 0; column < MatrixColumns; ++column)
                QTest::keyClick(board, key);
            ASSERT_EQ(board->cursorLed(), led);
            const QRect square = board->ledArea(led);
            EXPECT_TRUE(seen.contains(
                QRect(board->mapTo(scroller->viewport(), square.topLeft()), square.size())))
                << led;
        }
    }
    pictures->trigger(); // as this process found it
}

// The panel drawn smaller, as the narrow layout draws it on a screen of one device pixel per
// pixel: the whole board shows within the panel, its rounded corners bare, and each LED is
// drawn where it answers the mouse.
TEST(PanelDrawnSmaller, ShowsTheWholeBoardWithEachLedWhereItIs) {
    Image image{};
    image[LedMap[344]] = 1; // the top-right LED
    image[LedMap[7]] = 1;   // the bottom-left one
    for (const int pitch : {21, 18, 15, 12}) {
        SCOPED_TRACE(pitch);
        LedPanel board;
        const double scale = pitch / 24.0;
        board.setScale(scale);
        board.resize(int(std::ceil(1089 * scale)), int(std::ceil(225 * scale)));
        board.setImage(image);
        const QImage shot = board.grab().toImage();
        ASSERT_EQ(shot.devicePixelRatio(), 1.0);
        for (const QPoint corner : {QPoint(1, 1), QPoint(shot.width() - 2, 1),
                                    QPoint(1, shot.height() - 2),
                                    QPoint(shot.width() - 2, shot.height() - 2)})
            EXPECT_NE(QColor(shot.pixel(corner)), UnlitColor) << corner.x() << "," << corner.y();
        for (const int n : {344, 7, 343, 15, 0, 351})
            EXPECT_EQ(QColor(shot.pixel(board.ledArea(n).center())),
                      n == 344 || n == 7 ? LitColor : UnlitColor)
                << n;
    }
}

// Ctrl+Shift+F and Enter: every state gets the picture of its meaning, all different, in one
// step of the history, which one undo takes back whole; "only empty" keeps what was drawn.
TEST_F(Editor, FillWithEnterDrawsEveryStateAndOneUndoTakesItBack) {
    selectSlot(20);
    press(0);
    selectSlot(21);
    const int steps = int(form.model().history().count());
    QString note;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FillDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("FillAll"))->isChecked());
        EXPECT_EQ(dialog->findChild<MatrixPreview*>(QStringLiteral("FillPreview"))->image(),
                  statePicture(21, FillSettings{}).image);
        note = dialog->findChild<QLabel*>(QStringLiteral("FillNote"))->text();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(note, QStringLiteral("Будут заполнены состояния: 66 из 66."));
    const ImageSet filled = form.model().setToSave();
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_FALSE(isBlank(filled.images[std::size_t(slot)])) << slot;
    EXPECT_EQ(std::set<Image>(filled.images.begin(), filled.images.end()).size(),
              std::size_t(SlotCount));
    EXPECT_EQ(ledPanel()->image(), statePicture(21, FillSettings{}).image);
    EXPECT_EQ(int(form.model().history().count()), steps + 1);

    control<QAction>("EditUndo")->trigger();
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_EQ(isBlank(form.model().setToSave().images[std::size_t(slot)]), slot != 20) << slot;
    EXPECT_EQ(litCount(), 0);

    // Only the empty states: slot 20 keeps its one LED.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FillDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("FillOnlyEmpty")),
                          Qt::LeftButton);
        note = dialog->findChild<QLabel*>(QStringLiteral("FillNote"))->text();
        dialog->accept();
    });
    control<QAction>("EditFill")->trigger();
    EXPECT_EQ(note, QStringLiteral("Будут заполнены состояния: 65 из 66."));
    Image one{};
    one[LedMap[0]] = 1;
    EXPECT_EQ(form.model().setToSave().images[20], one);
    EXPECT_EQ(form.model().setToSave().images[19], filled.images[19]);
}

// "Вид › Миниатюры состояний" shows the column of slot pictures beside the list: the client area
// widens by the column and the gap before it, the window with it, and every other control keeps
// its place. The choice is remembered: a window opened next shows the column as it was left.
TEST_F(Editor, SlotPicturesShowOnRequestAndTheChoiceIsRemembered) {
    auto* item = control<QAction>("ViewSlotPictures");
    ASSERT_TRUE(item->isCheckable());
    ASSERT_FALSE(item->isChecked());
    QMap<QString, QRect> before;
    for (QWidget* widget : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before.insert(widget->objectName(), widget->geometry());
    const int chrome = form.height() - client()->height();

    struct Case {
        bool shown;
        int width;
    } cases[] = {{true, 1312}, {false, 1264}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? "shown" : "hidden");
        item->trigger();
        ASSERT_EQ(item->isChecked(), c.shown);
        EXPECT_EQ(control("SlotThumbnails")->isVisible(), c.shown);
        EXPECT_EQ(client()->size(), QSize(c.width, 288));
        EXPECT_EQ(form.size(), QSize(c.width, 288 + chrome));
        for (QWidget* widget : client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_EQ(widget->geometry(), before.value(widget->objectName()))
                << widget->objectName().toStdString();
        EXPECT_EQ(control("SlotThumbnails")->geometry(), QRect(1259, 8, 46, 273));

        EditorWindow next;
        EXPECT_EQ(next.findChild<QAction*>(QStringLiteral("ViewSlotPictures"))->isChecked(),
                  c.shown);
        next.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
        EXPECT_EQ(next.findChild<QWidget*>(QStringLiteral("SlotThumbnails"))->isVisible(),
                  c.shown);
        EXPECT_EQ(next.findChild<QWidget*>(QStringLiteral("centralwidget"))->size(),
                  QSize(c.width, 288));
    }
}

// Level with each item, in the column beside the list, its state's picture, one pixel per LED,
// the current one as the panel shows it and framed; an empty state is a dotted outline. The
// pictures scroll with the list and a click on one selects its state; the list's texts, order
// and keys stay.
TEST_F(Editor, ThumbnailsFollowEditsAndMarkEmptyStates) {
    auto* shownOnRequest = control<QAction>("ViewSlotPictures");
    shownOnRequest->trigger();
    const auto hideAgain = qScopeGuard([shownOnRequest] { shownOnRequest->setChecked(false); });
    auto* column = control<SlotThumbnails>("SlotThumbnails");
    ASSERT_TRUE(column->isVisible());
    // What the window shows, after it painted what changed: the column's part of it.
    const auto onScreen = [&] {
        QTest::qWait(1);
        const QImage window = form.screen()->grabWindow(form.winId()).toImage();
        return window.copy(QRect(column->mapTo(&form, QPoint(0, 0)), column->size()))
            .convertToFormat(QImage::Format_ARGB32);
    };
    const auto shown = [&](int slot) { return onScreen().copy(column->pictureRect(slot)); };
    const QColor face = column->palette().color(QPalette::Window);
    const auto onFace = [&](const QImage& picture) {
        QImage result(picture.size(), QImage::Format_ARGB32);
        result.fill(face);
        QPainter painter(&result);
        painter.drawImage(0, 0, picture);
        painter.end();
        return result;
    };
    // The pixel left of and above a picture: the frame's, or the window's face.
    const auto frameAt = [&](int slot) {
        const QPoint corner = column->pictureRect(slot).topLeft() - QPoint(1, 1);
        return QColor(onScreen().pixel(corner));
    };
    const auto expectLevelWithItem = [&](int slot) {
        const QRect place = column->pictureRect(slot);
        ASSERT_FALSE(place.isEmpty()) << slot;
        const QRect item = list()->visualItemRect(list()->item(slot));
        const int middle = list()->viewport()->mapTo(client(), item.center()).y();
        EXPECT_LE(std::abs(column->mapTo(client(), place.center()).y() - middle), 1) << slot;
        EXPECT_TRUE(column->rect().contains(place)) << slot;
    };

    expectLevelWithItem(0);
    expectLevelWithItem(19);
    const QImage empty = shown(0);
    ASSERT_EQ(empty.size(), QSize(MatrixColumns, MatrixRows));
    EXPECT_EQ(empty, onFace(thumbnailPicture(Image{}, 1)));
    EXPECT_EQ(empty.pixel(20, 4), face.rgb()); // nothing inside the outline
    EXPECT_NE(empty.pixel(0, 0), face.rgb());
    EXPECT_EQ(frameAt(0), column->palette().color(QPalette::Highlight));
    EXPECT_EQ(frameAt(1), face);

    press(9); // column 1, row 1
    const QImage drawn = shown(0);
    EXPECT_EQ(drawn.pixel(1, 1), LitColor.rgb());
    EXPECT_EQ(drawn.pixel(0, 0), UnlitColor.rgb());
    EXPECT_EQ(drawn.pixel(20, 4), UnlitColor.rgb());
    EXPECT_EQ(drawn,
              thumbnailPicture(ledPanel()->image(), 1).convertToFormat(QImage::Format_ARGB32));
    control<QAction>("EditUndo")->trigger();
    EXPECT_EQ(shown(0), empty);

    // After the fill, down the list: each picture level with its item as the list scrolls.
    form.fillStates(FillSettings{});
    for (const int slot : {0, 33, 65}) {
        list()->scrollToItem(list()->item(slot));
        expectLevelWithItem(slot);
        EXPECT_EQ(shown(slot), thumbnailPicture(form.imageSet().images[std::size_t(slot)], 1)
                                   .convertToFormat(QImage::Format_ARGB32))
            << slot;
    }
    EXPECT_TRUE(column->pictureRect(0).isEmpty()); // scrolled out with its item

    // A click on a picture selects its state, as a click on the item does.
    QTest::mouseClick(column, Qt::LeftButton, {}, column->pictureRect(60).center());
    EXPECT_EQ(form.currentSlot(), 60);
    EXPECT_EQ(list()->currentRow(), 60);
    EXPECT_EQ(frameAt(60), column->palette().color(QPalette::Highlight));
    EXPECT_EQ(frameAt(61), face);
    // The wheel over the column scrolls the list, the pictures with it.
    const int scrolled = list()->verticalScrollBar()->value();
    const QPointF at = column->pictureRect(60).center();
    QWheelEvent wheel(at, column->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(column, &wheel);
    EXPECT_LT(list()->verticalScrollBar()->value(), scrolled);
    expectLevelWithItem(60);

    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_EQ(list()->item(slot)->text(),
                  QString::fromUtf8(texts::SlotNames[std::size_t(slot)]));
    EXPECT_TRUE(list()->item(0)->icon().isNull());
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Home);
    EXPECT_EQ(form.currentSlot(), 0);
    expectLevelWithItem(0);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(form.currentSlot(), 1);
    QTest::keyClick(list(), Qt::Key_End);
    EXPECT_EQ(form.currentSlot(), 65);
    expectLevelWithItem(65);
}

// "Файл › Открыть образец" opens the sample set the package installs, as any picture file; its
// changes are saved only where the user says: "Да" to saving them asks for a file, and the
// sample set stays as it is.
TEST_F(Editor, OpenSampleLoadsTheSampleSetLikeAnyFile) {
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    if (data.isEmpty())
        GTEST_SKIP() << "runs in the test surroundings (XDG_DATA_HOME of its own)";
    const QString folder = QString::fromLocal8Bit(data) + QStringLiteral("/kv3-tools");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sample = folder + QStringLiteral("/sample.pct");
    QFile::remove(sample);
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(KV3_SAMPLE_SET_FILE), sample));

    control<QAction>("FileOpenSample")->trigger();
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.constLast(), ReadDone);
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("sample.pct — ")));
    EXPECT_EQ(pictureFileBytes(form.model().setToSave()), readFile(sample));
    EXPECT_EQ(ledPanel()->image(), statePicture(0, FillSettings{}).image);

    press(0);
    const QByteArray sampleBytes = readFile(sample);
    dialogs.filters.clear();
    dialogs.choices = {0}; // "Да", and the save dialog is cancelled: the window stays
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.filters, QStringList{QStringLiteral("save:файл изображений (*.pct)|*.pct")});
    dialogs.choices = {0};
    dialogs.fileAnswers.push_back(path("mine.pct"));
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(readFile(sample) == sampleBytes) << "the sample set was overwritten";
    ImageSet mine;
    ASSERT_EQ(loadPictureFile(path("mine.pct"), mine), FileStatus::Ok);
    Image expected = statePicture(0, FillSettings{}).image;
    expected[LedMap[0]] ^= 1;
    EXPECT_EQ(mine.images[0], expected);
}

// "Вид › Как покажет плата…": a stream, and the state the board shows for it under the window's
// options, with its picture and name; it follows the options, and plays every stream in turn.
TEST_F(Editor, BoardViewShowsTheStateForAStreamAndPlaysEveryStream) {
    form.fillStates(FillSettings{});
    control<QAction>("ViewBoard")->trigger();
    BoardView* view = form.boardView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    auto* state = view->findChild<QLabel*>(QStringLiteral("BoardViewState"));
    auto* picture = view->findChild<MatrixPreview*>(QStringLiteral("BoardViewPicture"));
    const auto expectShown = [&](int slot) {
        EXPECT_EQ(state->text(), QStringLiteral("Плата покажет: «%1»")
                                     .arg(QString::fromUtf8(texts::SlotNames[std::size_t(slot)])));
        EXPECT_EQ(picture->image(), form.imageSet().images[std::size_t(slot)]);
    };
    expectShown(0); // USB, not connected

    // S/PDIF-2 through its list, then 24 bits at 96 kHz through the stream list.
    auto* input = view->findChild<QComboBox*>(QStringLiteral("BoardViewInput"));
    auto* stream = view->findChild<QComboBox*>(QStringLiteral("BoardViewStream"));
    QTest::keyClick(input, Qt::Key_Down);
    QTest::keyClick(input, Qt::Key_Down);
    EXPECT_EQ(stream->itemText(0), QStringLiteral("S/PDIF-2 не подключен"));
    expectShown(2);
    while (stream->currentText() != QStringLiteral("24 бит - 96.0 кГц") &&
           stream->currentIndex() + 1 < stream->count())
        QTest::keyClick(stream, Qt::Key_Down);
    expectShown(30);
    chooseOption("ComboBox1", 1);
    expectShown(61);
    // A zero stream shows the input's name under the second zero-stream item.
    view->setStream({2, StreamKind::Pcm, 0, 3});
    expectShown(28);
    chooseOption("ComboBox2", 1);
    expectShown(10);
    // The current state's edits show as the panel shows them.
    selectSlot(10);
    press(0);
    EXPECT_EQ(picture->image(), ledPanel()->image());

    auto* play = view->findChild<QPushButton*>(QStringLiteral("BoardViewPlay"));
    EXPECT_EQ(play->text(), QStringLiteral("Показать все потоки"));
    view->setStream(everyStream().front());
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(view->playing());
    EXPECT_EQ(play->text(), QStringLiteral("Остановить"));
    view->step();
    EXPECT_EQ(view->stream(), everyStream()[1]);
    view->setStream(everyStream().back());
    view->step();
    EXPECT_FALSE(view->playing());
    EXPECT_EQ(play->text(), QStringLiteral("Показать все потоки"));
}
