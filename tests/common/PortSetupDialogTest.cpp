#include "PortSetupDialog.h"
#include "Language.h"
#include "SimulatedPorts.h"
#include "VisibleTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace kv3;

TEST(PortSetupDialog, IsPresetToTheSettingsAndReturnsThemUnchanged) {
    PortSettings typed;
    typed.portName = QStringLiteral("/dev/pts/77");
    PortSettings other = typed;
    other.portName = QStringLiteral("ttyUSB3");
    other.baudRate = 9600;
    other.dataBits = QSerialPort::Data7;
    other.parity = QSerialPort::EvenParity;
    other.stopBits = QSerialPort::TwoStop;
    other.flowControl = QSerialPort::HardwareControl;
    for (const PortSettings& s : {typed, other}) {
        SCOPED_TRACE(s.portName.toStdString());
        PortSetupDialog dialog(s);
        EXPECT_EQ(dialog.settings(), s);
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("port"))->currentText(), s.portName);
    }
}

TEST(PortSetupDialog, ListsASimulatedBoardAndTakesItsDevicePath) {
    QTemporaryFile device; // stands in for the simulator's pseudo-terminal
    ASSERT_TRUE(device.open());
    QString error; // announced as the simulator does
    const QString announcement = SimulatedPorts::announce(
        device.fileName(), QStringLiteral("Kestrivane V3 (simulated)"), error);
    ASSERT_FALSE(announcement.isEmpty()) << error.toStdString();
    PortSettings s;
    s.portName = QStringLiteral("/dev/pts/77");
    PortSetupDialog dialog(s);
    SimulatedPorts::withdraw(announcement);

    auto* port = dialog.findChild<QComboBox*>(QStringLiteral("port"));
    const int entry = port->findData(device.fileName());
    ASSERT_GE(entry, 0);
    EXPECT_TRUE(port->itemText(entry).contains(QStringLiteral("Kestrivane V3 (simulated)")));
    port->setCurrentIndex(entry);
    emit port->activated(entry);
    EXPECT_EQ(dialog.settings().portName, device.fileName()) << "the path, not the description";
    EXPECT_EQ(dialog.settings().baudRate, 115200);
}

// A path typed key by key stays as typed, even when a listed port's name begins with it; an
// entry picked from the list without the line being set (keyboard) opens its port, not the line
// with the description.
TEST(PortSetupDialog, KeepsATypedPathAsTypedAndOpensAPickedEntryByItsName) {
    QTemporaryFile device; // "/tmp/…XXXXXX", listed with a description
    ASSERT_TRUE(device.open());
    QString error;
    const QString announcement = SimulatedPorts::announce(
        device.fileName(), QStringLiteral("Kestrivane V3 (simulated)"), error);
    ASSERT_FALSE(announcement.isEmpty()) << error.toStdString();
    PortSettings s;
    s.portName = QStringLiteral("/dev/pts/77");
    PortSetupDialog dialog(s);
    SimulatedPorts::withdraw(announcement);
    dialog.show();
    auto* port = dialog.findChild<QComboBox*>(QStringLiteral("port"));
    const int entry = port->findData(device.fileName());
    ASSERT_GE(entry, 0);

    const QString typed = device.fileName().chopped(2); // a prefix of the listed name
    port->lineEdit()->clear();
    QTest::keyClicks(port->lineEdit(), typed);
    EXPECT_EQ(port->currentText(), typed);
    EXPECT_EQ(dialog.settings().portName, typed);

    port->setCurrentIndex(entry);
    ASSERT_TRUE(port->currentText().contains(QStringLiteral("Kestrivane")));
    EXPECT_EQ(dialog.settings().portName, device.fileName());
}

// The dialog speaks the window's language: its rows and the words of its lists (not the ports'
// names, which are the system's) in Russian or in English, with the settings the same.
TEST(PortSetupDialog, SpeaksTheLanguageOfTheWindow) {
    PortSettings s;
    s.portName = QStringLiteral("/dev/pts/77");
    s.parity = QSerialPort::OddParity;
    s.stopBits = QSerialPort::OneAndHalfStop;
    const QStringList except{QStringLiteral("port")};
    struct Shown {
        const char* language;
        const char* parityRow;
        const char* parity;
        const char* stopBits;
    };
    for (const Shown& shown :
         {Shown{"en", "Parity", "Odd", "1.5"}, Shown{"ru", "Чётность", "Нечётная", "1,5"}}) {
        SCOPED_TRACE(shown.language);
        ASSERT_TRUE(useLanguage(QString::fromLatin1(shown.language)));
        PortSetupDialog dialog(s);
        const QStringList texts = kv3::test::visibleTexts(dialog, except);
        if (std::strcmp(shown.language, "en") == 0) {
            for (const QString& text : texts)
                EXPECT_FALSE(kv3::test::hasCyrillic(text)) << text.toStdString();
        } else {
            EXPECT_EQ(kv3::test::foreignLatinWords(texts).join(' ').toStdString(), "");
        }
        const auto* form = dialog.findChild<QFormLayout*>();
        ASSERT_NE(form, nullptr);
        const auto* parity = dialog.findChild<QComboBox*>(QStringLiteral("parity"));
        EXPECT_EQ(
            qobject_cast<QLabel*>(form->labelForField(const_cast<QComboBox*>(parity)))->text(),
            QString::fromUtf8(shown.parityRow));
        EXPECT_EQ(parity->currentText(), QString::fromUtf8(shown.parity));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("stopBits"))->currentText(),
                  QString::fromUtf8(shown.stopBits));
        EXPECT_EQ(dialog.settings(), s);
    }
}

namespace {

// Answers for the ports it is given, as a board search would: a version where a board is, a
// reason where the port would not open, silence elsewhere.
class AnsweringProber : public PortProber {
public:
    std::map<QString, ProbeResult> answers;
    QStringList asked;
    void probe(const QStringList& ports, const PortSettings&) override {
        asked = ports;
        for (const QString& port : ports) {
            ProbeResult r = answers.count(port) ? answers.at(port) : ProbeResult{};
            r.port = port;
            emit portProbed(r);
        }
        emit finished();
    }
};

} // namespace

// "Найти плату" tells where the eye is: the first port a board answered on is selected, and the
// line under the button says so, then what each port answered, in the list's order; with no
// board anywhere it says that, and the port typed before stays (the machine's own ports,
// listed first, answer nothing: a search once put the first one's entry in the line).
TEST(PortSetupDialog, AFoundBoardIsSelectedAndALineTellsWhatEachPortAnswered) {
    QTemporaryFile device; // listed as a simulated board is
    ASSERT_TRUE(device.open());
    QString error;
    const QString announced =
        SimulatedPorts::announce(device.fileName(), QStringLiteral("kv3sim"), error);
    ASSERT_FALSE(announced.isEmpty()) << error.toStdString();
    const QString listed = device.fileName();
    const QString typed = QStringLiteral("/dev/pts/77");
    using Outcome = ProbeResult::Outcome;
    struct Case {
        const char* what;
        Outcome outcome; // of the listed port; the machine's own ports stay silent
        const char* text;
        const char* answer;  // as the line tells it
        const char* summary; // %1: the port
    } cases[] = {
        {"a board answers", Outcome::Answered, "V1.0", "V1.0",
         "На %1 отвечает плата: V1.0. Порт выбран."},
        {"nothing answers", Outcome::NoAnswer, "", "нет ответа",
         "Плата не найдена ни на одном порту."},
        {"the port will not open", Outcome::Unopenable, "Нет прав на порт\nsudo usermod …",
         "не открывается: Нет прав на порт", "Плата не найдена ни на одном порту."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweringProber prober;
        prober.answers[listed] = {listed, c.outcome, QString::fromUtf8(c.text), 10};
        PortSettings s;
        s.portName = typed;
        PortSetupDialog dialog(s, nullptr, &prober);
        dialog.show();
        auto* line = dialog.findChild<QLabel*>(QStringLiteral("probeReport"));
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->isVisible()) << "nothing to tell before a search";

        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("findBoard")),
                          Qt::LeftButton);
        ASSERT_TRUE(prober.asked.contains(listed)) << prober.asked.join(' ').toStdString();
        QStringList answers;
        for (const QString& port : prober.asked)
            answers << port + QStringLiteral(" — ") +
                           (port == listed ? QString::fromUtf8(c.answer)
                                           : QStringLiteral("нет ответа"));
        EXPECT_TRUE(line->isVisible());
        QString summary = QString::fromUtf8(c.summary);
        if (summary.contains(QStringLiteral("%1")))
            summary = summary.arg(listed);
        EXPECT_EQ(line->text(), summary + QStringLiteral("\nОтветы: ") +
                                    answers.join(QStringLiteral("; ")) + QLatin1Char('.'));
        EXPECT_EQ(dialog.settings().portName, c.outcome == Outcome::Answered ? listed : typed);
    }
    SimulatedPorts::withdraw(announced);
}
