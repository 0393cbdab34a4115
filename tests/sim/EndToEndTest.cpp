// The configurator's real window and serial port against the simulated board on a
// pseudo-terminal. Every check that matters is made on the board's side, byte for byte: the
// simulator's transcript, its flash file and the uploads it stored.
#include "BoardProbe.h"
#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "ConfigWindow.h"
#include "DevconfigSession.h"
#include "PortSetupDialog.h"
#include "RadioGroup.h"
#include "SimulatedPorts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QString kIdleText = QStringLiteral("символ не в тему");
const QString kConfigUpdated = QStringLiteral("Конфигурация успешно обновлена!");
const QString kFirmwareUpdated = QStringLiteral("Прошивка успешно обновлена!");
const QString kPicturesUpdated = QStringLiteral("Изображения успешно обновлены!");
const QString kNoBoard = QStringLiteral("Kestrivane V3 не подключен к этому порту!");

QByteArray hexBytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

const QByteArray& kFactory = kFactoryRecord;
const QByteArray& kCustom = kCustomRecord;

QByteArray boardSent(const QJsonObject& transfer) {
    return QByteArray::fromHex(transfer["board_sent"].toString().toLatin1());
}

} // namespace

TEST(EndToEnd, IdentifyReadsAndDecodesTheRecord) {
    struct Case {
        QStringList args;
        QByteArray record;
        const char* version;
    } cases[] = {
        {{}, kFactory, "V1.0"},
        {{"--version", "0x1e", "--record", hexArg(kCustom)}, kCustom, "V3.0"},
        {{"--version", "255", "--split-identify", "--split-ms", "400", "--record", hexArg(kCustom)},
         kCustom,
         "V_CL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        DevconfigSession s(c.args);
        ASSERT_TRUE(s.waitForRecord());
        EXPECT_EQ(s.child<QLabel>("ProgVersion")->text(), c.version);
        EXPECT_EQ(s.dialogs().portSetups, 1);
        EXPECT_TRUE(s.dialogs().messages.isEmpty()) << s.dialogs().messages.join('|').toStdString();
        EXPECT_TRUE(s.dialogs().errors.isEmpty()) << s.dialogs().errors.join('|').toStdString();

        // The window shows what the board sent ...
        const kv3::ConfigRecord& r = s.form().connection().lastRecord();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.data()), 41).toHex(),
                  c.record.toHex());
        EXPECT_EQ(s.child<kv3::RadioGroup>("MCLK1")->itemIndex(), c.record[1]);
        EXPECT_EQ(s.child<kv3::RadioGroup>("I2S_OUT")->itemIndex(), c.record[2]);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(s.child<QComboBox>(QStringLiteral("Inp%1").arg(k))->currentIndex(),
                      c.record[30 + k]);
        EXPECT_EQ(s.child<QCheckBox>("MCLKO_INVERT")->isChecked(), c.record[39] != 0);
        EXPECT_EQ(s.child<QProgressBar>("ProgressBar1")->value(), 0);
        EXPECT_TRUE(s.child<QPushButton>("Button5")->isEnabled());
        EXPECT_FALSE(s.child<QAction>("setupCOMport")->isEnabled());
        // The port chosen is the next run's default while it is there.
        EXPECT_EQ(devconfig::ConfigWindow().port().settings().portName, s.sim().devicePath());

        // ... and the board saw 01 04, 01 01 00 29 and 41 correct echoes, then 01 09 on close.
        const QJsonObject t = s.closeAndCollect();
        EXPECT_EQ(kinds(t), (QStringList{"identify", "read-config", "disconnect"}));
        const QJsonArray transfers = t["transfers"].toArray();
        EXPECT_EQ(transfers[0]["frame"].toString(), "01 04");
        EXPECT_EQ(transfers[1]["frame"].toString(), "01 01 00 29");
        EXPECT_EQ(transfers[1]["status"].toString(), "done");
        EXPECT_EQ(boardSent(transfers[1].toObject()), c.record);
        EXPECT_EQ(answers(transfers[1].toObject()), c.record); // the echoes
        EXPECT_EQ(transfers[1]["echo_errors"].toInt(), 0);
        EXPECT_EQ(transfers[2]["frame"].toString(), "01 09");
        EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
    }
}

TEST(EndToEnd, UpdateConfigWritesTheWindowsRecordToTheFlash) {
    QByteArray edited = kFactory;
    edited[1] = 4;                                       // MCLK1: "1024Fs"
    edited[20] = 1;                                      // mux0_1 ticked
    edited.replace(30, 8, hexBytes("0301020004050607")); // Inp0 := S/PDIF - 3, swapped with Inp3
    edited[39] = 1;                                      // MCLKO invert
    struct Case {
        const char* name;
        QByteArray record;
        bool edit;
        QByteArray written;
        QStringList messagesBefore;
    } cases[] = {
        {"unchanged", kCustom, false, kCustom, {}},
        {"edited", kFactory, true, edited, {}},
        // No valid record on the board: the window shows the factory defaults (the default
        // files are missing here) and writes exactly their bytes.
        {"factory defaults",
         QByteArray(41, char(0xff)),
         false,
         kFactory,
         {"Не удаётся открыть файл default.kv3!", "Не удаётся открыть файл default.pct!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevconfigSession s({"--record", hexArg(c.record)});
        ASSERT_TRUE(s.waitForRecord());
        // The window shows the link's messages once the link's step has returned, which may be
        // after the log line that waitForRecord() sees.
        if (!c.messagesBefore.isEmpty()) {
            ASSERT_TRUE(s.waitForMessage(c.messagesBefore.last()));
        }
        EXPECT_EQ(s.dialogs().messages, c.messagesBefore);
        if (c.edit) {
            s.child<kv3::RadioGroup>("MCLK1")->button(4)->click();
            s.child<QCheckBox>("mux0_1")->click();
            auto* inp0 = s.child<QComboBox>("Inp0");
            inp0->setCurrentIndex(3);
            emit inp0->activated(3);
            s.child<QCheckBox>("MCLKO_INVERT")->click();
        }
        s.dialogs().messages.clear();
        QTest::mouseClick(s.child<QPushButton>("Button5"), Qt::LeftButton);
        ASSERT_TRUE(s.waitForMessage(kConfigUpdated));
        EXPECT_EQ(s.dialogs().messages, QStringList{kConfigUpdated});
        EXPECT_TRUE(s.child<QPushButton>("Button5")->isEnabled());
        EXPECT_EQ(s.sim().flash().toHex(' '), c.written.toHex(' '));

        const QJsonObject t = s.closeAndCollect();
        const auto writes = transfersOf(t, "write-config");
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(writes[0]["frame"].toString(), "01 02 00 29");
        EXPECT_EQ(writes[0]["exchanges"].toArray().size(), 41);
        EXPECT_EQ(answers(writes[0]).toHex(' '), c.written.toHex(' '));
        EXPECT_EQ(writes[0]["status"].toString(), "done");
        EXPECT_EQ(kinds(t).constLast(), "disconnect");
    }
}

TEST(EndToEnd, UploadsReachTheBoardWhole) {
    struct Case {
        const char* name;
        bool firmware;
        qint64 size;
        QStringList args;
        const char* frame;
        const char* versionAfter;
        // Firmware: the size the question before it names, and the status line after it.
        const char* sizeAsked = nullptr;
        const char* line = nullptr;
    } cases[] = {
        {"firmware",
         true,
         10000,
         {},
         "01 03 00 00 27 10",
         "V1.1",
         "10 КБ",
         "Новая прошивка: V1.1 (была V1.0); конфигурация платы осталась прежней"},
        {"firmware to a board that restarts for 2.5 s",
         true,
         1000,
         {"--restart-after-firmware", "2500"},
         "01 03 00 00 03 e8",
         "V1.1",
         "1,0 КБ",
         "Новая прошивка: V1.1 (была V1.0); конфигурация платы осталась прежней"},
        {"empty firmware",
         true,
         0,
         {"--new-version", "0x1e"},
         "01 03 00 00 00 00",
         "V3.0",
         "0 байт",
         "Новая прошивка: V3.0 (была V1.0); конфигурация платы осталась прежней"},
        // The upload went well, but the board still runs what it ran: the owner is told.
        {"firmware the board did not take",
         true,
         1000,
         {"--new-version", "10"},
         "01 03 00 00 03 e8",
         "V1.0",
         "1,0 КБ",
         "Новая прошивка: V1.0 (была V1.0); конфигурация платы осталась прежней"},
        {"pictures", false, 23234, {}, "01 08 5a c2", "V1.0"},
        {"pictures, extra requests",
         false,
         100,
         {"--extra-requests", "2", "--extra-wait", "100"},
         "01 08 00 64",
         "V1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevconfigSession s(c.args);
        ASSERT_TRUE(s.waitForRecord());
        const QString file = s.makeFile(c.firmware ? "new.kv3" : "new.pct", c.size, 42);
        s.dialogs().fileAnswers << file;
        s.child<QAction>(c.firmware ? "FileOpen1" : "FileOpen2")->trigger();
        auto* button = s.child<QPushButton>(c.firmware ? "Button6" : "Button1");
        ASSERT_TRUE(button->isEnabled());
        // The file open is named at the right of the status line; its tooltip has the whole
        // path and the size.
        const auto* loaded = s.child<QLabel>("loadedFiles");
        EXPECT_EQ(loaded->text(), c.firmware ? QStringLiteral("Прошивка: new.kv3")
                                             : QStringLiteral("Изображения: new.pct"));
        EXPECT_TRUE(loaded->isVisible());
        EXPECT_TRUE(loaded->toolTip().contains(QDir::toNativeSeparators(file)))
            << loaded->toolTip().toStdString();
        s.dialogs().choices = {0}; // "Записать" at the question before new firmware
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(s.waitForMessage(c.firmware ? kFirmwareUpdated : kPicturesUpdated, 30000));
        // After new firmware the record is read once more, to compare it with the copy. (The
        // snapshot waits for the simulator with the event loop running: the link's state is
        // looked at after it.)
        ASSERT_TRUE(s.waitFor([&] {
            return kinds(s.sim().snapshot()).count("read-config") == (c.firmware ? 2 : 1) &&
                   s.form().connection().activity() == kv3::Activity::Idle;
        }));
        EXPECT_EQ(s.child<QLabel>("ProgVersion")->text(), c.versionAfter);
        EXPECT_FALSE(button->isEnabled()); // the file was closed with its upload
        EXPECT_FALSE(s.child<QLabel>("loadedFiles")->isVisible()) << "no file open now";
        if (c.firmware)
            s.waitFor([&] {
                return s.form().statusBar()->currentMessage().startsWith(
                    QStringLiteral("Новая прошивка"));
            });
        const QString lineAfter = s.form().statusBar()->currentMessage();
        if (c.args.contains("--new-version") && c.versionAfter == QLatin1String("V1.0")) {
            ASSERT_EQ(s.dialogs().errors.size(), 1);
            EXPECT_TRUE(s.dialogs().errors[0].startsWith(
                QStringLiteral("После прошивки плата сообщает версию V1.0, до прошивки была V1.0")))
                << s.dialogs().errors[0].toStdString();
        } else {
            EXPECT_TRUE(s.dialogs().errors.isEmpty());
        }

        const QString stored = c.firmware ? "firmware.kv3" : "pictures.pct";
        EXPECT_TRUE(QFile::exists(s.sim().storedFile(stored)));
        EXPECT_TRUE(s.sim().stored(stored) == randomBytes(c.size, 42));
        const QJsonObject t = s.closeAndCollect();
        const auto uploads = transfersOf(t, c.firmware ? "firmware" : "pictures");
        ASSERT_EQ(uploads.size(), 1);
        EXPECT_EQ(uploads[0]["frame"].toString(), c.frame);
        const QJsonArray exchanges = uploads[0]["exchanges"].toArray();
        EXPECT_EQ(exchanges.size(), (c.size + 31) / 32);
        if (c.size % 32) {
            EXPECT_EQ(exchanges.last()["answer"].toString().size(), (c.size % 32) * 3 - 1);
        }
        EXPECT_TRUE(answers(uploads[0]) == randomBytes(c.size, 42));
        EXPECT_EQ(uploads[0]["after_last"].toString(), ""); // extra requests got nothing
        // The firmware is followed by a new identification, asked once more when the line has
        // settled, and the record is read again to compare it with the copy kept before.
        const bool restarts = c.args.contains("--restart-after-firmware");
        const QStringList expected =
            !c.firmware ? QStringList{"identify", "read-config", "pictures", "disconnect"}
            : restarts  ? QStringList{"identify", "read-config", "firmware",    "restart",
                                     "identify", "identify",    "read-config", "disconnect"}
                        : QStringList{"identify", "read-config", "firmware",  "identify",
                                     "identify", "read-config", "disconnect"};
        // One question before new firmware, none after it (the record was kept): the line
        // below the window tells the new version and what became of the record.
        const QStringList asked =
            c.firmware ? QStringList{QStringLiteral("Записать прошивку new.kv3 (%1) в плату V1.0?\n"
                                                    "Перед этим копия конфигурации платы будет "
                                                    "сохранена на компьютере. | Записать/Отмена")
                                         .arg(QString::fromUtf8(c.sizeAsked))}
                       : QStringList();
        EXPECT_EQ(s.dialogs().questions, asked);
        EXPECT_EQ(s.dialogs().defaultButtons, c.firmware ? QList<int>{1} : QList<int>())
            << "\"Отмена\" answers Enter";
        EXPECT_EQ(lineAfter, c.firmware ? QString::fromUtf8(c.line) : QString());
        EXPECT_EQ(kinds(t), expected);
    }
}

// On a line as slow as a real cable, the line below the window tells the rate and the time
// left while a picture file goes up, a few times a second and steadily, and is cleared after.
TEST(EndToEnd, TheStatusLineTellsRateAndTimeLeftOfAnUpload) {
    DevconfigSession s({"--baud", "115200"});
    ASSERT_TRUE(s.waitForRecord());
    s.dialogs().fileAnswers << s.makeFile("slow.pct", 23234, 7);
    s.child<QAction>("FileOpen2")->trigger();
    auto* line = s.child<QStatusBar>("transferLine");
    ASSERT_NE(line, nullptr);

    QStringList shown;
    QElapsedTimer clock;
    QObject::connect(line, &QStatusBar::messageChanged, line, [&](const QString& text) {
        if (!text.isEmpty() && (shown.isEmpty() || shown.last() != text))
            shown << text;
    });
    clock.start();
    QTest::mouseClick(s.child<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(s.waitForMessage(kPicturesUpdated, 30000));
    const double seconds = double(clock.elapsed()) / 1000;

    // 23234 bytes at 115200 baud take two seconds at the least.
    ASSERT_GE(shown.size(), 2) << shown.join(" | ").toStdString();
    const QRegularExpression form(
        QStringLiteral("^(\\d+(,\\d)? КБ/с|\\d+ Б/с), осталось (\\d+) с$"));
    std::vector<int> left;
    for (const QString& text : shown) {
        const auto match = form.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        left.push_back(match.captured(3).toInt());
    }
    EXPECT_LE(double(shown.size()), seconds * 4 + 1) << "at most four updates a second";
    // Steady: the time left does not jump up from one update to the next (a busy machine may
    // hold a sample back and add a second or two), and the first estimate is not far from what
    // the whole upload took.
    for (std::size_t i = 1; i < left.size(); ++i)
        EXPECT_LE(left[i], left[i - 1] + 2) << shown.join(" | ").toStdString();
    EXPECT_LE(left.front(), int(seconds * 2) + 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(line->currentMessage().isEmpty()) << "cleared when the upload ended";
    EXPECT_TRUE(s.sim().stored("pictures.pct") == randomBytes(23234, 7));
}

// The language is switched from the menu while a picture file goes up: the status line turns
// to English at once, keeps its estimate, and the upload goes on to its end untouched.
TEST(EndToEnd, TheStatusLineFollowsALanguageSwitchDuringAnUpload) {
    DevconfigSession s({"--baud", "115200"});
    ASSERT_TRUE(s.waitForRecord());
    s.dialogs().fileAnswers << s.makeFile("slow.pct", 23234, 9);
    s.child<QAction>("FileOpen2")->trigger();
    auto* line = s.child<QStatusBar>("transferLine");
    auto* english = s.child<QAction>("language_en");
    auto* russian = s.child<QAction>("language_ru");
    ASSERT_TRUE(line && english && russian);
    const QRegularExpression inRussian(QStringLiteral("^\\d+(,\\d)? К?Б/с, осталось \\d+ с$"));
    const QRegularExpression inEnglish(QStringLiteral("^\\d+(\\.\\d)? K?B/s, \\d+ s left$"));

    QTest::mouseClick(s.child<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(s.waitFor([&] { return !line->currentMessage().isEmpty(); }, 10000));
    EXPECT_TRUE(inRussian.match(line->currentMessage()).hasMatch())
        << line->currentMessage().toStdString();
    QStringList later;
    QObject::connect(line, &QStatusBar::messageChanged, line, [&](const QString& text) {
        if (!text.isEmpty())
            later << text;
    });
    // Qt passes the new language on to the windows through their event queue: once that is
    // delivered, and before the next estimate, the line is in English.
    english->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(inEnglish.match(line->currentMessage()).hasMatch())
        << line->currentMessage().toStdString();
    later.clear();
    const bool done = s.waitForMessage(QStringLiteral("Pictures updated!"), 30000);
    russian->trigger();
    ASSERT_TRUE(done) << s.dialogs().messages.join(" | ").toStdString();
    EXPECT_FALSE(later.isEmpty()) << "the estimate went on after the switch";
    for (const QString& text : later)
        EXPECT_TRUE(inEnglish.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(s.sim().stored("pictures.pct") == randomBytes(23234, 9));
}

TEST(EndToEnd, NoBoardAnsweringEndsInTheMessageAndAClosedPort) {
    const QStringList cases[] = {{"--no-identify"}, {"--identify-byte", "0x92"}};
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        DevconfigSession s(args);
        ASSERT_TRUE(s.waitForMessage(kNoBoard, 20000));
        EXPECT_EQ(s.dialogs().messages, QStringList{kNoBoard});
        ASSERT_TRUE(s.waitFor([&] { return !s.form().port().connected(); }));
        EXPECT_FALSE(s.form().connection().identified());
        EXPECT_FALSE(s.child<QPushButton>("Button5")->isEnabled());
        EXPECT_EQ(s.child<QLabel>("ProgVersion")->text(), "");

        // "настроить.." tries again: the same port is opened and 01 04 goes out once more.
        auto* setup = s.child<QAction>("setupCOMport");
        ASSERT_TRUE(setup->isEnabled());
        setup->trigger();
        ASSERT_TRUE(s.waitFor([&] { return s.dialogs().messages.size() == 2; }, 20000));
        EXPECT_EQ(s.dialogs().portSetups, 2);

        // Closing without an identified board sends nothing.
        const QJsonObject t = s.closeAndCollect();
        EXPECT_EQ(kinds(t), (QStringList{"identify", "identify"}));
        EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
    }
}

TEST(EndToEndFaults, RecordWriteAgainstAMisbehavingBoard) {
    struct Case {
        QStringList args;
        bool done; // the board reports the write
    } cases[] = {
        {{"--idle-junk"}, true},
        {{"--extra-requests", "3", "--extra-wait", "100"}, true},
        {{"--no-done"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        DevconfigSession s(QStringList{"--record", hexArg(kCustom)} + c.args);
        ASSERT_TRUE(s.waitForRecord());
        s.form().connection().setStallTimeout(3000);
        if (c.args.contains("--idle-junk")) {
            // The junk arrives while the window is idle: noted in the log, read and dropped.
            ASSERT_TRUE(s.waitFor([&] {
                return s.child<QPlainTextEdit>("Memo1")->toPlainText().endsWith(kIdleText);
            }));
        }
        QTest::mouseClick(s.child<QPushButton>("Button5"), Qt::LeftButton);
        if (c.done) {
            ASSERT_TRUE(s.waitForMessage(kConfigUpdated));
            EXPECT_TRUE(s.child<QPushButton>("Button5")->isEnabled());
        } else {
            // The board stores the record but never reports it: the write stays open, its
            // buttons held, until the stall time-out ends it with an error; the port stays
            // open and the controls come back.
            // The board took the last byte, so the window has handled every request: a wrong
            // message would be queued by now (and one shown later is caught below).
            ASSERT_TRUE(s.waitFor([&] { return s.sim().log().contains("written to the flash"); }));
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(s.dialogs().messages.isEmpty());
            EXPECT_EQ(s.form().connection().activity(), kv3::Activity::WritingRecord);
            EXPECT_FALSE(s.child<QPushButton>("Button5")->isEnabled());
            ASSERT_TRUE(s.waitFor([&] { return !s.dialogs().errors.isEmpty(); }, 20000));
            EXPECT_EQ(
                s.dialogs().errors,
                QStringList{QStringLiteral("Kestrivane V3 перестал отвечать во время передачи.")});
            EXPECT_TRUE(s.child<QPushButton>("Button5")->isEnabled());
            EXPECT_EQ(s.child<QProgressBar>("ProgressBar1")->value(), 0);
            EXPECT_TRUE(s.form().port().connected());
        }
        EXPECT_EQ(s.dialogs().messages.count(kConfigUpdated), c.done ? 1 : 0);
        EXPECT_EQ(s.dialogs().errors.isEmpty(), c.done);
        EXPECT_EQ(s.sim().flash().toHex(' '), kCustom.toHex(' '));

        const QJsonObject t = s.closeAndCollect();
        const auto writes = transfersOf(t, "write-config");
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(answers(writes[0]).toHex(' '), kCustom.toHex(' '));
        EXPECT_EQ(writes[0]["after_last"].toString(), "");
        EXPECT_EQ(kinds(t).constLast(), "disconnect");
        EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
    }
}

TEST(EndToEndFaults, DeviceGoneDuringAnUploadIsReportedAndTheUserCanSetUpAgain) {
    DevconfigSession s({"--hangup-after", "5"});
    ASSERT_TRUE(s.waitForRecord());
    s.dialogs().fileAnswers << s.makeFile("new.pct", 23234, 9);
    s.child<QAction>("FileOpen2")->trigger();
    QTest::mouseClick(s.child<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(s.waitFor([&] { return !s.dialogs().errors.isEmpty(); }));
    EXPECT_EQ(s.dialogs().errors.size(), 1);
    EXPECT_TRUE(s.dialogs().errors[0].contains(s.sim().devicePath()))
        << s.dialogs().errors[0].toStdString();
    EXPECT_FALSE(s.dialogs().messages.contains(kPicturesUpdated));
    EXPECT_FALSE(s.form().port().connected());
    EXPECT_EQ(s.form().connection().activity(), kv3::Activity::Idle);
    EXPECT_EQ(s.child<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_FALSE(s.child<QPushButton>("Button1")->isEnabled());
    EXPECT_TRUE(s.child<QAction>("setupCOMport")->isEnabled());

    ASSERT_TRUE(s.sim().waitForExit(10s));
    const auto uploads = transfersOf(s.sim().transcript(), "pictures");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0]["status"].toString(), "hangup");
    EXPECT_EQ(uploads[0]["exchanges"].toArray().size(), 5);

    // The board comes back on another device: "настроить.." connects to it and reads it.
    SimProcess again;
    s.dialogs().device = again.devicePath();
    s.child<QAction>("setupCOMport")->trigger();
    ASSERT_TRUE(s.waitFor([&] {
        return again.log().contains("echoes correct") &&
               s.form().connection().activity() == kv3::Activity::Idle;
    }));
    EXPECT_TRUE(s.form().port().connected());
    EXPECT_TRUE(s.child<QPushButton>("Button5")->isEnabled());
    s.form().close();
    const QJsonObject t = again.stop();
    EXPECT_EQ(kinds(t), (QStringList{"identify", "read-config", "disconnect"}));
    EXPECT_EQ(s.dialogs().errors.size(), 1);
}

TEST(EndToEndFaults, AReplyThatComesWhileTheNoBoardMessageIsOpenIsTaken) {
    // 93 comes at once, the version byte 3 s later: the time-out (1 s) fires first, even on a
    // busy machine, and while its message is open the reply completes. The board is
    // identified, keeps its port, and the message, no longer true, closes.
    DevconfigSession s({"--split-identify", "--split-ms", "3000"});
    s.dialogs().messageOpenMs = 20000;
    ASSERT_TRUE(s.waitForRecord(30000));
    EXPECT_EQ(s.dialogs().messages, QStringList{kNoBoard});
    EXPECT_EQ(s.dialogs().closedByProgram, 1);
    EXPECT_EQ(s.child<QLabel>("ProgVersion")->text(), "V1.0");
    EXPECT_TRUE(s.form().port().connected());
    EXPECT_TRUE(s.child<QPushButton>("Button5")->isEnabled());
    EXPECT_FALSE(s.child<QAction>("setupCOMport")->isEnabled());
    const QJsonObject t = s.closeAndCollect();
    EXPECT_EQ(kinds(t), (QStringList{"identify", "read-config", "disconnect"}));
    EXPECT_EQ(transfersOf(t, "read-config")[0]["echo_errors"].toInt(), 0);
}

// "Найти плату": every listed port is asked at once; two simulated boards answer with their
// versions, a port where nothing answers says so, and the first board is selected.
TEST(EndToEnd, FindingTheBoardAsksEveryListedPortAndSelectsTheFirstThatAnswered) {
    SimProcess first({"--version", "31"});  // a byte without a version text: its number
    SimProcess second({"--version", "12"}); // "V1.2"
    // Boards that never answer: each waits out the probe's whole time, so asking them one
    // after the other would take three times as long as asking them together.
    std::vector<std::unique_ptr<SimProcess>> silent;
    for (int i = 0; i < 3; ++i)
        silent.push_back(std::make_unique<SimProcess>(QStringList{"--no-identify"}));
    constexpr int kProbeMs = 2000;

    kv3::BoardProbe probe;
    probe.setTimeout(kProbeMs);
    kv3::PortSettings line;
    line.portName = QStringLiteral("/dev/null");
    kv3::PortSetupDialog dialog(line, nullptr, &probe);
    auto* port = dialog.findChild<QComboBox*>(QStringLiteral("port"));
    auto* find = dialog.findChild<QPushButton*>(QStringLiteral("findBoard"));
    ASSERT_TRUE(port && find);
    EXPECT_EQ(find->text(), QStringLiteral("Найти плату"));
    const auto entry = [&](const QString& device) {
        const int i = port->findData(device);
        return i < 0 ? QString() : port->itemText(i);
    };
    ASSERT_FALSE(entry(first.devicePath()).isEmpty());

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_FALSE(find->isEnabled()) << "one search at a time";
    ASSERT_TRUE(DevconfigSession::waitFor([&] { return find->isEnabled(); }, 20000));
    const qint64 took = clock.elapsed();

    EXPECT_TRUE(
        entry(first.devicePath()).endsWith(QStringLiteral(" — неизвестная версия (байт 31)")))
        << entry(first.devicePath()).toStdString();
    EXPECT_TRUE(entry(second.devicePath()).endsWith(QStringLiteral(" — V1.2")));
    for (const auto& dead : silent)
        EXPECT_TRUE(entry(dead->devicePath()).endsWith(QStringLiteral(" — нет ответа")));
    EXPECT_GE(took, kProbeMs);
    EXPECT_LT(took, 5 * kProbeMs / 2) << "asked at once, not one after the other";
    const QString chosen = dialog.settings().portName;
    EXPECT_TRUE(chosen == first.devicePath() || chosen == second.devicePath())
        << chosen.toStdString();
    EXPECT_EQ(chosen, port->itemData(std::min(port->findData(first.devicePath()),
                                              port->findData(second.devicePath())))
                          .toString())
        << "the first that answered, in the list's order";
    // The line under the button says so, and what each port answered.
    const QString report = dialog.findChild<QLabel*>(QStringLiteral("probeReport"))->text();
    EXPECT_TRUE(report.startsWith(QStringLiteral("На %1 отвечает плата: ").arg(chosen)))
        << report.toStdString();
    EXPECT_TRUE(report.contains(second.devicePath() + QStringLiteral(" — V1.2")));
    EXPECT_TRUE(
        report.contains(first.devicePath() + QStringLiteral(" — неизвестная версия (байт 31)")));
    for (const auto& dead : silent)
        EXPECT_TRUE(report.contains(dead->devicePath() + QStringLiteral(" — нет ответа")));

    // Each board was released again: identified, then told the host let go.
    for (SimProcess* sim : {&first, &second})
        EXPECT_EQ(kinds(sim->stop()), (QStringList{"identify", "disconnect"}));
    for (const auto& dead : silent)
        EXPECT_EQ(kinds(dead->stop()).value(0), "identify") << "each silent board was asked too";
}

// The cable is pulled in the middle of an upload and plugged in again: the window reports the
// loss once, watches the port, and when the same board (its version, its record) is back under
// the same name connects by itself and reads the record anew.
TEST(EndToEndFaults, APulledCableIsReconnectedWhenTheBoardComesBackUnderItsName) {
    QTemporaryDir names;
    const QString adapter = names.filePath("ttyKV3");
    auto s = std::make_unique<DevconfigSession>(
        QStringList{"--hangup-after", "3", "--device-link", adapter});
    s->dialogs().device = adapter; // the user chooses the adapter's name (before it is asked)
    ASSERT_TRUE(s->waitForRecord());
    ASSERT_EQ(s->form().port().settings().portName, adapter);

    s->dialogs().fileAnswers << s->makeFile("p.pct", 23234, 4);
    s->child<QAction>("FileOpen2")->trigger();
    QTest::mouseClick(s->child<QPushButton>("Button1"), Qt::LeftButton);
    // The cable is pulled after the third chunk.
    ASSERT_TRUE(DevconfigSession::waitFor([&] { return !s->dialogs().errors.isEmpty(); }));
    ASSERT_TRUE(s->sim().waitForExit(std::chrono::seconds(20)));
    EXPECT_EQ(s->dialogs().errors.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(adapter));
    // While the port is missing the window watches for it, with the port closed, the board's
    // controls locked and the port setup open to the user, and says nothing more.
    EXPECT_TRUE(s->form().connection().watching());
    EXPECT_FALSE(s->form().port().connected());
    EXPECT_FALSE(s->child<QPushButton>("Button5")->isEnabled());
    EXPECT_FALSE(s->child<QWidget>("GroupBox1")->isEnabled());
    EXPECT_TRUE(s->child<QAction>("setupCOMport")->isEnabled());
    EXPECT_TRUE(s->form().statusBar()->currentMessage().isEmpty());

    // Plugged in again: the board (another process with the same version and record) under the
    // same name.
    SimProcess again({"--device-link", adapter});
    ASSERT_TRUE(DevconfigSession::waitFor(
        [&] {
            return s->child<QPlainTextEdit>("Memo1")->toPlainText().endsWith(
                QStringLiteral("конфигурация прочитана заново "));
        },
        20000));
    EXPECT_EQ(s->child<QLabel>("ProgVersion")->text(), QStringLiteral("V1.0"));
    EXPECT_TRUE(s->child<QPlainTextEdit>("Memo1")->toPlainText().contains(
        QStringLiteral("Kestrivane V3 снова подключен: конфигурация прочитана заново ")));
    EXPECT_TRUE(s->child<QPushButton>("Button5")->isEnabled());
    EXPECT_TRUE(s->child<QPushButton>("Button1")->isEnabled()) << "the picture file stays ready";
    EXPECT_EQ(s->dialogs().errors.size(), 1) << "no box for the reconnection";
    EXPECT_EQ(kinds(again.snapshot()), (QStringList{"identify", "read-config"}));
}

// Changes made in the window survive a pulled cable: when the board is back under its name, the
// window asks before it shows the board's record, and "Да" writes the changes to it.
TEST(EndToEndFaults, UnwrittenChangesSurviveAReplugAndGoToTheReturnedBoard) {
    QTemporaryDir names;
    const QString adapter = names.filePath("ttyKV3");
    auto s = std::make_unique<DevconfigSession>(QStringList{"--device-link", adapter});
    s->dialogs().device = adapter;
    ASSERT_TRUE(s->waitForRecord());
    auto* input = s->child<QComboBox>("Inp0");
    input->setCurrentIndex(3);
    emit input->activated(3);
    const kv3::ConfigRecord edited = s->form().record();
    ASSERT_TRUE(s->form().unwritten());

    s->sim().stop(); // the cable is pulled
    ASSERT_TRUE(DevconfigSession::waitFor([&] { return s->form().connection().watching(); }));
    EXPECT_TRUE(s->form().unwritten());
    EXPECT_EQ(s->form().record(), edited);

    s->dialogs().choices = {0}; // "Да": write them
    SimProcess again({"--device-link", adapter});
    ASSERT_TRUE(s->waitForMessage(kConfigUpdated, 20000));
    EXPECT_EQ(s->dialogs().questions.size(), 1);
    EXPECT_TRUE(s->dialogs().questions.value(0).startsWith(
        QStringLiteral("Изменения в окне ещё не записаны в плату.")));
    EXPECT_FALSE(s->form().unwritten());
    const QByteArray flash = again.flash();
    EXPECT_EQ(flash.toHex(' '),
              QByteArray(reinterpret_cast<const char*>(edited.data()), qsizetype(edited.size()))
                  .toHex(' '));
    EXPECT_EQ(kinds(again.snapshot()), (QStringList{"identify", "read-config", "write-config"}));
}

// A board on the port the window watches is checked against the one that left: the same version
// and record is "back" as before; another version or record is told as another board (or a
// changed one), with what differs, and changes that wait are offered to it only with that said.
// The box that told of the lost port closes once a board is back.
TEST(EndToEndFaults, ABoardBackOnTheWatchedPortIsCheckedAgainstTheOneThatLeft) {
    const QString reconnected =
        QStringLiteral("Kestrivane V3 снова подключен: конфигурация прочитана заново ");
    const QString otherRead =
        QStringLiteral("На порту другая плата Kestrivane V3: конфигурация прочитана ");
    struct Case {
        const char* what;
        QStringList args; // of the board that comes back
        bool edits;       // changes wait in the window when the board is lost
        QString told;     // what differs, as the box begins to say it; empty: the same board
        QByteArray record;
    } cases[] = {
        {"the same board", {}, false, {}, kFactory},
        {"the same board, changes waiting", {}, true, {}, kFactory},
        {"another version",
         {"--version", "11"},
         false,
         QStringLiteral("версия была V1.0, теперь V1.1"),
         kFactory},
        {"another record",
         {"--record", hexArg(kCustom)},
         false,
         QStringLiteral("в конфигурации другие значения: мастерклок, I2S OUT"),
         kCustom},
        {"another record, changes waiting",
         {"--record", hexArg(kCustom)},
         true,
         QStringLiteral("в конфигурации другие значения: мастерклок, I2S OUT"),
         kCustom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir names;
        const QString adapter = names.filePath("ttyKV3");
        auto s = std::make_unique<DevconfigSession>(QStringList{"--device-link", adapter});
        s->dialogs().device = adapter;
        ASSERT_TRUE(s->waitForRecord());
        kv3::ConfigRecord edited{};
        if (c.edits) {
            auto* input = s->child<QComboBox>("Inp0");
            input->setCurrentIndex(3);
            emit input->activated(3);
            edited = s->form().record();
        }
        // The box of the loss stays open until the program closes it; the boxes after it close
        // at once.
        s->dialogs().messageOpenMs = 30000;
        s->dialogs().boxOpened = [&](const QString& text) {
            if (text != s->dialogs().errors.value(0))
                s->dialogs().messageOpenMs = 0;
        };
        s->dialogs().choices = {0}; // "Да": the changes to the board that is there
        s->sim().stop();
        SimProcess again(QStringList{"--device-link", adapter} + c.args);
        ASSERT_TRUE(s->waitFor(
            [&] {
                return s->dialogs().closedByProgram == 1 &&
                       s->form().connection().activity() == kv3::Activity::Idle &&
                       (!c.edits || s->dialogs().messages.contains(kConfigUpdated)) &&
                       s->child<QPlainTextEdit>("Memo1")->toPlainText().contains(
                           c.told.isEmpty() ? reconnected : otherRead);
            },
            30000))
            << s->child<QPlainTextEdit>("Memo1")->toPlainText().toStdString();
        EXPECT_EQ(s->dialogs().errors.size(), 1) << "the loss, told once";
        QCoreApplication::processEvents(); // a box after the return
        const QString saying =
            QStringLiteral("На порту %1 теперь другая плата Kestrivane V3, или плату изменили: %2")
                .arg(adapter, c.told);
        if (c.told.isEmpty()) {
            EXPECT_EQ(s->dialogs().messages, c.edits ? QStringList{kConfigUpdated} : QStringList())
                << "no box for the board's return";
            EXPECT_EQ(s->form().statusBar()->currentMessage(), reconnected.trimmed());
        } else if (!c.edits) {
            ASSERT_EQ(s->dialogs().messages.size(), 1);
            EXPECT_TRUE(s->dialogs().messages[0].startsWith(saying))
                << s->dialogs().messages[0].toStdString();
            EXPECT_TRUE(s->dialogs().messages[0].endsWith(
                QStringLiteral(".\nОкно показывает конфигурацию этой платы.")));
            EXPECT_EQ(s->form().statusBar()->currentMessage(), otherRead.trimmed());
        }
        if (c.edits) {
            // The changes are offered with what the board is said first, and "Да" writes them.
            ASSERT_EQ(s->dialogs().questions.size(), 1);
            EXPECT_EQ(s->dialogs().questions[0].startsWith(saying), !c.told.isEmpty())
                << s->dialogs().questions[0].toStdString();
            ASSERT_TRUE(s->waitForMessage(kConfigUpdated));
            EXPECT_EQ(again.flash().toHex(' '),
                      QByteArray(reinterpret_cast<const char*>(edited.data()), 41).toHex(' '));
        } else {
            EXPECT_TRUE(s->dialogs().questions.isEmpty());
            const kv3::ConfigRecord shown = s->form().record();
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(shown.data()), 41).toHex(),
                      c.record.toHex());
        }
        EXPECT_EQ(s->child<QLabel>("ProgVersion")->text(),
                  c.args.contains("11") ? QStringLiteral("V1.1") : QStringLiteral("V1.0"));
        s->form().close();
    }
}

// With no board answering at the start, a tick of "MCLKI invert" (the one control usable then)
// is no edit: the board connected afterwards through "настроить.." has its record read and shown,
// with no question.
TEST(EndToEnd, ATickBeforeAnyBoardAnsweredLeavesTheBoardsRecordToBeShown) {
    DevconfigSession s({"--no-identify"});
    ASSERT_TRUE(s.waitForMessage(kNoBoard, 20000));
    ASSERT_TRUE(s.waitFor([&] { return !s.form().port().connected(); }));
    auto* invert = s.child<QCheckBox>("MCLKI_INVERT");
    QTest::mouseClick(invert, Qt::LeftButton);
    ASSERT_TRUE(invert->isChecked());

    QByteArray record = kCustom;
    record[40] = 0; // MCLKI invert not ticked on the board
    SimProcess board({"--record", hexArg(record)});
    s.dialogs().device = board.devicePath();
    s.child<QAction>("setupCOMport")->trigger();
    ASSERT_TRUE(s.waitForRecord(20000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.dialogs().questions.isEmpty()) << s.dialogs().questions.join('|').toStdString();
    EXPECT_TRUE(s.dialogs().errors.isEmpty()) << s.dialogs().errors.join('|').toStdString();
    const kv3::ConfigRecord shown = s.form().record();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(shown.data()), 41).toHex(), record.toHex());
    EXPECT_FALSE(invert->isChecked());
    EXPECT_FALSE(s.form().unwritten());
    EXPECT_TRUE(s.form().statusBar()->currentMessage().isEmpty());
    s.form().close();
    EXPECT_TRUE(s.dialogs().questions.isEmpty()) << "nothing to ask on closing";
    EXPECT_EQ(kinds(board.stop()), (QStringList{"identify", "read-config", "disconnect"}));
}

// Before new firmware the window keeps a copy of the board's record, not of what its controls
// show; "Восстановить конфигурацию…" lists the copies, newest first, and loads the chosen one
// into the controls as a loaded file is, and only "Обновить конфиг" sends it to the board. A
// record the window no longer knows (the board has new firmware since it was read) is not
// copied.
TEST(EndToEnd, AFirmwareUploadKeepsACopyOfTheRecordThatTheMenuRestores) {
    QTemporaryDir data;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QDir folder(data.filePath("kv3-tools/backups"));
    DevconfigSession s({"--record", hexArg(kCustom), "--wipe-record-after-firmware"});
    ASSERT_TRUE(s.waitForRecord());
    auto* restore = s.child<QAction>("RestoreConfig");
    ASSERT_TRUE(restore->isEnabled());
    restore->trigger();
    ASSERT_TRUE(s.waitForMessage(QStringLiteral("Резервных копий конфигурации нет.")));
    const auto shown = [&] {
        const kv3::ConfigRecord r = s.form().record();
        return QByteArray(reinterpret_cast<const char*>(r.data()), 41).toHex().toStdString();
    };
    const auto hex = [](const QByteArray& bytes) { return bytes.toHex().toStdString(); };
    const auto copy = [&](const QString& name) {
        const kv3::ConfigFile::Parsed parsed = kv3::ConfigFile::read(folder.filePath(name));
        EXPECT_TRUE(parsed.record) << parsed.error.toStdString();
        return parsed.record
                   ? hex(QByteArray(reinterpret_cast<const char*>(parsed.record->data()), 41))
                   : std::string();
    };

    // An edit not written: "S/PDIF - 6" chosen at position 4, where "S/PDIF - 4" was;
    // position 2, which showed "S/PDIF - 6", takes "S/PDIF - 4".
    auto* input4 = s.child<QComboBox>("Inp3");
    input4->setCurrentIndex(6);
    emit input4->activated(6);
    const QByteArray edited = QByteArray::fromHex(
        "01 03 02 01 | 01 01 01 00 | 06 00 05 01 04 00 03 01 02 00 01 00 |"
        " 01 00 01 00 00 01 00 01 | 01 01 | 07 04 05 06 03 02 01 00 | 00 01 01");
    ASSERT_EQ(shown(), hex(edited));

    const QString firmware = s.makeFile("new.kv3", 300, 9);
    // Asked what to do with the edit before the upload: "Отбросить" shows the board's record
    // (and the firmware goes up). Later uploads: "Записать" at the question for the file.
    s.dialogs().choices = {2};
    const auto upload = [&](int uploadsBefore, const QString& versionAfter) {
        s.dialogs().fileAnswers << firmware;
        s.child<QAction>("FileOpen1")->trigger();
        if (uploadsBefore > 0)
            s.dialogs().choices = {0};
        QTest::mouseClick(s.child<QPushButton>("Button6"), Qt::LeftButton);
        ASSERT_TRUE(s.waitFor(
            [&] { return s.dialogs().messages.count(kFirmwareUpdated) == uploadsBefore + 1; }));
        ASSERT_TRUE(s.waitFor([&] {
            return s.form().connection().activity() == kv3::Activity::Idle &&
                   s.child<QLabel>("ProgVersion")->text() == versionAfter;
        }));
        // The board is asked for its version once more when the line has settled.
        ASSERT_TRUE(s.waitFor([&] {
            return kinds(s.sim().snapshot()).count("identify") == 1 + 2 * (uploadsBefore + 1);
        }));
    };
    upload(0, QStringLiteral("V1.1"));
    ASSERT_FALSE(s.dialogs().questions.isEmpty());
    const QString before = s.dialogs().questions.takeFirst();
    EXPECT_TRUE(before.startsWith(QStringLiteral("Записать прошивку new.kv3 (300 байт) в плату "
                                                 "V1.0?\nПеред этим копия конфигурации платы "
                                                 "будет сохранена на компьютере.\n\nИзменения в "
                                                 "окне ещё не записаны в плату. Что с ними сделать "
                                                 "перед новой прошивкой?")))
        << before.toStdString();
    const QStringList first = folder.entryList(QDir::Files);
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first[0].endsWith("_V1.0.json")) << first[0].toStdString();
    EXPECT_EQ(copy(first[0]), hex(kCustom)) << "the board's record, not the edit";
    // The new firmware erased the record: asked whether to write the copy back, "Нет" shows the
    // board's record as it is now (none: the factory defaults).
    ASSERT_TRUE(s.waitFor([&] { return shown() == hex(kFactory); }));
    ASSERT_EQ(s.dialogs().questions.size(), 1);
    EXPECT_EQ(s.dialogs().questions[0],
              QStringLiteral("После новой прошивки в плате нет действительной конфигурации.\n"
                             "Копия конфигурации платы сохранена в файле %1\n\nЗаписать "
                             "сохранённую копию обратно в плату? | Да/Нет")
                  .arg(folder.filePath(first[0])));
    upload(1, QStringLiteral("V1.2"));
    EXPECT_EQ(folder.entryList(QDir::Files), first) << "the erased record was never read";

    ASSERT_EQ(s.dialogs().questions.size(), 2) << "no copy, nothing to compare";
    EXPECT_EQ(s.dialogs().questions[1],
              QStringLiteral("Записать прошивку new.kv3 (300 байт) в плату V1.1?\nКопии "
                             "конфигурации не будет: действительная конфигурация платы не "
                             "прочитана. | Записать/Отмена"));

    // The edit, loaded from a file and written: the window knows the board's record again, and
    // the next upload keeps a copy of it.
    const QString editedFile = s.workDir() + "/edited.json";
    {
        QFile f(editedFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        kv3::ConfigRecord r{};
        std::copy(edited.begin(), edited.end(), r.begin());
        f.write(kv3::ConfigFile::toBytes(r));
    }
    s.dialogs().fileAnswers << editedFile;
    s.child<QAction>("LoadConfig")->trigger();
    ASSERT_EQ(shown(), hex(edited));
    QTest::mouseClick(s.child<QPushButton>("Button5"), Qt::LeftButton);
    ASSERT_TRUE(s.waitForMessage(kConfigUpdated));
    EXPECT_EQ(hex(s.sim().flash()), hex(edited));
    upload(2, QStringLiteral("V1.3"));
    ASSERT_TRUE(s.waitFor([&] { return s.dialogs().questions.size() == 4; })) << "erased again";
    ASSERT_TRUE(s.waitFor([&] { return shown() == hex(kFactory); }));
    QStringList kept = folder.entryList(QDir::Files);
    kept.removeAll(first[0]);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].endsWith("_V1.2.json")) << kept[0].toStdString();
    EXPECT_EQ(copy(kept[0]), hex(edited));

    // The window shows something else; a cancelled choice changes nothing.
    const QString factory = s.workDir() + "/factory.json";
    {
        QFile f(factory);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        kv3::ConfigRecord r{};
        std::copy(kFactory.begin(), kFactory.end(), r.begin());
        f.write(kv3::ConfigFile::toBytes(r));
    }
    s.dialogs().fileAnswers << factory;
    s.child<QAction>("LoadConfig")->trigger();
    ASSERT_EQ(shown(), hex(kFactory));
    restore->trigger();
    ASSERT_EQ(s.dialogs().lists.size(), 1);
    const QString port = kv3::ConfigBackups::portTag(s.sim().devicePath());
    // The list shows the time to the millisecond; the name starts with the copy's number.
    const auto entry = [&](const QString& name, const char* version) {
        const QString taken = name.section(QLatin1Char('_'), 1, 1);
        return QStringLiteral("%1   %2   %3   %4")
            .arg(taken.left(10), taken.mid(11, 12).replace('-', ':'), QLatin1String(version), port);
    };
    EXPECT_TRUE(s.dialogs().lists[0].endsWith(entry(kept[0], "V1.2") + QLatin1Char('/') +
                                              entry(first[0], "V1.0")))
        << s.dialogs().lists[0].toStdString();
    EXPECT_EQ(shown(), hex(kFactory));

    // The older copy, second in the list.
    s.dialogs().choices = {1};
    restore->trigger();
    EXPECT_EQ(shown(), hex(kCustom));
    // The board still holds no valid record (erased by the last upload, not written since),
    // and the line still tells what the last upload did.
    EXPECT_EQ(s.form().statusBar()->currentMessage(),
              QStringLiteral("В плате нет действительной конфигурации: значения в окне в неё не "
                             "записаны · Новая прошивка: V1.3 (была V1.2); конфигурация стёрта, "
                             "прежняя — в «Файл › Восстановить конфигурацию…»"));
    EXPECT_EQ(s.sim().flash(), QByteArray(41, '\xff')) << "nothing went yet";

    QTest::mouseClick(s.child<QPushButton>("Button5"), Qt::LeftButton);
    ASSERT_TRUE(s.waitFor([&] { return s.dialogs().messages.count(kConfigUpdated) == 2; }));
    EXPECT_EQ(hex(s.sim().flash()), hex(kCustom));
    EXPECT_EQ(s.form().statusBar()->currentMessage(), QString()) << "the record written is told";
    EXPECT_TRUE(s.dialogs().errors.isEmpty()) << s.dialogs().errors.join('\n').toStdString();
    // The records erased by new firmware opened no default files: none of their boxes.
    EXPECT_TRUE(s.dialogs().messages.filter(QStringLiteral("default.")).isEmpty())
        << s.dialogs().messages.join('\n').toStdString();
    EXPECT_EQ(
        kinds(s.closeAndCollect()),
        (QStringList{"identify", "read-config", "firmware", "identify", "identify", "read-config",
                     "firmware", "identify", "identify", "write-config", "firmware", "identify",
                     "identify", "read-config", "write-config", "disconnect"}));
    qputenv("XDG_DATA_HOME", previousData);
}

// New firmware erased the record: "Да" writes the copy back, byte for byte, and the window shows
// it as read back; a board that does not come back after new firmware is told in a box with the
// copy's path, its version cleared, and the port can be set up again.
TEST(EndToEnd, AfterNewFirmwareTheCopyGoesBackOrTheMissingBoardIsTold) {
    QTemporaryDir data;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const auto upload = [](DevconfigSession& s) {
        s.dialogs().fileAnswers << s.makeFile("new.kv3", 300, 9);
        s.child<QAction>("FileOpen1")->trigger();
        s.dialogs().choices.push_front(0); // "Записать" at the question before it
        QTest::mouseClick(s.child<QPushButton>("Button6"), Qt::LeftButton);
    };
    {
        SCOPED_TRACE("Да");
        DevconfigSession s({"--record", hexArg(kCustom), "--wipe-record-after-firmware"});
        ASSERT_TRUE(s.waitForRecord());
        s.dialogs().choices = {0};
        upload(s);
        ASSERT_TRUE(s.waitForMessage(kConfigUpdated, 20000));
        // The copy is read back once written (the snapshot runs the event loop: the link's
        // state is looked at after it).
        ASSERT_TRUE(s.waitFor([&] {
            return kinds(s.sim().snapshot()).count("read-config") == 3 &&
                   s.form().connection().activity() == kv3::Activity::Idle;
        }));
        const kv3::ConfigRecord shown = s.form().record();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(shown.data()), 41).toHex(),
                  kCustom.toHex());
        EXPECT_EQ(s.dialogs().questions.size(), 2);
        EXPECT_EQ(s.sim().flash().toHex(), kCustom.toHex());
        // Nothing unwritten: the line tells what became of the record.
        const QString restored = QStringLiteral(
            "Новая прошивка: V1.1 (была V1.0); прежняя конфигурация записана обратно из "
            "копии");
        EXPECT_TRUE(s.waitFor([&] { return s.form().statusBar()->currentMessage() == restored; }))
            << s.form().statusBar()->currentMessage().toStdString();
        EXPECT_TRUE(s.dialogs().errors.isEmpty()) << s.dialogs().errors.join('\n').toStdString();
        EXPECT_EQ(kinds(s.closeAndCollect()),
                  (QStringList{"identify", "read-config", "firmware", "identify", "identify",
                               "read-config", "write-config", "read-config", "disconnect"}));
    }
    {
        // What the firmware changed is named field by field, each with its value before and
        // after (as kv3ctl lists them), with the copy's file; "Нет" leaves the board as it is
        // and the line says so.
        SCOPED_TRACE("changed; Нет");
        QByteArray changed = kCustom;
        changed[0] = 0x00; // the analog indicator
        changed[1] = 0x02; // 512Fs
        DevconfigSession s(
            {"--record", hexArg(kCustom), "--record-after-firmware", hexArg(changed)});
        ASSERT_TRUE(s.waitForRecord());
        s.dialogs().choices = {1};
        upload(s);
        const auto shown = [&] {
            const kv3::ConfigRecord r = s.form().record();
            return QByteArray(reinterpret_cast<const char*>(r.data()), 41).toHex();
        };
        ASSERT_TRUE(s.waitFor(
            [&] { return s.dialogs().questions.size() == 2 && shown() == changed.toHex(); },
            20000));
        const QString asked = s.dialogs().questions[1];
        const QString fields = QStringLiteral(
            "Новая прошивка изменила конфигурацию платы:\nиндикация: Статическая светодиодная "
            "матрица → Аналог Dorvik V2/V3\nмастерклок: 768Fs → 512Fs\nКопия конфигурации платы "
            "сохранена в файле ");
        EXPECT_TRUE(asked.startsWith(fields + data.filePath("kv3-tools/backups/")))
            << asked.toStdString();
        EXPECT_TRUE(asked.endsWith(
            QStringLiteral(".json\n\nЗаписать сохранённую копию обратно в плату? | Да/Нет")))
            << asked.toStdString();
        const QString copy = asked.mid(fields.size()).section(QLatin1Char('\n'), 0, 0);
        const kv3::ConfigFile::Parsed kept = kv3::ConfigFile::read(copy);
        ASSERT_TRUE(kept.record) << copy.toStdString();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(kept.record->data()), 41).toHex(),
                  kCustom.toHex());
        const QString line = QStringLiteral(
            "Новая прошивка: V1.1 (была V1.0); конфигурация изменена, прежняя — в «Файл › "
            "Восстановить конфигурацию…»");
        EXPECT_TRUE(s.waitFor([&] { return s.form().statusBar()->currentMessage() == line; }))
            << s.form().statusBar()->currentMessage().toStdString();
        EXPECT_EQ(s.sim().flash().toHex(), changed.toHex());
        EXPECT_EQ(s.dialogs().messages, QStringList{kFirmwareUpdated}) << "no other box";
        EXPECT_TRUE(s.dialogs().errors.isEmpty()) << s.dialogs().errors.join('\n').toStdString();
    }
    {
        SCOPED_TRACE("a board that stays silent");
        DevconfigSession s({"--record", hexArg(kCustom), "--restart-after-firmware", "60000"});
        ASSERT_TRUE(s.waitForRecord());
        s.form().connection().setReidentifyTimeout(1500);
        upload(s);
        ASSERT_TRUE(s.waitFor([&] { return !s.dialogs().errors.isEmpty(); }, 20000));
        const QString box = s.dialogs().errors[0];
        EXPECT_TRUE(
            box.startsWith(QStringLiteral("Kestrivane V3 не ответил после новой прошивки.")))
            << box.toStdString();
        const QStringList copies =
            QDir(data.filePath("kv3-tools/backups")).entryList(QDir::Files, QDir::Time);
        ASSERT_FALSE(copies.isEmpty());
        EXPECT_TRUE(box.contains(copies[0])) << box.toStdString();
        EXPECT_EQ(s.child<QLabel>("ProgVersion")->text(), QString());
        EXPECT_TRUE(s.child<QAction>("setupCOMport")->isEnabled());
        EXPECT_FALSE(s.child<QPushButton>("Button5")->isEnabled());
    }
    qputenv("XDG_DATA_HOME", previousData);
}

// Changes that wait when new firmware goes up are not lost: the user says first whether they are
// written before it, kept to be shown again after it (on top of the record the board holds
// then), or dropped; "Отмена" sends nothing. A record the firmware erased and that was not
// written back is marked as not on the board, and closing asks about it.
TEST(EndToEnd, ChangesWaitingAtAFirmwareUploadAreWrittenKeptOrDroppedAsTheUserSays) {
    QTemporaryDir data;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // kCustom with "S/PDIF - 6" chosen at position 4: positions 2 and 4 swap their inputs.
    const QByteArray edited = QByteArray::fromHex(
        "01 03 02 01 | 01 01 01 00 | 06 00 05 01 04 00 03 01 02 00 01 00 |"
        " 01 00 01 00 00 01 00 01 | 01 01 | 07 04 05 06 03 02 01 00 | 00 01 01");
    // The same change made on the factory values: the inputs go as one family.
    QByteArray factoryEdited = kFactory;
    factoryEdited.replace(30, 8, QByteArray::fromHex("07 04 05 06 03 02 01 00"));
    const QByteArray erased(41, '\xff');
    const QString unwritten = QStringLiteral("Изменения не записаны в плату");
    const QString noRecord = QStringLiteral(
        "В плате нет действительной конфигурации: значения в окне в неё не записаны");
    // What became of the record, after the version on the status line.
    const char* const kept = "конфигурация платы осталась прежней";
    const char* const restored = "прежняя конфигурация записана обратно из копии";
    const char* const wiped =
        "конфигурация стёрта, прежняя — в «Файл › Восстановить конфигурацию…»";
    enum Answer { Write, Keep, Drop, Cancel };
    struct Case {
        const char* what;
        bool erases;   // the new firmware leaves no valid record
        Answer answer; // to the question about the changes
        int restore;   // the answer to "write the copy back?" (0 "Да", 1 "Нет"), -1: not asked
        QByteArray shown;  // afterwards
        QString line;      // the status line afterwards: what the board does not hold
        const char* after; // then what became of its record (none: no firmware went up)
        QByteArray flash;
        QStringList kinds; // after the first read (new firmware: its version asked twice, the
                           // second time once the line has settled)
    } cases[] = {
        {"kept; the board keeps its record",
         false,
         Keep,
         -1,
         edited,
         unwritten,
         kept,
         kCustom,
         {"firmware", "identify", "identify", "read-config"}},
        {"kept; erased, the copy written back",
         true,
         Keep,
         0,
         edited,
         unwritten,
         restored,
         kCustom,
         {"firmware", "identify", "identify", "read-config", "write-config", "read-config"}},
        {"kept; erased, not written back",
         true,
         Keep,
         1,
         factoryEdited,
         noRecord,
         wiped,
         erased,
         {"firmware", "identify", "identify", "read-config"}},
        {"written first",
         false,
         Write,
         -1,
         edited,
         QString(),
         kept,
         edited,
         {"write-config", "firmware", "identify", "identify", "read-config"}},
        {"dropped; erased, not written back",
         true,
         Drop,
         1,
         kFactory,
         noRecord,
         wiped,
         erased,
         {"firmware", "identify", "identify", "read-config"}},
        {"cancelled", false, Cancel, -1, edited, unwritten, nullptr, kCustom, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args{"--record", hexArg(kCustom)};
        if (c.erases)
            args << "--wipe-record-after-firmware";
        DevconfigSession s(args);
        ASSERT_TRUE(s.waitForRecord());
        const auto shown = [&] {
            const kv3::ConfigRecord r = s.form().record();
            return QByteArray(reinterpret_cast<const char*>(r.data()), 41).toHex(' ');
        };
        auto* input4 = s.child<QComboBox>("Inp3");
        input4->setCurrentIndex(6);
        emit input4->activated(6);
        ASSERT_EQ(shown(), edited.toHex(' '));

        s.dialogs().fileAnswers << s.makeFile("new.kv3", 300, 9);
        s.child<QAction>("FileOpen1")->trigger();
        s.dialogs().choices = {int(c.answer)};
        if (c.restore >= 0)
            s.dialogs().choices.push_back(c.restore);
        QTest::mouseClick(s.child<QPushButton>("Button6"), Qt::LeftButton);
        // One question: the file, its size and the board's version, then the changes.
        ASSERT_FALSE(s.dialogs().questions.isEmpty());
        EXPECT_EQ(s.dialogs().questions[0],
                  QStringLiteral("Записать прошивку new.kv3 (300 байт) в плату V1.0?\nПеред "
                                 "этим копия конфигурации платы будет сохранена на компьютере."
                                 "\n\nИзменения в окне ещё не записаны в плату. Что с ними "
                                 "сделать перед новой прошивкой?\n«Записать» запишет их в плату "
                                 "до прошивки. «Оставить» покажет их после прошивки снова, поверх "
                                 "конфигурации платы, как не записанные. «Отбросить» покажет "
                                 "конфигурацию, которая сейчас в плате. «Отмена» ничего не "
                                 "отправит в плату. | Записать/Оставить/Отбросить/Отмена"));
        EXPECT_EQ(s.dialogs().defaultButtons.value(0), 3) << "Enter answers \"Отмена\"";
        const QStringList expectedKinds = QStringList{"identify", "read-config"} + c.kinds;
        ASSERT_TRUE(s.waitFor(
            [&] {
                return kinds(s.sim().snapshot()) == expectedKinds &&
                       s.form().connection().activity() == kv3::Activity::Idle &&
                       shown() == c.shown.toHex(' ') &&
                       s.dialogs().questions.size() == (c.restore >= 0 ? 2 : 1);
            },
            20000))
            << kinds(s.sim().snapshot()).join(' ').toStdString() << " / " << shown().toStdString();
        QTest::qWait(300); // nothing more comes
        EXPECT_EQ(kinds(s.sim().snapshot()), expectedKinds);
        EXPECT_EQ(shown(), c.shown.toHex(' '));
        QString line = c.line;
        if (c.after) {
            const QString after =
                QStringLiteral("Новая прошивка: V1.1 (была V1.0); ") + QString::fromUtf8(c.after);
            line = line.isEmpty() ? after : line + QStringLiteral(" · ") + after;
        }
        EXPECT_EQ(s.form().statusBar()->currentMessage(), line);
        EXPECT_EQ(s.sim().flash().toHex(' '), c.flash.toHex(' '));
        EXPECT_EQ(s.child<QLabel>("ProgVersion")->text(),
                  c.answer == Cancel ? QStringLiteral("V1.0") : QStringLiteral("V1.1"));
        EXPECT_TRUE(s.dialogs().errors.isEmpty()) << s.dialogs().errors.join('|').toStdString();

        // Closing asks about what the board does not hold ("Нет": closed all the same).
        s.dialogs().questions.clear();
        s.form().close();
        const QString asked = c.line == noRecord
                                  ? QStringLiteral("В плате нет действительной конфигурации: "
                                                   "значения в окне в неё не записаны. Записать "
                                                   "их в плату? | Да/Нет/Отмена")
                                  : QStringLiteral("Записать изменения в плату? | Да/Нет/Отмена");
        EXPECT_EQ(s.dialogs().questions, c.line.isEmpty() ? QStringList() : QStringList{asked});
        EXPECT_EQ(kinds(s.sim().stop()), expectedKinds + QStringList{"disconnect"});
    }
    qputenv("XDG_DATA_HOME", previousData);
}

// A copy that cannot be written stops the upload before anything is sent, and says why.
TEST(EndToEnd, AFirmwareUploadWaitsForItsCopyOfTheRecord) {
    QTemporaryDir data;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // A file where the folder would be made.
    QFile(data.filePath("kv3-tools")).open(QIODevice::WriteOnly);
    DevconfigSession s;
    ASSERT_TRUE(s.waitForRecord());
    s.dialogs().fileAnswers << s.makeFile("new.kv3", 100, 3);
    s.child<QAction>("FileOpen1")->trigger();
    auto* button = s.child<QPushButton>("Button6");
    s.dialogs().choices = {0}; // "Записать" at the question before it
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(s.waitFor([&] { return !s.dialogs().errors.isEmpty(); }));
    EXPECT_TRUE(s.dialogs().errors[0].contains(data.filePath("kv3-tools/backups")))
        << s.dialogs().errors[0].toStdString();
    EXPECT_TRUE(button->isEnabled()) << "the file stays open for another try";
    EXPECT_EQ(kinds(s.closeAndCollect()), (QStringList{"identify", "read-config", "disconnect"}));
    qputenv("XDG_DATA_HOME", previousData);
}
