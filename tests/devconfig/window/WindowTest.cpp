#include "AboutMenu.h"
#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "ConfigModel.h"
#include "HandWrittenRecords.h"
#include "Language.h"
#include "RadioGroup.h"
#include "ScaledScreen.h"
#include "Version.h"
#include "VisibleTexts.h"
#include "WindowHarness.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include <csignal>
#include <sys/resource.h>

using kv3::ConfigRecord;
using kv3::RadioGroup;
using kv3::testing::FakePort;
using kv3::testing::FormOnFakePort;
using kv3::testing::RecordingDialogs;
using Bytes = std::vector<std::uint8_t>;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStringList entries(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << u(t);
    return out;
}

const char* const kConfigGroups[] = {"MCLK1", "GroupBox1", "GroupBox2", "GroupBox4",
                                     "DISPLAY_TYPE"};
const char* const kUploadButtons[] = {"Button1", "Button5", "Button6"};

// A valid record: the values the board ships with, written out byte for byte.
constexpr ConfigRecord kShipped = {0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x06,
                                   0x01, 0x03, 0x01, 0x01, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01,
                                   0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x02,
                                   0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x00, 0x00};

// A window on a fake port with the dialogs recorded; the board is not connected yet.
class Window : public ::testing::Test {
protected:
    Window() { kv3::UserDialogs::install(&dialogs); }
    ~Window() override { kv3::UserDialogs::install(nullptr); }

    template <class T = QWidget> T* get(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            ADD_FAILURE() << "no control " << name;
        return w;
    }
    QComboBox* list(const char* name) { return get<QComboBox>(name); }
    RadioGroup* group(const char* name) { return get<RadioGroup>(name); }
    QAction* action(const char* name) { return get<QAction>(name); }

    // Runs the connection sequence; the board answers the identify command and sends `record`.
    void connectWith(const ConfigRecord& record) {
        form->setUpPort();
        form->boardAnswers(record);
        port.written.clear();
    }
    // Shows `record` as a read of the record does, without going through the link.
    void decode(const ConfigRecord& record) { form->showRecord(record); }
    ConfigRecord encode() { return form->record(); }
    // The user's choice in a drop-down list.
    void choose(const char* name, int index) {
        QComboBox* c = list(name);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // The user's click on an entry of an option group, on its round mark.
    void click(const char* groupName, int index) {
        QRadioButton* entry = group(groupName)->button(index);
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(6, entry->height() / 2));
    }
    std::vector<int> positions(const char* prefix, int count) {
        std::vector<int> out;
        for (int k = 0; k < count; ++k)
            out.push_back(
                list(QStringLiteral("%1%2").arg(prefix).arg(k).toLatin1())->currentIndex());
        return out;
    }
    QString visibleJumperPicture() {
        QString shown;
        for (const char* name : {"Image256", "Image384", "Image512"})
            if (!get<QLabel>(name)->isHidden())
                shown += QString::fromLatin1(name);
        return shown;
    }

    RecordingDialogs dialogs;
    FakePort port;
    std::unique_ptr<FormOnFakePort> form = std::make_unique<FormOnFakePort>(port);
};

// Shows the programs' texts in a language while it lives, Russian again afterwards.
class InLanguage {
public:
    explicit InLanguage(const char* language) {
        if (!kv3::useLanguage(QString::fromLatin1(language)))
            ADD_FAILURE() << "no language " << language;
    }
    ~InLanguage() { kv3::useLanguage(QString::fromLatin1(kv3::kSourceLanguage)); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// The window made in the language of the test's parameter: in each, its controls stand where
// the Russian layout puts them.
class WindowLayout : public InLanguage,
                     public Window,
                     public ::testing::WithParamInterface<const char*> {
protected:
    WindowLayout() : InLanguage(GetParam()) {}
    // The text a row expects in the language of the test; no English one: the same in both.
    static QString shown(const char* russian, const char* english) {
        return u(std::strcmp(GetParam(), "en") == 0 && english ? english : russian);
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, WindowLayout, ::testing::Values("ru", "en"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(WindowLayout, StartsWithTheControlsPlacedAsDesigned) {
    EXPECT_EQ(form->windowTitle(),
              shown("Конфигуратор Kestrivane V3", "Kestrivane V3 configurator"));
    EXPECT_EQ(form->centralWidget()->size(), QSize(649, 487));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // no resizing
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);

    struct Place {
        const char* name;
        const char* inside; // the group that holds it, or nullptr for the window itself
        QRect geometry;
    } places[] = {
        {"MCLK1", nullptr, {8, 8, 97, 241}},
        {"MCLKI_INVERT", nullptr, {10, 258, 17, 17}},
        {"Image256", nullptr, {8, 288, 97, 73}},
        {"Image384", nullptr, {8, 288, 97, 73}},
        {"Image512", nullptr, {8, 288, 97, 73}},
        {"GroupBox2", nullptr, {112, 8, 121, 353}},
        {"I2S_OUT", "GroupBox2", {8, 16, 105, 89}},
        {"I2S_FORMAT", "GroupBox2", {8, 106, 105, 105}},
        {"NOS1", "GroupBox2", {8, 216, 105, 22}},
        {"NOS2", "GroupBox2", {8, 240, 105, 22}},
        {"NOS3", "GroupBox2", {8, 264, 105, 22}},
        {"DSD_ONOFF", "GroupBox2", {8, 296, 105, 22}},
        {"BCK_DSD_ONOFF", "GroupBox2", {10, 324, 17, 17}},
        {"GroupBox4", nullptr, {240, 8, 265, 353}},
        {"Out0", "GroupBox4", {112, 24, 89, 22}},
        {"Out1", "GroupBox4", {112, 48, 89, 22}},
        {"Out2", "GroupBox4", {112, 72, 89, 22}},
        {"Out3", "GroupBox4", {112, 96, 89, 22}},
        {"Out4", "GroupBox4", {112, 120, 89, 22}},
        {"Out5", "GroupBox4", {112, 144, 89, 22}},
        {"Out6", "GroupBox4", {112, 168, 89, 22}},
        {"Out0_p", "GroupBox4", {208, 24, 49, 22}},
        {"Out1_p", "GroupBox4", {208, 48, 49, 22}},
        {"Out2_p", "GroupBox4", {208, 72, 49, 22}},
        {"Out3_p", "GroupBox4", {208, 96, 49, 22}},
        {"Out4_p", "GroupBox4", {208, 120, 49, 22}},
        {"mux0_1", "GroupBox4", {26, 198, 17, 17}},
        {"mux1_1", "GroupBox4", {74, 198, 17, 17}},
        {"mux0_2", "GroupBox4", {26, 220, 17, 17}},
        {"mux1_2", "GroupBox4", {74, 220, 17, 17}},
        {"mux0_4", "GroupBox4", {26, 244, 17, 17}},
        {"mux1_4", "GroupBox4", {74, 244, 17, 17}},
        {"mux0_8", "GroupBox4", {26, 268, 17, 17}},
        {"mux1_8", "GroupBox4", {74, 268, 17, 17}},
        {"GroupBox1", nullptr, {512, 8, 129, 353}},
        {"Inp0", "GroupBox1", {32, 24, 89, 22}},
        {"Inp1", "GroupBox1", {32, 48, 89, 22}},
        {"Inp2", "GroupBox1", {32, 72, 89, 22}},
        {"Inp3", "GroupBox1", {32, 96, 89, 22}},
        {"Inp4", "GroupBox1", {32, 120, 89, 22}},
        {"Inp5", "GroupBox1", {32, 144, 89, 22}},
        {"Inp6", "GroupBox1", {32, 168, 89, 22}},
        {"Inp7", "GroupBox1", {32, 192, 89, 22}},
        {"Inp7_ms", "GroupBox1", {8, 19, 97, 22}},       // in the raised panel at 8, 216
        {"MCLKO_INVERT", "GroupBox1", {10, 50, 17, 17}}, // in the same panel
        {"Inp0_onoff", "GroupBox1", {8, 19, 97, 22}},    // in the raised panel at 8, 296
        {"DISPLAY_TYPE", nullptr, {8, 368, 497, 81}},
        {"Button5", nullptr, {512, 376, 129, 25}},
        {"Button1", nullptr, {280, 416, 209, 25}},
        {"Button6", nullptr, {512, 416, 129, 25}},
        {"Bevel8", nullptr, {8, 456, 81, 25}},
        {"ComLed2", nullptr, {104, 456, 25, 25}},
        {"ProgressBar1", nullptr, {192, 456, 449, 25}},
        {"Memo1", nullptr, {256, 528, 385, 81}},
    };
    for (const Place& p : places) {
        QWidget* w = get(p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
        QWidget* holder = p.inside ? get(p.inside) : form->centralWidget();
        EXPECT_TRUE(holder->isAncestorOf(w)) << p.name;
    }
    EXPECT_EQ(get("Inp7_ms")->parentWidget()->geometry(), QRect(8, 216, 113, 81));
    EXPECT_EQ(get("Inp0_onoff")->parentWidget()->geometry(), QRect(8, 296, 113, 47));

    struct Text {
        const char* text;
        const char* english;
        QPoint position;
        int pixelSize;
    } labels[] = {
        {"MCLKI invert", nullptr, {32, 260}, 11},
        {"BCK_DSD OFF", nullptr, {32, 326}, 11},
        {"RESET/NORM", nullptr, {12, 26}, 13},
        {"MUTE/PLAY", nullptr, {12, 50}, 13},
        {"PCM/DSD", nullptr, {12, 74}, 13},
        {"CONNECT", nullptr, {12, 98}, 13},
        {"x44/x48", nullptr, {12, 122}, 13},
        {"mux0", nullptr, {18, 148}, 13},
        {"mux1", nullptr, {66, 172}, 13},
        {"44.1/48.0/DSD64", nullptr, {136, 198}, 11},
        {"88.2/96.0/DSD128", nullptr, {136, 220}, 11},
        {"176.4/192.0/DSD256", nullptr, {128, 244}, 11},
        {"352.8/384.0/DSD512", nullptr, {128, 268}, 11},
        {"Отмеченные = лог.1, неотмеченные =лог.0",
         "Ticked = logic 1, unticked = logic 0",
         {23, 309},
         11},
        {"1", nullptr, {12, 28}, 13},
        {"8", nullptr, {12, 196}, 13},
        {"I2S AUX", nullptr, {32, 1}, 13},
        {"MCLKO invert", nullptr, {32, 52}, 11},
        {"USB POWER", nullptr, {16, 1}, 13},
        {"Connect", nullptr, {128, 462}, 11},
    };
    for (const Text& t : labels) {
        const QLabel* found = nullptr;
        for (const QLabel* l : form->findChildren<QLabel*>())
            if (l->text() == shown(t.text, t.english))
                found = l;
        ASSERT_NE(found, nullptr) << shown(t.text, t.english).toStdString();
        EXPECT_EQ(found->pos(), t.position) << t.text;
        EXPECT_EQ(found->font().pixelSize(), t.pixelSize) << t.text;
        EXPECT_GE(found->width(), found->sizeHint().width()) << t.text << " is cut off";
    }
    EXPECT_EQ(get<QLabel>("ProgVersion")->pos(), QPoint(24, 458));
    EXPECT_TRUE(get<QLabel>("ProgVersion")->font().bold());
    EXPECT_EQ(get<QLabel>("ProgVersion")->font().pixelSize(), 16);

    const std::tuple<const char*, const char*, const char*> captions[] = {
        {"MCLK1", "Мастерклоки", "Master clock"},
        {"GroupBox2", "Выход на ЦАП", "DAC output"},
        {"GroupBox4", "Выходы конфигурации ЦАПа", "DAC configuration outputs"},
        {"GroupBox1", "Селектор", "Selector"},
        {"I2S_OUT", "I2S OUT", nullptr},
        {"I2S_FORMAT", "FORMAT", nullptr},
        {"DISPLAY_TYPE", "Индикация", "Display"}};
    for (const auto& [name, caption, english] : captions)
        EXPECT_EQ(get<QGroupBox>(name)->title(), shown(caption, english)) << name;
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"Button5", "Обновить конфиг", "Update config"},
        {"Button1", "Обновить изображения", "Update pictures"},
        {"Button6", "Обновить прошивку", "Update firmware"}};
    for (const auto& [name, caption, english] : buttons)
        EXPECT_EQ(get<QPushButton>(name)->text(), shown(caption, english)) << name;
}

// Every text is whole in the fixed rectangles of its control, and no two controls beside each
// other cover one another.
TEST_P(WindowLayout, EveryTextFitsItsControlAndNoTwoControlsOverlap) {
    decode(kShipped);
    const auto name = [](const QWidget* w) {
        return w->objectName().toStdString() + " \"" +
               (w->property("text").toString() + w->property("title").toString()).toStdString() +
               "\"";
    };
    for (QPushButton* b : form->findChildren<QPushButton*>())
        EXPECT_LE(b->sizeHint().width(), b->width()) << name(b) << " is cut off";
    // A check box or an entry of a group: its text beside the round or square mark.
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        const bool round = qobject_cast<QRadioButton*>(b);
        if ((!round && !qobject_cast<QCheckBox*>(b)) || b->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const QRect room = b->style()->subElementRect(
            round ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, b);
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), room.width())
            << name(b) << " is cut off";
    }
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        EXPECT_LE(l->sizeHint().width(), l->width()) << name(l) << " is cut off";
        EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry()))
            << name(l) << " runs out of " << name(l->parentWidget());
    }
    for (QComboBox* c : form->findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(c);
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i) {
            const QString item = c->itemText(i);
            // The fixed layout clips this entry by a pixel or two in both languages: it may
            // grow no worse.
            const int allowance = item == QLatin1String("half speed BCLK") ? 4 : 0;
            EXPECT_LE(c->fontMetrics().horizontalAdvance(item), field.width() + allowance)
                << name(c) << " cuts off \"" << item.toStdString() << "\"";
        }
    }
    for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.textAlignment = g->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title =
            g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        EXPECT_LE(title.right(), g->width() - 1) << name(g) << " is cut off";
    }
    // Controls that show a text or a choice, beside each other in one holder.
    const auto shows = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const QComboBox*>(w);
    };
    QList<QWidget*> holders = form->centralWidget()->findChildren<QWidget*>();
    holders.prepend(form->centralWidget());
    for (QWidget* holder : holders) {
        std::vector<QWidget*> beside;
        for (QWidget* w : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (shows(w) && w->isVisibleTo(form.get()))
                beside.push_back(w);
        for (std::size_t i = 0; i < beside.size(); ++i)
            for (std::size_t j = i + 1; j < beside.size(); ++j)
                EXPECT_FALSE(beside[i]->geometry().intersects(beside[j]->geometry()))
                    << name(beside[i]) << " and " << name(beside[j]) << " overlap";
    }
}

TEST_F(Window, StartsWithNothingSelectedAndOnlyThePortSetupUsable) {
    for (const char* name : kConfigGroups)
        EXPECT_FALSE(get(name)->isEnabled()) << name;
    for (const char* name : kUploadButtons)
        EXPECT_FALSE(get(name)->isEnabled()) << name;
    EXPECT_TRUE(get("MCLKI_INVERT")->isEnabled());
    EXPECT_FALSE(action("FileOpen1")->isEnabled());
    EXPECT_FALSE(action("FileOpen2")->isEnabled());
    EXPECT_TRUE(action("FileExit1")->isEnabled());
    EXPECT_TRUE(action("setupCOMport")->isEnabled());

    for (RadioGroup* g : form->findChildren<RadioGroup*>())
        EXPECT_EQ(g->itemIndex(), -1) << g->objectName().toStdString();
    for (QComboBox* c : form->findChildren<QComboBox*>()) {
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
        EXPECT_FALSE(c->isEditable()) << c->objectName().toStdString();
    }
    for (QCheckBox* c : form->findChildren<QCheckBox*>()) {
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_TRUE(c->text().isEmpty()) << c->objectName().toStdString();
    }
    EXPECT_EQ(visibleJumperPicture(), QString());
    EXPECT_EQ(group("I2S_FORMAT")->items(), entries({"I2S Philips", "16 RJ", "24 RJ", "LJ"}));
    EXPECT_TRUE(get<QLabel>("ProgVersion")->text().isEmpty());
    EXPECT_EQ(get<QProgressBar>("ProgressBar1")->minimum(), 0);
    EXPECT_EQ(get<QProgressBar>("ProgressBar1")->maximum(), 100);
    EXPECT_EQ(get<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_TRUE(get<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
}

TEST_F(Window, ListsAndGroupsHoldTheirEntriesInOrder) {
    const QStringList inputs = entries({"USB", "S/PDIF - 1", "S/PDIF - 2", "S/PDIF - 3",
                                        "S/PDIF - 4", "S/PDIF - 5", "S/PDIF - 6", "I2S AUX"});
    const QStringList pins =
        entries({"OUT_1", "OUT_3", "OUT_5", "OUT_7", "OUT_9", "OUT_R", "not used"});
    std::vector<std::pair<std::string, QStringList>> lists = {
        {"NOS1", entries({"stop BCLK", "continue BCLK"})},
        {"NOS2", entries({"full speed BCLK", "half speed BCLK"})},
        {"NOS3", entries({"2`s complement", "offset binary"})},
        {"DSD_ONOFF", entries({"PCM ONLY", "PCM&DSD"})},
        {"Inp0_onoff", entries({"on / off", "always on"})},
        {"Inp7_ms", entries({"Slave", "Master"})},
    };
    for (int k = 0; k < 8; ++k)
        lists.push_back({"Inp" + std::to_string(k), inputs});
    for (int k = 0; k < 7; ++k)
        lists.push_back({"Out" + std::to_string(k), pins});
    for (int k = 0; k < 5; ++k)
        lists.push_back({"Out" + std::to_string(k) + "_p", entries({"0/1", "1/0"})});
    for (const auto& [name, expected] : lists) {
        QComboBox* c = list(name.c_str());
        QStringList shown;
        for (int i = 0; i < c->count(); ++i)
            shown << c->itemText(i);
        EXPECT_EQ(shown, expected) << name;
    }
    EXPECT_EQ(group("MCLK1")->items(),
              entries({"256Fs", "384Fs", "512Fs", "768Fs", "1024Fs", "1536Fs", "2048Fs"}));
    EXPECT_EQ(group("I2S_OUT")->items(), entries({"STEREO", "DUAL MONO", "NOS DAC"}));
    EXPECT_EQ(group("DISPLAY_TYPE")->items(),
              entries({"Аналог Dorvik V2/V3", "Статическая светодиодная матрица"}));

    const std::tuple<const char*, const char*, QKeySequence> menu[] = {
        {"FileOpen1", "&Открыть файл прошивки...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"FileOpen2", "Открыть файл изображений...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"FileDisconnect", "Отключиться", QKeySequence()},
        {"FileExit1", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"setupCOMport", "настроить..", QKeySequence()},
    };
    for (const auto& [name, text, shortcut] : menu) {
        EXPECT_EQ(action(name)->text(), u(text)) << name;
        EXPECT_EQ(action(name)->shortcut(), shortcut) << name;
    }
    // "Файл": the two open commands first, and it ends with a separator and "Выход"; the
    // commands added since stand between them.
    QStringList fileMenu;
    for (QAction* a : get<QMenu>("File1")->actions())
        fileMenu << (a->isSeparator() ? u("-") : a->objectName());
    EXPECT_EQ(fileMenu.join(' '), u("FileOpen1 FileOpen2 - SaveConfig LoadConfig RestoreConfig - "
                                    "FileDisconnect - FileExit1"));
    QStringList titles;
    for (QAction* a : form->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, entries({"Файл", "COM порт", "Язык / Language", "Справка"}));
    // "Справка": the manual, with F1, before the about box.
    QStringList help;
    for (QAction* a : form->menuBar()->actions().constLast()->menu()->actions())
        help << a->text() + u(" | ") + a->shortcut().toString();
    EXPECT_EQ(help, entries({"Руководство | F1", "О программе | "}));
}

TEST_F(Window, FirstAppearanceConnectsOnceAndTheAnswerEnablesTheControls) {
    form->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->portSetups == 1; }));
    EXPECT_EQ(port.written, (Bytes{0x01, 0x04}));
    EXPECT_TRUE(form->connection().awaitingAnswer());

    // Showing or activating the window again does not connect again.
    form->hide();
    form->show();
    form->activateWindow();
    form->show();
    QCoreApplication::processEvents(); // a second connection would have been queued
    EXPECT_EQ(form->portSetups, 1);

    port.written.clear();
    port.feed({0x93, 0x1E});
    form->deliver();
    EXPECT_FALSE(form->connection().awaitingAnswer());
    EXPECT_EQ(get<QLabel>("ProgVersion")->text(), u("V3.0"));
    EXPECT_EQ(port.written, (Bytes{0x01, 0x01, 0x00, 0x29}));
    for (const char* name : kConfigGroups)
        EXPECT_TRUE(get(name)->isEnabled()) << name;
    EXPECT_FALSE(get("Button5")->isEnabled()); // the record is still being read
    EXPECT_FALSE(action("setupCOMport")->isEnabled());

    port.written.clear();
    for (const std::uint8_t b : kShipped) { // one byte per echo
        port.feed({b});
        form->deliver();
    }
    EXPECT_EQ(port.written, Bytes(kShipped.begin(), kShipped.end())); // every byte echoed
    EXPECT_TRUE(get("Button5")->isEnabled());
    EXPECT_TRUE(action("FileOpen1")->isEnabled());
    EXPECT_TRUE(action("FileOpen2")->isEnabled());
    EXPECT_FALSE(get("Button1")->isEnabled());
    EXPECT_FALSE(get("Button6")->isEnabled());
    EXPECT_EQ(encode(), kShipped);
}

TEST_F(Window, NoAnswerShowsTheMessageClosesThePortAndTheSetupCanRunAgain) {
    form->setUpPort();
    ASSERT_TRUE(port.isOpenNow);
    form->answerWaitEnds();
    QCoreApplication::processEvents(); // the message opens once the link's step has returned
    EXPECT_EQ(dialogs.messages, QStringList{u("Kestrivane V3 не подключен к этому порту!")});
    EXPECT_FALSE(port.isOpenNow);
    EXPECT_EQ(form->connection().activity(), kv3::Activity::Idle);
    EXPECT_TRUE(action("setupCOMport")->isEnabled());

    port.written.clear();
    action("setupCOMport")->trigger();
    EXPECT_EQ(form->portSetups, 2);
    EXPECT_EQ(port.written, (Bytes{0x01, 0x04}));
}

// The user runs the setup again within the second of an attempt and keeps the dialog open
// longer than that: a time-out still running from the earlier attempt gets its chance to fire
// while the dialog is open. The newly chosen port then opens, or will not.
class FormWithSlowSetup : public FormOnFakePort {
public:
    FormWithSlowSetup(FakePort& port, bool secondOpenFails)
        : FormOnFakePort(port), port_(port), secondOpenFails_(secondOpenFails) {}

protected:
    std::optional<kv3::PortSettings> choosePort(const kv3::PortSettings& offered) override {
        if (connection().awaitingAnswer()) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return !connection().awaitingAnswer(); }, 10000));
        }
        if (portSetups == 1 && secondOpenFails_) {
            port_.close(); // another name chosen: the open port is closed first
            port_.openError =
                QStringLiteral("Unable to open com port: (2) No such file or directory");
        }
        return FormOnFakePort::choosePort(offered);
    }

private:
    FakePort& port_;
    bool secondOpenFails_;
};

TEST_F(Window, SettingUpThePortAgainBeforeTheTimeOutStartsAfresh) {
    for (const bool secondOpenFails : {false, true}) {
        SCOPED_TRACE(secondOpenFails ? "the new port will not open" : "the new port opens");
        dialogs.messages.clear();
        dialogs.errors.clear();
        port = FakePort();
        FormWithSlowSetup f(port, secondOpenFails);
        f.setUpPort();
        ASSERT_TRUE(f.connection().awaitingAnswer());
        port.written.clear();

        f.findChild<QAction*>("setupCOMport")->trigger(); // within the second

        EXPECT_TRUE(dialogs.messages.isEmpty()) << "the earlier attempt reported no board";
        EXPECT_EQ(f.connection().activity(), kv3::Activity::Connecting);
        if (secondOpenFails) {
            EXPECT_EQ(dialogs.errors.size(), 1);
            EXPECT_TRUE(port.written.empty());
            EXPECT_FALSE(f.connection().awaitingAnswer());
            continue;
        }
        EXPECT_TRUE(port.isOpenNow);
        EXPECT_EQ(port.written, (Bytes{0x01, 0x04}));
        EXPECT_TRUE(f.connection().awaitingAnswer());
        port.feed({0x93, 0x0A});
        f.deliver();
        EXPECT_TRUE(f.connection().identified());
    }
}

// A port that will not open: the error is shown, nothing is sent and no time-out runs.
TEST_F(Window, AFailedOpenIsShownAndSendsNothing) {
    port.openError = QStringLiteral("Unable to open com port: (2) No such file or directory");
    FormOnFakePort failing(port);
    failing.setUpPort();
    EXPECT_EQ(dialogs.errors,
              QStringList{u("Unable to open com port: (2) No such file or directory")});
    EXPECT_TRUE(port.written.empty());
    EXPECT_FALSE(failing.connection().awaitingAnswer());
    EXPECT_EQ(failing.connection().activity(), kv3::Activity::Connecting);
}

TEST_F(Window, ClosingSendsTheDisconnectOnlyToAnIdentifiedBoard) {
    for (const bool identified : {false, true}) {
        FakePort p;
        FormOnFakePort f(p);
        f.setUpPort();
        if (identified)
            f.boardAnswers(kShipped);
        p.written.clear();
        f.close();
        EXPECT_EQ(p.written, (identified ? Bytes{0x01, 0x09} : Bytes{})) << identified;
        EXPECT_FALSE(p.isOpenNow) << identified;
    }
}

TEST_F(Window, NoValidRecordShowsTheFactoryDefaultsWhichEncodeToTheShippedBytes) {
    QTemporaryDir empty; // neither default file is there
    ASSERT_TRUE(empty.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    for (const std::uint8_t first : {std::uint8_t(6), std::uint8_t(0x80), std::uint8_t(255)}) {
        FakePort p;
        FormOnFakePort f(p);
        dialogs.messages.clear();
        ConfigRecord record{};
        record.fill(0x55);
        record[0] = first;
        f.setUpPort();
        f.boardAnswers(record);

        EXPECT_EQ(dialogs.messages, (QStringList{u("Не удаётся открыть файл default.kv3!"),
                                                 u("Не удаётся открыть файл default.pct!")}))
            << int(first);
        EXPECT_FALSE(f.findChild<QWidget*>("Button6")->isEnabled());
        EXPECT_FALSE(f.findChild<QWidget*>("Button1")->isEnabled());
        EXPECT_TRUE(f.findChild<QAction*>("FileOpen2")->isEnabled());
        EXPECT_FALSE(f.findChild<QWidget*>("Image512")->isHidden());
        EXPECT_EQ(f.connection().lastRecord(), record); // the defaults are in the controls only

        p.written.clear();
        QTest::mouseClick(f.findChild<QPushButton*>("Button5"), Qt::LeftButton);
        EXPECT_EQ(p.written, (Bytes{0x01, 0x02, 0x00, 0x29}));
        EXPECT_EQ(f.connection().lastRecord(), kShipped) << int(first);
    }
    QDir::setCurrent(before);
}

// Boxes stay open a while, as a user reads them: the two default files' messages come one
// after the other in the order the files were tried, never one inside the other.
TEST_F(Window, BoxesComeOneAtATimeInTheOrderThingsHappened) {
    QTemporaryDir empty; // neither default file is there
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    dialogs.messageOpenMs = 150;
    ConfigRecord invalid = kShipped;
    invalid[0] = 6;
    form->setUpPort();
    form->boardAnswers(invalid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.messages.size() == 2; }));
    EXPECT_EQ(dialogs.messages, (QStringList{u("Не удаётся открыть файл default.kv3!"),
                                             u("Не удаётся открыть файл default.pct!")}));
    EXPECT_EQ(dialogs.mostOpenAtOnce, 1);
    QDir::setCurrent(before);
}

TEST_F(Window, DecodeThenEncodeGivesBackEveryInRangeRecord) {
    // The largest value of each byte's list (flags: 1).
    constexpr ConfigRecord largest = {1, 6, 2, 3, 1, 1, 1, 1, 6, 1, 6, 1, 6, 1, 6, 1, 6, 1, 6, 6, 1,
                                      1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 7, 7, 7, 7, 7, 7, 7, 1, 1, 1};
    std::vector<ConfigRecord> records = {ConfigRecord{}, largest, kShipped};
    std::mt19937 random(20261217);
    for (int n = 0; n < 300; ++n) {
        ConfigRecord r{};
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = std::uint8_t(std::uniform_int_distribution<int>(0, largest[i])(random));
        records.push_back(r);
    }
    for (const ConfigRecord& r : records) {
        decode(r);
        ASSERT_EQ(encode(), r) << "record " << (&r - records.data());
    }
}

// The configuration file the window saves is what it shows: read back, it is the record the
// window would write, out-of-range bytes included.
TEST_F(Window, TheConfigurationFileHoldsWhatTheWindowShows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shown.json");
    std::mt19937 random(11);
    for (int n = 0; n < 300; ++n) {
        ConfigRecord r{};
        for (std::size_t i = 0; i < r.size(); ++i) {
            const int roll = std::uniform_int_distribution<int>(0, 19)(random);
            r[i] = std::uint8_t(roll == 0 ? 255 : roll % 10);
        }
        r[0] = std::uint8_t(n % 6); // a valid record
        decode(r);
        ASSERT_EQ(form->records().saveFile(path), std::nullopt);
        const auto parsed = kv3::ConfigFile::read(path);
        ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
        ASSERT_EQ(*parsed.record, encode()) << "record " << n;
    }
}

TEST_F(Window, BytesOutsideTheirListsAreShownAsTheRulesSay) {
    connectWith(kShipped);
    struct Case {
        std::size_t offset;
        std::uint8_t value;
        std::uint8_t encoded;
    } cases[] = {
        {kv3::offset::nosBclkStop, 7, 255},
        {kv3::offset::dsd, 2, 255},
        {kv3::offset::resetNormPin + 4, 7, 255},
        {kv3::offset::resetNormPin + 9, 2, 255},
        {kv3::offset::usbPower, 255, 255},
        {kv3::offset::auxClockRole, 2, 255},
        {kv3::offset::input1 + 7, 8, 255},
        {kv3::offset::mux1Pin, 200, 255},
        {kv3::offset::masterClock, 7, 6},
        {kv3::offset::masterClock, 255, 6},
        {kv3::offset::i2sFormat, 4, 3},
        {kv3::offset::display, 5, 1},
        {kv3::offset::display, 2, 1},
        {kv3::offset::i2sOutput, 3, 2},
        {kv3::offset::mux0At44k1 + 1, 2, 1},
        {kv3::offset::mclkInInvert, 255, 1},
        {kv3::offset::bckDsdOff, 7, 1},
        {kv3::offset::mclkOutInvert, 0x80, 1},
    };
    for (const Case& c : cases) {
        ConfigRecord record = kShipped;
        record[c.offset] = c.value;
        decode(record);
        ConfigRecord expected = kShipped;
        expected[c.offset] = c.encoded;
        EXPECT_EQ(encode(), expected) << "offset " << c.offset << " value " << int(c.value);
    }

    // Display type 5 selects the matrix but leaves the picture-file entry disabled.
    ConfigRecord record = kShipped;
    record[kv3::offset::display] = 5;
    decode(record);
    EXPECT_EQ(group("DISPLAY_TYPE")->itemIndex(), 1);
    EXPECT_FALSE(action("FileOpen2")->isEnabled());

    // Output mode 3 selects "NOS DAC", the last entry, and the format is shown as what a write
    // of it means: a word length.
    record = kShipped;
    record[kv3::offset::i2sOutput] = 3;
    decode(record);
    EXPECT_EQ(group("I2S_OUT")->itemIndex(), 2);
    EXPECT_EQ(group("I2S_FORMAT")->items(), entries({"16 bit", "18 bit", "20 bit", "24 bit"}));
    EXPECT_TRUE(list("NOS1")->isEnabled());
    EXPECT_FALSE(list("DSD_ONOFF")->isEnabled());
    EXPECT_EQ(encode()[kv3::offset::i2sOutput], 2);

    // Output mode 2 gets the word lengths; DSD_ONOFF still shows its byte.
    record = kShipped;
    record[kv3::offset::i2sOutput] = 2;
    record[kv3::offset::i2sFormat] = 3;
    record[kv3::offset::dsd] = 1;
    decode(record);
    EXPECT_EQ(group("I2S_FORMAT")->items(), entries({"16 bit", "18 bit", "20 bit", "24 bit"}));
    EXPECT_EQ(group("I2S_FORMAT")->itemIndex(), 3);
    for (const char* name : {"NOS1", "NOS2", "NOS3"})
        EXPECT_TRUE(list(name)->isEnabled()) << name;
    EXPECT_FALSE(list("DSD_ONOFF")->isEnabled());
    EXPECT_EQ(list("DSD_ONOFF")->currentIndex(), 1);
}

TEST_F(Window, ChangingASelectorSwapsOrFillsTheMissingValue) {
    connectWith(kShipped);
    struct Case {
        const char* what;
        const char* family;
        std::vector<std::uint8_t> shown; // as received
        const char* changed;
        int choice;
        std::vector<int> after;
    } cases[] = {
        {"inputs swap", "Inp", {0, 1, 2, 3, 4, 5, 6, 7}, "Inp0", 3, {3, 1, 2, 0, 4, 5, 6, 7}},
        {"last input swaps with the first",
         "Inp",
         {0, 1, 2, 3, 4, 5, 6, 7},
         "Inp7",
         0,
         {7, 1, 2, 3, 4, 5, 6, 0}},
        {"duplicates both take the higher missing value",
         "Inp",
         {0, 0, 2, 3, 4, 5, 6, 7},
         "Inp2",
         0,
         {2, 2, 0, 3, 4, 5, 6, 7}},
        {"choosing the missing value makes the selector whole",
         "Inp",
         {0, 0, 2, 3, 4, 5, 6, 7},
         "Inp1",
         1,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a NOS option moves a duplicate of Inp7",
         "Inp",
         {0, 1, 7, 3, 4, 5, 6, 7},
         "NOS1",
         1,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"a NOS option leaves a whole selector alone",
         "Inp",
         {4, 1, 2, 3, 0, 5, 6, 7},
         "NOS2",
         1,
         {4, 1, 2, 3, 0, 5, 6, 7}},
        {"pins swap, not used counts as a value",
         "Out",
         {5, 6, 3, 1, 0, 2, 4},
         "Out1",
         2,
         {5, 2, 3, 1, 0, 6, 4}},
        {"last pin list swaps", "Out", {5, 6, 3, 1, 0, 2, 4}, "Out6", 5, {4, 6, 3, 1, 0, 2, 5}},
    };
    for (const Case& c : cases) {
        ConfigRecord record = kShipped;
        record[kv3::offset::i2sOutput] = 2; // NOS DAC, so that the NOS options can be changed
        const bool inputs = c.family[0] == 'I';
        for (std::size_t k = 0; k < c.shown.size(); ++k)
            record[inputs ? kv3::offset::input1 + k
                          : (k < 5 ? kv3::offset::resetNormPin + 2 * k
                                   : kv3::offset::mux0Pin + k - 5)] = c.shown[k];
        decode(record);
        const std::vector<int> received(c.shown.begin(), c.shown.end());
        ASSERT_EQ(positions(c.family, int(c.shown.size())), received) << c.what;
        std::vector<int> polaritiesBefore;
        for (int k = 0; k < 5; ++k)
            polaritiesBefore.push_back(
                list(QStringLiteral("Out%1_p").arg(k).toLatin1())->currentIndex());

        choose(c.changed, c.choice);

        EXPECT_EQ(positions(c.family, int(c.shown.size())), c.after) << c.what;
        std::vector<int> polaritiesAfter;
        for (int k = 0; k < 5; ++k)
            polaritiesAfter.push_back(
                list(QStringLiteral("Out%1_p").arg(k).toLatin1())->currentIndex());
        EXPECT_EQ(polaritiesAfter, polaritiesBefore) << c.what;
    }
}

// The change rules through the window's controls: each change of the table worked out by hand,
// made as the user makes it, gives its record. Then every control writes its own byte: the
// values of the file of every key, chosen control by control in the order of the record, give
// the record worked out by hand for that file.
TEST_F(Window, ChangesThroughTheControlsWriteTheRecordsWorkedOutByHand) {
    const auto toRecord = [](const QByteArray& bytes) {
        ConfigRecord r{};
        std::copy(bytes.begin(), bytes.end(), r.begin());
        return r;
    };
    const auto hex = [](const ConfigRecord& r) {
        return QByteArray(reinterpret_cast<const char*>(r.data()), qsizetype(r.size()))
            .toHex(' ')
            .toStdString();
    };
    const auto set = [&](const kv3::Field& f, int value) {
        switch (f.kind) {
        case kv3::FieldKind::Group:
            click(f.control, value);
            break;
        case kv3::FieldKind::List:
            choose(f.control, value);
            break;
        case kv3::FieldKind::Check:
            if (get<QCheckBox>(f.control)->isChecked() != (value != 0))
                get<QCheckBox>(f.control)->click();
            break;
        }
    };
    connectWith(kShipped);
    for (const ChangeRuleCase& c : kChangeRuleCases) {
        if (c.value < 0)
            continue; // the user cannot clear a list; a loaded file can
        SCOPED_TRACE(c.what);
        decode(toRecord(c.before));
        set(kv3::kFields[c.field], c.value);
        EXPECT_EQ(hex(encode()), c.after.toHex(' ').toStdString());
    }

    decode(kShipped);
    for (const kv3::Field& f : kv3::kFields) {
        const int byte = std::uint8_t(kAllKeysRecord[qsizetype(f.offset)]);
        set(f, f.kind == kv3::FieldKind::Check ? int((byte != 0) != f.inverted) : byte);
    }
    EXPECT_EQ(hex(encode()), kAllKeysRecord.toHex(' ').toStdString());
}

TEST_F(Window, OutputModeChangesTheFormatListAndTheDsdHandling) {
    ConfigRecord record = kShipped;
    record[kv3::offset::i2sFormat] = 1; // "16 RJ"
    record[kv3::offset::nosBclkStop] = 1;
    record[kv3::offset::nosBclkSpeed] = 1;
    record[kv3::offset::nosDataCoding] = 1;
    connectWith(record);
    const QStringList formats = entries({"I2S Philips", "16 RJ", "24 RJ", "LJ"});
    const QStringList lengths = entries({"16 bit", "18 bit", "20 bit", "24 bit"});

    struct Step {
        const char* what;
        int dsdChosenBefore; // the user's DSD choice before the click, -1 for none
        int mode;
        QStringList items;
        bool nosEnabled;
        int dsd;
    } steps[] = {
        {"to NOS DAC", -1, 2, lengths, true, 0},
        {"back to STEREO", -1, 0, formats, false, 1},
        {"STEREO to DUAL MONO resets PCM ONLY", 0, 1, formats, false, 1},
        {"DUAL MONO to NOS DAC", 1, 2, lengths, true, 0},
        {"NOS DAC to DUAL MONO", -1, 1, formats, false, 1},
    };
    for (const Step& s : steps) {
        if (s.dsdChosenBefore >= 0)
            choose("DSD_ONOFF", s.dsdChosenBefore);
        click("I2S_OUT", s.mode);
        EXPECT_EQ(group("I2S_FORMAT")->items(), s.items) << s.what;
        EXPECT_EQ(group("I2S_FORMAT")->itemIndex(), 1) << s.what; // the position stays
        for (const char* name : {"NOS1", "NOS2", "NOS3"}) {
            EXPECT_EQ(list(name)->isEnabled(), s.nosEnabled) << s.what << " " << name;
            EXPECT_EQ(list(name)->currentIndex(), 1) << s.what << " " << name;
        }
        EXPECT_EQ(list("DSD_ONOFF")->isEnabled(), !s.nosEnabled) << s.what;
        EXPECT_EQ(list("DSD_ONOFF")->currentIndex(), s.dsd) << s.what;
    }
}

TEST_F(Window, MasterClockShowsItsJumperPicture) {
    connectWith(kShipped);
    EXPECT_EQ(visibleJumperPicture(), u("Image512")); // the record's 512Fs
    const std::pair<int, const char*> clicks[] = {{3, "Image256"}, {5, "Image512"}, {1, "Image384"},
                                                  {0, "Image256"}, {6, "Image512"}, {4, "Image512"},
                                                  {2, "Image512"}};
    for (const auto& [position, picture] : clicks) {
        click("MCLK1", position);
        EXPECT_EQ(visibleJumperPicture(), u(picture)) << position;
    }
    ConfigRecord record = kShipped;
    record[kv3::offset::masterClock] = 1;
    decode(record);
    EXPECT_EQ(visibleJumperPicture(), u("Image384"));

    const QPixmap picture = get<QLabel>("Image384")->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(97, 73));
}

TEST_F(Window, DisplayTypeDecidesThePictureFileEntry) {
    connectWith(kShipped);
    EXPECT_TRUE(action("FileOpen2")->isEnabled());
    click("DISPLAY_TYPE", 0);
    EXPECT_FALSE(action("FileOpen2")->isEnabled());
    click("DISPLAY_TYPE", 1);
    EXPECT_TRUE(action("FileOpen2")->isEnabled());

    ConfigRecord record = kShipped;
    record[kv3::offset::display] = 0;
    decode(record);
    EXPECT_FALSE(action("FileOpen2")->isEnabled());
    EXPECT_TRUE(action("FileOpen1")->isEnabled());

    // The entries open their dialogs with their filters.
    click("DISPLAY_TYPE", 1);
    action("FileOpen2")->trigger();
    action("FileOpen1")->trigger();
    EXPECT_EQ(dialogs.filters, (QStringList{u("open:Файл с изображениями|*.pct"),
                                            u("open:Прошивка для Kestrivane V3|*.kv3")}));
}

TEST_F(Window, UpdatingTheConfigLocksTheControlsUntilTheBoardHasWrittenIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("upload.bin"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    struct Case {
        const char* what;
        const char* openAction; // nullptr: no file open
        bool firmwareButton;
        bool pictureButton;
    } cases[] = {
        {"no file open", nullptr, false, false},
        {"a picture file open", "FileOpen2", false, true},
        {"a firmware file open", "FileOpen1", true, false},
    };
    for (const Case& c : cases) {
        form.reset();
        port = FakePort();
        form = std::make_unique<FormOnFakePort>(port);
        connectWith(kShipped);
        if (c.openAction) {
            dialogs.fileAnswers = QStringList{file};
            action(c.openAction)->trigger();
        }
        QTest::mouseClick(get<QPushButton>("Button5"), Qt::LeftButton);
        EXPECT_EQ(port.written, (Bytes{0x01, 0x02, 0x00, 0x29})) << c.what;
        for (const char* name : kConfigGroups)
            EXPECT_FALSE(get(name)->isEnabled()) << c.what << " " << name;
        for (const char* name : kUploadButtons)
            EXPECT_FALSE(get(name)->isEnabled()) << c.what << " " << name;
        EXPECT_TRUE(get("MCLKI_INVERT")->isEnabled()) << c.what;

        port.written.clear();
        dialogs.messages.clear();
        for (int n = 0; n < 41; ++n)
            port.feed({0x07});
        port.feed({0x09});
        form->deliver();
        EXPECT_EQ(port.written, Bytes(kShipped.begin(), kShipped.end())) << c.what;
        EXPECT_EQ(dialogs.messages, QStringList{u("Конфигурация успешно обновлена!")}) << c.what;
        for (const char* name : kConfigGroups)
            EXPECT_TRUE(get(name)->isEnabled()) << c.what << " " << name;
        EXPECT_TRUE(get("Button5")->isEnabled()) << c.what;
        EXPECT_EQ(get("Button6")->isEnabled(), c.firmwareButton) << c.what;
        EXPECT_EQ(get("Button1")->isEnabled(), c.pictureButton) << c.what;
    }
}

// A change not written to the board is told on the status line and is not lost by closing
// without a word: "Да" writes the record and closes once the board has it, "Нет" closes,
// "Отмена" keeps the window; a failed write keeps it too.
TEST_F(Window, ClosingWithUnwrittenChangesAsksFirst) {
    const QString unwritten = u("Изменения не записаны в плату");
    const QString question = u("Записать изменения в плату? | Да/Нет/Отмена");
    struct Case {
        const char* what;
        int answer;
        bool writes;
        bool boardTakesIt;
        bool closed;
    } cases[] = {
        {"Да: written, then closed", 0, true, true, true},
        {"Да, and the board stops: stays open", 0, true, false, false},
        {"Нет: closed, nothing written", 1, false, false, true},
        {"Отмена: stays open", 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port = FakePort();
        form = std::make_unique<FormOnFakePort>(port);
        form->connection().setStallTimeout(50);
        connectWith(kShipped);
        auto* line = get<QStatusBar>("transferLine");
        EXPECT_TRUE(line->currentMessage().isEmpty());
        choose("Inp3", 6);
        EXPECT_EQ(line->currentMessage(), unwritten);
        dialogs.questions.clear();
        dialogs.choices = {c.answer};
        form->close();
        EXPECT_EQ(dialogs.questions, QStringList{question});
        EXPECT_EQ(port.written.size() == 4, c.writes);
        if (c.writes && c.boardTakesIt) {
            for (int i = 0; i < kv3::kRecordLength; ++i)
                port.feed({0x07});
            port.feed({0x09});
            form->deliver();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !port.isOpenNow; })); // released as the window closed
            EXPECT_TRUE(line->currentMessage().isEmpty()) << "written";
            // The write frame, the shipped record with "S/PDIF - 6" at position 4 and
            // "S/PDIF - 3" at position 7 (the two swapped), then the disconnect.
            const QByteArray sent(reinterpret_cast<const char*>(port.written.data()),
                                  qsizetype(port.written.size()));
            EXPECT_EQ(sent.toHex(' ').toStdString(),
                      "01 02 00 29 "
                      "01 02 00 00 00 00 00 01 05 01 06 01 03 01 01 00 00 00 02 04 "
                      "00 01 00 01 00 00 01 01 00 00 00 01 02 06 04 05 03 07 01 00 00 "
                      "01 09");
        } else if (c.writes) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.errors.size() == 1; }));
            EXPECT_TRUE(port.isOpenNow);
        }
        EXPECT_EQ(!port.isOpenNow, c.closed);
        dialogs.errors.clear();
    }
    // A record read anew has nothing unwritten: closing asks nothing.
    port = FakePort();
    form = std::make_unique<FormOnFakePort>(port);
    connectWith(kShipped);
    dialogs.questions.clear();
    form->close();
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(Window, AboutNamesTheProgramItsVersionAndLicence) {
    action("aboutAction")->trigger();
    EXPECT_EQ(dialogs.messages,
              QStringList{u("Конфигуратор Kestrivane V3\ndevconfig, версия ") + kv3::kVersion +
                          u("\nЛицензия: GNU GPL версии 3 или более поздней (GPL-3.0-or-later), "
                            "без каких-либо гарантий.")});
}

// "Справка › Руководство" with no manual beside the program (this test program's folder has
// none): an error box names the page looked for, nothing else happens.
TEST_F(Window, AManualThatIsNotThereIsNamedInAnErrorBox) {
    const QString page =
        kv3::manualPage(QCoreApplication::applicationDirPath(), QStringLiteral("ru"));
    ASSERT_FALSE(QFileInfo::exists(page)) << page.toStdString();
    action("manualAction")->trigger();
    EXPECT_EQ(dialogs.errors,
              QStringList{u("Руководство не найдено: ") + QDir::toNativeSeparators(page)});
    EXPECT_TRUE(page.endsWith(u("/share/kv3-tools/manual/ru.html"))) << page.toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace

// ---------------------------------------------------------------- the configuration file

namespace {

// A valid record unlike the shipped one in every group: NOS DAC, other pins and inputs.
ConfigRecord otherRecord() {
    ConfigRecord r = kShipped;
    r[kv3::offset::masterClock] = 5;
    r[kv3::offset::i2sOutput] = 2;
    r[kv3::offset::i2sFormat] = 1;
    r[kv3::offset::nosBclkSpeed] = 1;
    r[kv3::offset::dsd] = 0;
    std::swap(r[kv3::offset::resetNormPin], r[kv3::offset::mux1Pin]);
    std::swap(r[kv3::offset::input1], r[kv3::offset::input1 + 7]);
    r[kv3::offset::mux0At44k1 + 6] = 1; // mux1 at 176.4/192.0/DSD256
    r[kv3::offset::mclkInInvert] = 1;
    return r;
}

} // namespace

TEST_F(Window, ASavedConfigurationLoadsBackIntoTheControlsAndNothingGoesToTheBoard) {
    QTemporaryDir dir;
    const QString path = dir.filePath("board.json");
    connectWith(otherRecord());
    ASSERT_TRUE(action("SaveConfig")->isEnabled());
    dialogs.fileAnswers << path;
    action("SaveConfig")->trigger();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(dialogs.filters.constLast(), u("save:Конфигурация Kestrivane V3|*.json"));

    // The user changes controls as a user would.
    choose("Inp3", 6);
    click("I2S_OUT", 0);
    click("MCLK1", 0);
    get<QCheckBox>("MCLKI_INVERT")->setChecked(false);
    ASSERT_NE(encode(), otherRecord());

    port.written.clear();
    dialogs.fileAnswers << path;
    action("LoadConfig")->trigger();
    EXPECT_EQ(encode(), otherRecord());
    EXPECT_EQ(group("I2S_FORMAT")->items().constFirst(), u("16 bit")) << "the NOS list";
    EXPECT_FALSE(get("Image512")->isHidden()) << "the jumper picture follows the clock";
    EXPECT_TRUE(port.written.empty()) << "nothing goes to the board";
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// A configuration file is shown as it is, no rule run, and written byte for byte, as kv3ctl
// writes it: duplicates stay, and bytes no control can show (told first) go to the board as
// they are.
TEST_F(Window, AConfigurationFileIsShownAndWrittenByteForByte) {
    QTemporaryDir dir;
    ConfigRecord file = kShipped;
    file[kv3::offset::input1 + 1] = 0;  // "USB" twice
    file[kv3::offset::masterClock] = 9; // past the master clocks
    file[kv3::offset::i2sFormat] = 7;   // past the formats
    QFile f(dir.filePath("copy.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kv3::ConfigFile::toBytes(file));
    f.close();
    connectWith(kShipped);
    dialogs.messages.clear();
    dialogs.fileAnswers << f.fileName();
    action("LoadConfig")->trigger();
    EXPECT_EQ(positions("Inp", 8), (std::vector<int>{0, 0, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("master_clock=9"))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains("i2s_format=7"));

    port.written.clear();
    QTest::mouseClick(get<QPushButton>("Button5"), Qt::LeftButton);
    port.written.clear();
    for (int n = 0; n < 41; ++n)
        port.feed({0x07});
    port.feed({0x09});
    form->deliver();
    EXPECT_EQ(port.written, Bytes(file.begin(), file.end()));
}

TEST_F(Window, ABadConfigurationFileChangesNothingAndSaysWhy) {
    QTemporaryDir dir;
    const QByteArray good = kv3::ConfigFile::toBytes(otherRecord());
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QByteArray unknown = good;
    unknown.replace("\"usb_power\"", "\"usb_pover\"");
    QByteArray badValue = good;
    badValue.replace("\"5\"", "\"five\"").replace("\"1536Fs\"", "\"1537Fs\"");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.json"));
    struct Case {
        QString path;
        QStringList mentions;
    };
    const Case cases[] = {
        {write("broken.json", good.left(good.size() / 2)), {"broken.json", "JSON"}},
        {write("unknown.json", unknown), {"unknown.json", "usb_pover"}},
        {write("value.json", badValue), {"value.json", "master_clock", "1537Fs", "2048Fs"}},
        {dir.filePath("folder.json"), {"folder.json"}},
        {dir.filePath("absent.json"), {"absent.json"}},
        {write("huge.json", good + QByteArray(1 << 20, ' ')), {"huge.json", u("файл больше")}},
    };
    connectWith(kShipped);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialogs.errors.clear();
        dialogs.fileAnswers << c.path;
        action("LoadConfig")->trigger();
        ASSERT_EQ(dialogs.errors.size(), 1);
        for (const QString& m : c.mentions)
            EXPECT_TRUE(dialogs.errors[0].contains(m)) << dialogs.errors[0].toStdString();
        EXPECT_EQ(encode(), kShipped);
    }
}

// A copy kept before new firmware by an older program is a file of an older version: restored,
// the keys it lacks take their factory values and a box names them. A copy of this version
// that lacks a key is damaged: refused, and the controls stay as they were.
TEST_F(Window, ACopyOfAnOlderVersionRestoresWithFactoryValuesForTheKeysItLacks) {
    QTemporaryDir data;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const std::size_t usbPower = kv3::offset::usbPower;
    const std::uint8_t factory = kv3::kFactoryDefaults[usbPower];
    ConfigRecord copied = otherRecord();
    copied[usbPower] = std::uint8_t(1 - factory);
    // The copy as the store keeps it, then rewritten as a program of `version` wrote it, before
    // usb_power was a key.
    const auto keepCopy = [&](int version) {
        const kv3::ConfigBackups::Saved saved = kv3::ConfigBackups().save(copied, 10, "ttyUSB0");
        EXPECT_TRUE(saved.ok() && !saved.path.isEmpty()) << saved.error.toStdString();
        QJsonObject o = kv3::ConfigFile::toJson(copied);
        o.insert(QStringLiteral("version"), version);
        o.remove(QStringLiteral("usb_power"));
        QFile f(saved.path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(o).toJson());
    };
    ConfigRecord shown = kShipped;
    shown[usbPower] = std::uint8_t(1 - factory);
    connectWith(shown);

    keepCopy(kv3::ConfigFile::kVersion - 1);
    dialogs.messages.clear();
    dialogs.choices = {0}; // the newest copy
    action("RestoreConfig")->trigger();
    ConfigRecord restored = copied;
    restored[usbPower] = factory;
    EXPECT_EQ(encode(), restored);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(u("«usb_power»"))) << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();

    keepCopy(kv3::ConfigFile::kVersion);
    dialogs.messages.clear();
    dialogs.choices = {0};
    action("RestoreConfig")->trigger();
    EXPECT_EQ(encode(), restored);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(u("«usb_power»"))) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    qputenv("XDG_DATA_HOME", previousData);
}

TEST_F(Window, AFailedSaveKeepsTheOldFileAndSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("board.json");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    connectWith(kShipped);
    dialogs.choices = {0}; // the old file is to be replaced
    // A full disk, as a file-size limit: the write fails (SIGXFSZ ignored, as the program does).
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    dialogs.fileAnswers << path;
    action("SaveConfig")->trigger();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(u("Не удаётся записать файл конфигурации ") + path))
        << dialogs.errors[0].toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");

    // A folder where the file should go is refused.
    dialogs.errors.clear();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    dialogs.fileAnswers << dir.filePath("folder");
    action("SaveConfig")->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(dir.filePath("folder")));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
}

TEST_F(Window, TheConfigurationEntriesRestWhileATransferRuns) {
    EXPECT_TRUE(action("SaveConfig")->isEnabled()) << "no board needed";
    EXPECT_TRUE(action("LoadConfig")->isEnabled());
    connectWith(kShipped);
    EXPECT_TRUE(action("SaveConfig")->isEnabled());
    QTest::mouseClick(get<QPushButton>("Button5"), Qt::LeftButton);
    EXPECT_FALSE(action("SaveConfig")->isEnabled());
    EXPECT_FALSE(action("LoadConfig")->isEnabled());
    port.feed({0x07});
    form->deliver();
    EXPECT_FALSE(action("LoadConfig")->isEnabled());
}

// ---------------------------------------------------------------- the user's work

// "Отмена" in the port setup keeps the settings as they were and the sequence goes on with
// them: the port opens, 01 04 goes out and the time-out runs; the board's answer is taken.
TEST_F(Window, CancellingThePortSetupGoesOnWithTheSettingsUnchanged) {
    form->realPortSetup = true;
    kv3::PortSettings before = form->port().settings();
    before.portName = u("/dev/kv3-remembered");
    before.baudRate = 57600;
    form->port().setSettings(before);
    dialogs.device.clear(); // the dialog is cancelled
    form->setUpPort();
    EXPECT_EQ(dialogs.portSetups, 1);
    EXPECT_EQ(dialogs.offeredPorts, QStringList{before.portName});
    EXPECT_EQ(form->port().settings().portName, before.portName);
    EXPECT_EQ(form->port().settings().baudRate, before.baudRate);
    EXPECT_TRUE(port.isOpenNow);
    EXPECT_EQ(port.written, (Bytes{0x01, 0x04}));
    EXPECT_TRUE(form->connection().awaitingAnswer());
    port.written.clear();
    form->boardAnswers(kShipped);
    EXPECT_TRUE(form->connection().identified());
    EXPECT_EQ(encode(), kShipped);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// "MCLKI invert" is the one control usable before a board has answered; a tick of it then is
// no edit of a configuration: the board connected afterwards has its record read and shown,
// with no question, as after every identification.
TEST_F(Window, ATickBeforeABoardHasAnsweredLeavesTheBoardsRecordToBeShown) {
    form->setUpPort();
    form->answerWaitEnds();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.messages, QStringList{u("Kestrivane V3 не подключен к этому порту!")});
    auto* invert = get<QCheckBox>("MCLKI_INVERT");
    ASSERT_TRUE(invert->isEnabled());
    QTest::mouseClick(invert, Qt::LeftButton);
    ASSERT_TRUE(invert->isChecked());
    EXPECT_FALSE(form->unwritten());
    EXPECT_TRUE(get<QStatusBar>("transferLine")->currentMessage().isEmpty());
    for (const char* name : kConfigGroups)
        EXPECT_FALSE(get(name)->isEnabled()) << name << ": no configuration to edit";

    action("setupCOMport")->trigger();
    form->boardAnswers(kShipped);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.questions.isEmpty()) << dialogs.questions.join('|').toStdString();
    EXPECT_EQ(encode(), kShipped);
    EXPECT_FALSE(invert->isChecked()) << "the board's byte 40";
    EXPECT_FALSE(form->unwritten());
    EXPECT_TRUE(get("Button5")->isEnabled());
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // Once the board's record is shown, a tick is an edit of it.
    QTest::mouseClick(invert, Qt::LeftButton);
    EXPECT_TRUE(form->unwritten());
}

// After new firmware the success box opens first, and the restarting board is asked for its new
// version (01 04) from then on, while the box is open; its record is then read and compared as
// before.
TEST_F(Window, TheFirmwareBoxOpensBeforeTheBoardIsAskedForItsNewVersion) {
    QTemporaryDir data; // the copy of the record kept before the upload
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString firmware = data.filePath("new.kv3");
    {
        QFile f(firmware);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    const QString done = u("Прошивка успешно обновлена!");
    connectWith(kShipped);
    dialogs.fileAnswers << firmware;
    action("FileOpen1")->trigger();
    dialogs.choices = {0}; // "Записать" at the question before it
    QTest::mouseClick(get<QPushButton>("Button6"), Qt::LeftButton);
    ASSERT_EQ(port.written, (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}));
    port.feed({0x07});
    form->deliver();
    port.written.clear();

    std::optional<Bytes> sentBeforeTheBox;
    dialogs.boxOpened = [&](const QString& text) {
        if (text == done)
            sentBeforeTheBox = port.written;
    };
    dialogs.messageOpenMs = 400;
    port.feed({0x09});
    form->connection().bytesArrived(); // the board's 09, handled as the port tells of it
    EXPECT_TRUE(port.written.empty()) << "nothing goes out at the board's 09";
    QTRY_VERIFY(sentBeforeTheBox.has_value());
    EXPECT_TRUE(sentBeforeTheBox->empty());
    // While the box was open the board was asked, every 250 ms.
    ASSERT_GE(port.written.size(), 2u);
    for (std::size_t i = 0; i < port.written.size(); ++i)
        EXPECT_EQ(port.written[i], i % 2 == 0 ? 0x01 : 0x04) << i;

    port.written.clear();
    port.feed({0x93, 0x0B});
    form->deliver();
    EXPECT_EQ(get<QLabel>("ProgVersion")->text(), u("V1.1"));
    QTRY_COMPARE(port.written, (Bytes{0x01, 0x01, 0x00, 0x29})); // the record check
    for (const std::uint8_t b : kShipped) {
        port.feed({b});
        form->deliver();
    }
    QTRY_VERIFY(form->connection().activity() == kv3::Activity::Idle &&
                get("Button5")->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "the record was kept";
    EXPECT_EQ(encode(), kShipped);
    EXPECT_EQ(dialogs.messages, QStringList{done});
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
    qputenv("XDG_DATA_HOME", previousData);
}

// "Обновить прошивку" first asks once: the file by its name and size, and the board's version
// now, in the window's language; Enter answers "Отмена", which sends nothing and keeps the file
// open and the changes that wait. With changes waiting the same box asks what becomes of them.
TEST_F(Window, FirmwareGoesUpOnlyAfterOneQuestionNamingTheFileItsSizeAndTheBoard) {
    QTemporaryDir data; // the copy of the record kept before an upload
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString copyKept =
        u("Перед этим копия конфигурации платы будет сохранена на компьютере.");
    const QString edits =
        u("\n\nИзменения в окне ещё не записаны в плату. Что с ними сделать перед новой "
          "прошивкой?\n«Записать» запишет их в плату до прошивки. «Оставить» покажет их после "
          "прошивки снова, поверх конфигурации платы, как не записанные. «Отбросить» покажет "
          "конфигурацию, которая сейчас в плате. «Отмена» ничего не отправит в плату. | "
          "Записать/Оставить/Отбросить/Отмена");
    struct Case {
        const char* what;
        const char* language;
        qint64 size;
        std::uint8_t version;
        bool editsWait;
        int answer;
        const char* asked; // the question, before the part on changes that wait
        int defaultButton;
        Bytes sent;
    } cases[] = {
        {"cancelled",
         "ru",
         10,
         0x0A,
         false,
         1,
         "Записать прошивку new.kv3 (10 байт) в плату V1.0?\n%1 | Записать/Отмена",
         1,
         {}},
        {"written",
         "ru",
         2500,
         0x0C,
         false,
         0,
         "Записать прошивку new.kv3 (2,5 КБ) в плату V1.2?\n%1 | Записать/Отмена",
         1,
         {0x01, 0x03, 0x00, 0x00, 0x09, 0xC4}},
        {"cancelled while changes wait",
         "ru",
         262144,
         0x0A,
         true,
         3,
         "Записать прошивку new.kv3 (262 КБ) в плату V1.0?\n%1",
         3,
         {}},
        {"in English",
         "en",
         2500,
         0xFF,
         false,
         1,
         "Write the firmware new.kv3 (2.5 KB) to the V_CL board?\nA copy of the board's "
         "configuration is kept on the computer first. | Write/Cancel",
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InLanguage language(c.language);
        port = FakePort();
        form = std::make_unique<FormOnFakePort>(port);
        dialogs.questions.clear();
        dialogs.defaultButtons.clear();
        form->setUpPort();
        form->boardAnswers(kShipped, c.version);
        port.written.clear();
        if (c.editsWait)
            choose("Inp3", 6);
        const ConfigRecord shown = encode();
        const QString firmware = data.filePath("new.kv3");
        {
            QFile f(firmware);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(c.size, '\x5a'));
        }
        dialogs.fileAnswers << firmware;
        action("FileOpen1")->trigger();
        const QDir copies(data.filePath("kv3-tools/backups"));
        const qsizetype copiesBefore = copies.entryList(QDir::Files).size();
        dialogs.choices = {c.answer};
        QTest::mouseClick(get<QPushButton>("Button6"), Qt::LeftButton);

        QString asked = u(c.asked);
        if (asked.contains(QStringLiteral("%1")))
            asked = asked.arg(copyKept);
        if (c.editsWait)
            asked += edits;
        EXPECT_EQ(dialogs.questions, QStringList{asked});
        EXPECT_EQ(dialogs.defaultButtons, QList<int>{c.defaultButton}) << "the safe answer";
        EXPECT_EQ(port.written, c.sent);
        EXPECT_EQ(encode(), shown);
        EXPECT_EQ(form->unwritten(), c.editsWait);
        if (c.sent.empty()) {
            EXPECT_TRUE(get("Button6")->isEnabled()) << "the file stays open";
            EXPECT_EQ(form->connection().activity(), kv3::Activity::Idle);
            EXPECT_EQ(copies.entryList(QDir::Files).size(), copiesBefore) << "no copy either";
        } else {
            EXPECT_EQ(form->connection().activity(), kv3::Activity::UploadingFirmware);
        }
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();
    }
    qputenv("XDG_DATA_HOME", previousData);
}

// "Файл › Отключиться" lets the board go (01 09, the port closed) and the window stays, with
// "настроить.." usable again; connecting anew reads the board once more.
TEST_F(Window, DisconnectingReleasesTheBoardAndThePortCanBeSetUpAgain) {
    EXPECT_FALSE(action("FileDisconnect")->isEnabled()) << "no board yet";
    connectWith(kShipped);
    ASSERT_TRUE(action("FileDisconnect")->isEnabled());
    EXPECT_FALSE(action("setupCOMport")->isEnabled());
    action("FileDisconnect")->trigger();
    EXPECT_EQ(port.written, (Bytes{0x01, 0x09}));
    EXPECT_FALSE(port.isOpenNow);
    EXPECT_TRUE(action("setupCOMport")->isEnabled());
    EXPECT_FALSE(action("FileDisconnect")->isEnabled());
    EXPECT_FALSE(get("Button5")->isEnabled());
    EXPECT_FALSE(get("GroupBox1")->isEnabled());
    EXPECT_TRUE(get<QLabel>("ProgVersion")->text().isEmpty());
    EXPECT_EQ(encode(), kShipped) << "the controls keep showing the board's record";

    connectWith(otherRecord());
    EXPECT_EQ(encode(), otherRecord());
    EXPECT_TRUE(get("Button5")->isEnabled());
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "nothing was unwritten";
}

// A save onto a file that is there asks first: "Нет" keeps the file as it was, "Да" replaces
// it. A new file is written without a question.
TEST_F(Window, SavingOverAnExistingFileAsksFirst) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.json");
    const QString question =
        u("Файл %1 уже существует. Заменить его? | Да/Нет").arg(QDir::toNativeSeparators(path));
    connectWith(kShipped);
    dialogs.fileAnswers << path;
    action("SaveConfig")->trigger();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(dialogs.questions.isEmpty()) << "a new file";
    const QByteArray first = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    choose("Inp3", 6);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        dialogs.questions.clear();
        dialogs.choices = {replace ? 0 : 1};
        dialogs.fileAnswers << path;
        action("SaveConfig")->trigger();
        EXPECT_EQ(dialogs.questions, QStringList{question});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll() == first, !replace);
    }
    EXPECT_EQ(*kv3::ConfigFile::read(path).record, encode());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Unwritten changes stay told of on the status line through menus and boxes, until they are
// written, and the caption stays the program's; when the board's record comes in again while
// they wait, the user decides: "Да" writes them, "Нет" shows the board's record and drops them.
TEST_F(Window, UnwrittenChangesStayUntilWrittenOrDropped) {
    const QString unwritten = u("Изменения не записаны в плату");
    const QString caption = u("Конфигуратор Kestrivane V3");
    const QString question =
        u("Изменения в окне ещё не записаны в плату. Записать их в плату?\n«Нет» покажет "
          "конфигурацию, прочитанную из платы, а изменения будут отброшены. | Да/Нет");
    for (const bool write : {true, false}) {
        SCOPED_TRACE(write);
        port = FakePort();
        form = std::make_unique<FormOnFakePort>(port);
        connectWith(kShipped);
        auto* line = get<QStatusBar>("transferLine");
        EXPECT_EQ(form->windowTitle(), caption);
        choose("Inp3", 6);
        const ConfigRecord edited = encode();
        EXPECT_EQ(line->currentMessage(), unwritten);
        EXPECT_EQ(form->windowTitle(), caption);
        // A menu closing clears a window's status line with an empty tip; the line comes back.
        QStatusTipEvent tip{QString()};
        QCoreApplication::sendEvent(form.get(), &tip);
        QCoreApplication::processEvents();
        EXPECT_EQ(line->currentMessage(), unwritten);
        // A file dialog cancelled and an error box do not drop it either.
        action("LoadConfig")->trigger();
        dialogs.fileAnswers << u("/nonexistent/dir/x.json");
        action("LoadConfig")->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialogs.errors.isEmpty());
        EXPECT_EQ(line->currentMessage(), unwritten);

        // The board comes back (here through "настроить.." after a disconnect) with its
        // record.
        action("FileDisconnect")->trigger();
        EXPECT_EQ(line->currentMessage(), unwritten);
        dialogs.questions.clear();
        dialogs.choices = {write ? 0 : 1};
        connectWith(otherRecord());
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.questions, QStringList{question});
        if (write) {
            EXPECT_EQ(encode(), edited);
            ASSERT_EQ(form->connection().activity(), kv3::Activity::WritingRecord)
                << "the edits go out";
            for (int i = 0; i < kv3::kRecordLength; ++i)
                port.feed({0x07});
            port.feed({0x09});
            form->deliver();
            QCoreApplication::processEvents();
        } else {
            EXPECT_EQ(encode(), otherRecord());
            EXPECT_TRUE(port.written.empty());
        }
        EXPECT_TRUE(line->currentMessage().isEmpty());
        EXPECT_EQ(form->windowTitle(), caption);
        dialogs.errors.clear();
        dialogs.messages.clear();
    }
}

// With no board a configuration file opens into the controls, which edit it, and saves; the
// write waits for a board, and once one is connected the user decides whose record stays.
TEST_F(Window, AConfigurationFileIsEditedAndSavedWithoutABoard) {
    QTemporaryDir dir;
    const QString in = dir.filePath("in.json");
    const QString out = dir.filePath("out.json");
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kv3::ConfigFile::toBytes(otherRecord()));
    }
    ASSERT_TRUE(action("LoadConfig")->isEnabled());
    dialogs.fileAnswers << in;
    action("LoadConfig")->trigger();
    EXPECT_EQ(encode(), otherRecord());
    for (const char* name : kConfigGroups)
        EXPECT_TRUE(get(name)->isEnabled()) << name;
    EXPECT_FALSE(get("Button5")->isEnabled()) << "the write waits for a board";
    choose("Inp3", 6);
    ASSERT_NE(encode(), otherRecord());
    dialogs.fileAnswers << out;
    action("SaveConfig")->trigger();
    const auto saved = kv3::ConfigFile::read(out);
    ASSERT_TRUE(saved.record) << saved.error.toStdString();
    EXPECT_EQ(*saved.record, encode());
    EXPECT_TRUE(port.written.empty());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join('|').toStdString();

    // A board connected now: its record waits on the user's answer ("Нет": the board's).
    const ConfigRecord edited = encode();
    dialogs.choices = {1};
    connectWith(kShipped);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(encode(), kShipped);
    EXPECT_NE(encode(), edited);
    EXPECT_TRUE(get("Button5")->isEnabled());
}

// The keyboard: each option group is one stop of the Tab key, the whole way through the form
// stays on visible controls of the window, and every list and check box is named by its row.
TEST_F(Window, TabGoesThroughTheFormOnceGroupByGroup) {
    connectWith(kShipped);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    get("Button5")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QStringList stops;
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    for (int n = 0; n < 200; ++n) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        stops << w->objectName();
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(w->window() == form.get()) << w->objectName().toStdString();
        const QRect inside = QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(form->rect().contains(inside))
            << w->objectName().toStdString() << " at " << inside.x() << "," << inside.y() << " "
            << inside.width() << "x" << inside.height();
        QTest::keyClick(w, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    // A group counts once, at its selected entry; the NOS lists (not in NOS mode) and the
    // upload buttons (no file) are disabled, the log below the visible area takes no focus.
    EXPECT_EQ(stops.join(' '),
              u("MCLK1_item2 MCLKI_INVERT I2S_OUT_item0 I2S_FORMAT_item0 DSD_ONOFF BCK_DSD_ONOFF "
                "Out0 Out0_p Out1 Out1_p Out2 Out2_p Out3 Out3_p Out4 Out4_p Out5 Out6 mux0_1 "
                "mux1_1 mux0_2 mux1_2 mux0_4 mux1_4 mux0_8 mux1_8 Inp0 Inp1 Inp2 Inp3 Inp4 Inp5 "
                "Inp6 Inp7 Inp7_ms MCLKO_INVERT Inp0_onoff DISPLAY_TYPE_item1 Button5"));
    // Arrows move inside the group, and the next Tab leaves from the new selection.
    get("I2S_OUT_item0")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u("I2S_OUT_item1"));
    EXPECT_EQ(group("I2S_OUT")->itemIndex(), 1);

    // Ctrl+U writes the record; Ctrl+Q is the exit's key.
    QTest::keyClick(form.get(), Qt::Key_U, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return port.written == Bytes{0x01, 0x02, 0x00, 0x29};
    })) << "the button's click shows";
    EXPECT_EQ(action("FileExit1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    for (const kv3::Field& f : kv3::kFields) {
        if (f.kind == kv3::FieldKind::Group)
            continue;
        EXPECT_EQ(get(f.control)->accessibleName(), kv3::texts::text(f.label)) << f.control;
    }
    EXPECT_EQ(get("Out0")->accessibleName(), u("RESET/NORM: вывод"));
}

// Every label of the jumper pictures lies whole inside the picture: nothing of a label's
// white reaches the picture's right edge, where the window's small picture would cut it.
TEST(JumperPictures, EveryLabelIsWhole) {
    for (const char* name : {"jumper256", "jumper384", "jumper512"}) {
        SCOPED_TRACE(name);
        QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name)));
        ASSERT_TRUE(svg.isValid());
        QImage image(640, 480, QImage::Format_RGB32);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        int rightmost = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 235) // the labels' near-white
                    rightmost = std::max(rightmost, x);
        EXPECT_LT(rightmost, 630) << "a label runs into the edge at x " << rightmost;
    }
}

// ---------------------------------------------------------------- the language

namespace {

// A window whose language the user changes in its menu "Язык / Language".
class LanguageSwitch : public Window {
protected:
    ~LanguageSwitch() override {
        kv3::useLanguage(QString::fromLatin1(kv3::kSourceLanguage));
        kv3::rememberLanguage(QString());
    }
    void chooseLanguage(const char* language) {
        QAction* entry =
            action(QStringLiteral("language_%1").arg(QLatin1String(language)).toLatin1());
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        QCoreApplication::processEvents(); // the window hears of the change from the event loop
        EXPECT_EQ(kv3::currentLanguage(), QLatin1String(language));
    }
    QString log() { return get<QPlainTextEdit>("Memo1")->toPlainText(); }
};

} // namespace

TEST_F(LanguageSwitch, EveryTextChangesAtOnceAndTheControlsKeepTheRecord) {
    connectWith(otherRecord());
    const QString russianLog = log();
    ASSERT_TRUE(russianLog.contains(u("конфигурация полностью прочитана")));
    struct Shown {
        const char* language;
        const char* caption;
        const char* masterClock;
        const char* matrix; // the display type of the record, an entry the file keeps in Russian
        const char* save;
        const char* fileMenu;
        const char* button;
        const char* note;
        const char* idleLog;
    };
    const Shown steps[] = {
        {"en", "Kestrivane V3 configurator", "Master clock", "Static LED matrix",
         "Save configuration…", "File", "Update config", "Ticked = logic 1, unticked = logic 0",
         "unexpected character"},
        {"ru", "Конфигуратор Kestrivane V3", "Мастерклоки", "Статическая светодиодная матрица",
         "Сохранить конфигурацию…", "Файл", "Обновить конфиг",
         "Отмеченные = лог.1, неотмеченные =лог.0", "символ не в тему"},
    };
    for (const Shown& step : steps) {
        SCOPED_TRACE(step.language);
        chooseLanguage(step.language);
        EXPECT_EQ(kv3::rememberedLanguage(), QLatin1String(step.language)) << "for the next start";
        EXPECT_EQ(form->windowTitle(), u(step.caption));
        EXPECT_EQ(group("MCLK1")->title(), u(step.masterClock));
        EXPECT_EQ(group("DISPLAY_TYPE")->itemIndex(), kv3::kDisplayMatrix);
        EXPECT_EQ(group("DISPLAY_TYPE")->button(kv3::kDisplayMatrix)->text(), u(step.matrix));
        EXPECT_TRUE(group("DISPLAY_TYPE")->button(kv3::kDisplayMatrix)->isChecked());
        EXPECT_EQ(group("I2S_FORMAT")->items(), entries({"16 bit", "18 bit", "20 bit", "24 bit"}))
            << "the NOS list stays";
        EXPECT_EQ(list("Inp0")->currentText(), u("I2S AUX"));
        EXPECT_EQ(action("SaveConfig")->text(), u(step.save));
        EXPECT_EQ(form->menuBar()->actions().constFirst()->text(), u(step.fileMenu));
        EXPECT_EQ(get<QPushButton>("Button5")->text(), u(step.button));
        const auto* note = get<QLabel>("LabelNote");
        EXPECT_EQ(note->text(), u(step.note));
        EXPECT_GE(note->width(), note->sizeHint().width()) << "the label takes its new size";
        EXPECT_EQ(encode(), otherRecord()) << "the controls hold the same record";

        // The log keeps what it shows; a new line comes in the new language.
        const QString before = log();
        EXPECT_TRUE(before.startsWith(russianLog));
        port.feed({0x55});
        form->deliver();
        EXPECT_EQ(log(), before + u(step.idleLog));
    }
}

// Every setting says what it does to the board, in the language shown: each field's control
// has its field's help, no two fields the same, and so have the window's other parts that a
// board owner asks about (the jumper picture, the mux table, the labels beside check boxes and
// lists, the transfer buttons). Hovering an entry of an option group or a check box's label
// shows the help of its field.
TEST_F(LanguageSwitch, EverySettingAndTheOtherPartsHaveTooltipsInTheLanguageShown) {
    const char* const others[] = {
        "Image256",         "Image384",    "Image512",         "MuxColumn0",     "MuxRow3",
        "LabelRate1",       "LabelNote",   "Button5",          "Button1",        "Button6",
        "LabelMclkiInvert", "LabelBckDsd", "LabelMclkoInvert", "LabelResetNorm", "LabelPosition8",
        "ProgVersion",      "ComLed2",     "ProgressBar1"};
    const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    form->show();
    std::map<std::string, QString> russian;
    for (const char* language : {"ru", "en", "ru"}) {
        SCOPED_TRACE(language);
        chooseLanguage(language);
        const bool inRussian = std::strcmp(language, "ru") == 0;
        QSet<QString> seen;
        for (const kv3::Field& f : kv3::kFields) {
            const QString tip = get(f.control)->toolTip();
            EXPECT_GE(tip.size(), 20) << f.key;
            EXPECT_FALSE(seen.contains(tip)) << f.key << " has another field's tooltip";
            seen.insert(tip);
            EXPECT_EQ(tip.contains(cyrillic), inRussian) << f.key << ": " << tip.toStdString();
            if (inRussian) { // the same after a switch there and back
                EXPECT_EQ(tip, russian.try_emplace(f.key, tip).first->second) << f.key;
            }
        }
        for (const char* name : others) {
            const QString tip = get(name)->toolTip();
            EXPECT_FALSE(tip.isEmpty()) << name;
            EXPECT_EQ(tip.contains(cyrillic), inRussian) << name << ": " << tip.toStdString();
        }
        EXPECT_EQ(get("LabelMclkiInvert")->toolTip(), get("MCLKI_INVERT")->toolTip());
        EXPECT_EQ(get("LabelPosition8")->toolTip(), get("Inp7")->toolTip());
        // Every label of the form says what it is about when hovered: a label added beside a
        // new field's control without its buddy in the form has no help.
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible() ||
                label->objectName().startsWith(QLatin1String("qt")))
                continue;
            EXPECT_FALSE(label->toolTip().isEmpty()) << label->objectName().toStdString();
            if (label->buddy()) {
                EXPECT_EQ(label->toolTip(), label->buddy()->toolTip())
                    << label->objectName().toStdString();
            }
        }

        const std::pair<QWidget*, QWidget*> hovers[] = {{group("MCLK1")->button(3), get("MCLK1")},
                                                        {get("LabelBckDsd"), get("BCK_DSD_ONOFF")}};
        for (const auto& [hovered, owner] : hovers) {
            const QPoint at(2, 2);
            QHelpEvent hover(QEvent::ToolTip, at, hovered->mapToGlobal(at));
            QApplication::sendEvent(hovered, &hover);
            EXPECT_EQ(QToolTip::text(), owner->toolTip()) << owner->objectName().toStdString();
            QToolTip::hideText();
        }
    }
}

// One language at a time: switched to English, no text the window shows (its title, controls,
// lists, tooltips, menus, the log of a connection made in English) has a Cyrillic letter; in
// Russian, no English word but the board's and the programs' own names. The menu "Язык /
// Language" is both, so that either reader finds it.
TEST_F(LanguageSwitch, EveryVisibleTextIsInTheLanguageChosen) {
    form->show();
    chooseLanguage("en");
    connectWith(otherRecord());
    QStringList english = kv3::test::visibleTexts(*form);
    english.removeAll(QStringLiteral("Язык / Language"));
    english.removeAll(QStringLiteral("Русский"));
    ASSERT_GT(english.size(), 100);
    for (const QString& text : english)
        EXPECT_FALSE(kv3::test::hasCyrillic(text)) << text.toStdString();

    chooseLanguage("ru");
    port = FakePort();
    form = std::make_unique<FormOnFakePort>(port);
    form->show();
    connectWith(otherRecord());
    const QStringList russian = kv3::test::visibleTexts(*form);
    ASSERT_GT(russian.size(), 100);
    EXPECT_EQ(kv3::test::foreignLatinWords(russian).join(' ').toStdString(), "");
}

// Every key that the README, the manual or a menu names works from the keyboard, in Russian
// and in English: each menu item's key triggers it, Ctrl+U writes the record as "Обновить
// конфиг" does, F10 opens the first menu and Alt with a menu's letter opens that menu; the
// keys are the same after a switch of language.
TEST_F(LanguageSwitch, EveryKeyTheManualOrAMenuNamesWorksInBothLanguages) {
    connectWith(kShipped);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto press = [this](const QKeySequence& key) {
        QTest::keyClick(form.get(), key[0].key(), key[0].keyboardModifiers());
    };
    // As Escape does: the menu shut, the keys the window's again.
    const auto closeMenus = [this] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        form->menuBar()->setActiveAction(nullptr);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    };
    // The keys the README and the manual give, with the menu item each one stands for.
    const std::pair<const char*, const char*> documented[] = {
        {"Ctrl+O", "FileOpen1"},  {"Ctrl+P", "FileOpen2"}, {"Ctrl+S", "SaveConfig"},
        {"Ctrl+L", "LoadConfig"}, {"F1", "manualAction"},  {"Ctrl+Q", "FileExit1"}};
    for (const char* language : {"ru", "en", "ru"}) {
        SCOPED_TRACE(language);
        chooseLanguage(language);
        for (const auto& [key, name] : documented)
            EXPECT_EQ(action(name)->shortcut(), QKeySequence(QString::fromLatin1(key))) << name;
        QStringList keyed;
        for (QAction* item : form->findChildren<QAction*>()) {
            if (item->shortcut().isEmpty() || item->menu() || item->objectName() == "FileExit1")
                continue;
            keyed << item->objectName();
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
            int triggered = 0;
            const QMetaObject::Connection counting =
                QObject::connect(item, &QAction::triggered, [&triggered] { ++triggered; });
            press(item->shortcut());
            QObject::disconnect(counting);
            EXPECT_EQ(triggered, 1) << item->objectName().toStdString() << " by "
                                    << item->shortcut().toString().toStdString();
        }
        keyed.sort();
        EXPECT_EQ(keyed, (QStringList{"FileOpen1", "FileOpen2", "LoadConfig", "SaveConfig",
                                      "manualAction"}));
        dialogs.errors.clear(); // the manual, not beside this test program

        port.written.clear();
        press(QKeySequence(QStringLiteral("Ctrl+U")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return port.written == Bytes{0x01, 0x02, 0x00, 0x29}; }));
        // The board takes the record: the window is ready for the next key.
        for (int n = 0; n < 41; ++n)
            port.feed({0x07});
        port.feed({0x09});
        form->deliver();
        EXPECT_EQ(dialogs.messages.size(), 1);
        dialogs.messages.clear();
        port.written.clear();

        QMenuBar* bar = form->menuBar();
        press(QKeySequence(Qt::Key_F10));
        EXPECT_EQ(bar->activeAction(), bar->actions().constFirst());
        closeMenus();
        QSet<QChar> taken;
        for (QAction* menu : bar->actions()) {
            const QString title = menu->text();
            const auto letter = std::find_if(title.begin(), title.end(), [&taken](QChar c) {
                return c.isLetter() && !taken.contains(c.toUpper());
            });
            ASSERT_NE(letter, title.end()) << title.toStdString();
            taken.insert(letter->toUpper());
            for (const QTest::KeyAction stroke : {QTest::Press, QTest::Release})
                QTest::sendKeyEvent(stroke, form.get(), Qt::Key(letter->toUpper().unicode()),
                                    QString(*letter), Qt::AltModifier);
            EXPECT_EQ(bar->activeAction(), menu) << "Alt+" << QString(*letter).toStdString();
            closeMenus();
        }
    }
    press(QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_FALSE(form->isVisible()) << "Ctrl+Q closes the window";
}

TEST_F(LanguageSwitch, AConfigurationSavedInEnglishIsTheRussianOneByteForByte) {
    QTemporaryDir dir;
    connectWith(kShipped); // the static LED matrix: a Russian entry in the file
    dialogs.fileAnswers << dir.filePath("ru.json");
    action("SaveConfig")->trigger();
    chooseLanguage("en");
    dialogs.fileAnswers << dir.filePath("en.json");
    action("SaveConfig")->trigger();
    EXPECT_EQ(dialogs.filters.constLast(), u("save:Kestrivane V3 configuration|*.json"));

    QFile russian(dir.filePath("ru.json"));
    QFile english(dir.filePath("en.json"));
    ASSERT_TRUE(russian.open(QIODevice::ReadOnly));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    const QByteArray bytes = english.readAll();
    EXPECT_EQ(bytes, russian.readAll());
    EXPECT_TRUE(bytes.contains("\"display\": \"Статическая светодиодная матрица\""));

    // What an English window saved, a Russian window loads, and the reverse.
    decode(otherRecord());
    dialogs.fileAnswers << dir.filePath("ru.json");
    action("LoadConfig")->trigger();
    EXPECT_EQ(encode(), kShipped);
    chooseLanguage("ru");
    decode(otherRecord());
    dialogs.fileAnswers << dir.filePath("en.json");
    action("LoadConfig")->trigger();
    EXPECT_EQ(encode(), kShipped);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u"; ").toStdString();
}

TEST_F(LanguageSwitch, TheLinksMessagesAndTheFileErrorsAreInTheLanguageChosen) {
    QTemporaryDir dir;
    connectWith(kShipped);
    chooseLanguage("en");
    form->openFirmware(dir.filePath("missing.kv3"));
    QFile bad(dir.filePath("bad.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[1]");
    bad.close();
    dialogs.fileAnswers << bad.fileName();
    action("LoadConfig")->trigger();
    EXPECT_EQ(dialogs.messages, QStringList{u("Cannot open the firmware file!")});
    EXPECT_EQ(dialogs.errors,
              QStringList{bad.fileName() +
                          u(": a JSON object with the configuration's fields is expected")});
}

// On a 1920 × 1080 screen scaled by 1.5 and by 2 the window opens centred on the screen and
// wholly inside its available area, its client area whole. This test runs itself once per
// scale (a process has one scale from its start).
TEST(ConfigWindowOnScaledScreen, OpensCentredInsideTheAvailableArea) {
    const double factor = kv3test::scaleFactor();
    if (factor == 0) {
        kv3test::expectPassesAtEveryScale("ConfigWindowOnScaledScreen.OpensCentred*");
        return;
    }
    RecordingDialogs dialogs;
    kv3::UserDialogs::install(&dialogs);
    {
        FakePort port;
        FormOnFakePort form(port);
        kv3test::expectShownCentredInsideTheArea(form, factor);
        EXPECT_EQ(form.centralWidget()->size(), QSize(649, 487));
    }
    kv3::UserDialogs::install(nullptr);
}

// With a desktop panel of 48 pixels on the 1920 × 1080 screen scaled by 2, the window as laid
// out (649 × 529) is taller than the area left: the window stays inside the area, centred, and
// its client area keeps its size and layout and scrolls to its last control. At scale 1 on the
// whole screen nothing scrolls: the client area is the window's own.
TEST(ConfigWindowOnScaledScreen, WithAPanelTheClientAreaScrolls) {
    const double factor = kv3test::scaleFactor();
    RecordingDialogs dialogs;
    kv3::UserDialogs::install(&dialogs);
    if (factor == 0) {
        {
            FakePort port;
            FormOnFakePort form(port);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            EXPECT_EQ(form.findChild<QScrollArea*>(), nullptr);
            EXPECT_EQ(form.centralWidget()->objectName(), QStringLiteral("centralwidget"));
            EXPECT_EQ(form.centralWidget()->geometry(),
                      QRect(0, form.menuBar()->height(), 649, 487));
        }
        kv3::UserDialogs::install(nullptr);
        QByteArray output;
        EXPECT_TRUE(kv3test::runScaled("2", "ConfigWindowOnScaledScreen.WithAPanel*", output, 48))
            << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    {
        FakePort port;
        FormOnFakePort form(port);
        kv3test::expectShownCentredInsideTheArea(form, factor);
        auto* client = form.findChild<QWidget*>(QStringLiteral("centralwidget"));
        EXPECT_EQ(client->size(), QSize(649, 487));
        auto* scroller = form.findChild<QScrollArea*>();
        ASSERT_NE(scroller, nullptr);
        EXPECT_EQ(scroller->widget(), client);
        EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(form.statusBar()->isVisible());
        // The lowest control of the layout, the progress bar, comes whole into view.
        auto* lowest = form.findChild<QWidget*>(QStringLiteral("ProgressBar1"));
        scroller->ensureWidgetVisible(lowest, 0, 0);
        const QRect place(lowest->mapTo(scroller->viewport(), QPoint(0, 0)), lowest->size());
        EXPECT_TRUE(scroller->viewport()->rect().contains(place));
    }
    kv3::UserDialogs::install(nullptr);
}
