// kv3ctl, the real program, against simulated boards. What counts is checked on the board's
// side: the simulator's transcript (every command the program sent), its flash file and the
// uploads it stored; and the program's exit code, stdout and stderr.
#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "HandWrittenRecords.h"
#include "SimProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray& kFactory = kFactoryRecord;
const QByteArray& kCustom = kCustomRecord;

kv3::ConfigRecord toRecord(const QByteArray& bytes) {
    kv3::ConfigRecord r{};
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// The tests' simulators announce themselves in a folder of this test run only, so that
// `ports` and `--port auto` find them and no other developer's boards.
class Kv3ctl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        announcements_ = new QTemporaryDir;
        qputenv("XDG_RUNTIME_DIR", announcements_->path().toLocal8Bit());
    }
    static void TearDownTestSuite() {
        delete announcements_;
        announcements_ = nullptr;
    }

    static Result run(const QStringList& args, const QStringList& env = {}) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        for (const QString& pair : env)
            e.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(KV3CTL_EXE), args);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QByteArray configFile(const QByteArray& record) {
        return kv3::ConfigFile::toBytes(toRecord(record));
    }

    static QByteArray handWrittenFile() {
        QFile f(allKeysFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir_;
    static QTemporaryDir* announcements_;
};

QTemporaryDir* Kv3ctl::announcements_ = nullptr;

std::ostream& operator<<(std::ostream& os, const Result& r) {
    return os << "exit " << r.exitCode << "\nstdout: " << r.out.toStdString()
              << "\nstderr: " << r.err.toStdString();
}

TEST_F(Kv3ctl, EachCommandsMainPath) {
    const QByteArray firmware = randomBytes(1000, 1);
    const QByteArray pictures = randomBytes(23234, 2);
    writeFile("new.kv3", firmware);
    writeFile("set.pct", pictures);
    const QByteArray handFile = handWrittenFile();
    struct Case {
        const char* name;
        QStringList args; // the port is added
        QStringList transfers;
        std::function<void(const Result&, SimProcess&)> check;
        QStringList simArgs = {};
    };
    // The board holds the record of the file written by hand.
    const QStringList handBoard = {"--record", hexArg(kAllKeysRecord)};
    // The record is read only by the commands that need it.
    const QStringList session = {"identify", "read-config"};
    const QStringList look = {"identify"};
    const Case cases[] = {
        {"identify",
         {"identify"},
         look,
         [](const Result& r, SimProcess&) { EXPECT_EQ(r.out, "V1.0\n"); }},
        {"identify --json",
         {"identify", "--json"},
         look,
         [](const Result& r, SimProcess&) {
             const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
             EXPECT_EQ(o["version"].toString(), "V1.0");
             EXPECT_EQ(o["version_byte"].toInt(), 10);
             EXPECT_TRUE(o["ok"].toBool());
         }},
        {"read to stdout",
         {"read"},
         session,
         [&](const Result& r, SimProcess&) { EXPECT_EQ(r.out.toUtf8(), handFile); },
         handBoard},
        {"read -o",
         {"read", "-o", "%dir/out.json"},
         session,
         [&](const Result&, SimProcess&) {
             QFile f(path("out.json"));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             EXPECT_EQ(f.readAll(), handFile);
         },
         handBoard},
        {"write FILE",
         {"write", allKeysFile()},
         session + QStringList{"write-config", "read-config"}, // the record read back
         [](const Result& r, SimProcess& sim) {
             EXPECT_EQ(sim.flash().toHex(), kAllKeysRecord.toHex());
             EXPECT_TRUE(r.out.contains(QStringLiteral("Конфигурация успешно обновлена!")));
         }},
        {"write --set",
         {"write", "--set", "master_clock=384Fs", "--set", "i2s_output=NOS DAC", "--set",
          "i2s_format=24 bit", "--set", "input_1=I2S AUX"},
         session + QStringList{"write-config", "read-config"},
         [](const Result&, SimProcess& sim) {
             QByteArray expected = kFactory;
             expected[1] = 1;  // 384Fs
             expected[2] = 2;  // NOS DAC
             expected[3] = 3;  // 24 bit
             expected[7] = 0;  // NOS DAC goes with "PCM ONLY"
             expected[30] = 7; // I2S AUX first; USB takes its old place
             expected[37] = 0;
             EXPECT_EQ(sim.flash().toHex(), expected.toHex());
         }},
        // The record is read to keep a copy of it before new firmware goes up. After new
        // firmware the board is asked for its version again once the line settled, and its
        // record is read again and compared with the copy.
        {"flash",
         {"flash", "%dir/new.kv3"},
         session + QStringList{"firmware", "identify", "identify", "read-config"},
         [&](const Result& r, SimProcess& sim) {
             EXPECT_EQ(sim.stored("firmware.kv3"), firmware);
             EXPECT_TRUE(r.out.contains(QStringLiteral("Прошивка успешно обновлена! версия V1.1")))
                 << r;
             EXPECT_TRUE(r.err.startsWith(sim.devicePath() + ": конфигурация сохранена: ")) << r;
             EXPECT_FALSE(r.err.contains(QStringLiteral("предупреждение"))) << r;
         }},
        // Pictures go only to a board whose indicator is the LED matrix: its record is read.
        {"pictures --json",
         {"pictures", "%dir/set.pct", "--json"},
         session + QStringList{"pictures"},
         [&](const Result& r, SimProcess& sim) {
             EXPECT_EQ(sim.stored("pictures.pct"), pictures);
             const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
             EXPECT_EQ(o["bytes"].toInt(), 23234);
             EXPECT_EQ(o["command"].toString(), "pictures");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim(QStringList{"--quiet"} + c.simArgs);
        QStringList args = c.args;
        args.replaceInStrings("%dir", dir_.path());
        const Result r = run(args + QStringList{"--port", sim.devicePath()});
        EXPECT_EQ(r.exitCode, 0) << r;
        // Not a terminal: no progress line, and nothing else to say but a write's changes.
        if (c.args[0] != "write" && c.args[0] != "flash") {
            EXPECT_EQ(r.err, "") << r;
        }
        c.check(r, sim);
        // The board is let go at the end of every session.
        EXPECT_EQ(kinds(sim.stop()), c.transfers + QStringList{"disconnect"});
    }
}

// A board restarts once its new firmware is written and hears nothing for a while: kv3ctl asks
// for the version until it answers, and reports the new one.
TEST_F(Kv3ctl, FlashWaitsForABoardThatRestarts) {
    writeFile("new.kv3", randomBytes(300, 3));
    SimProcess sim({"--quiet", "--restart-after-firmware", "2500"});
    const Result r = run({"flash", path("new.kv3"), "--port", sim.devicePath()});
    EXPECT_EQ(r.exitCode, 0) << r;
    EXPECT_TRUE(r.out.contains(QStringLiteral("версия V1.1"))) << r;
    const QJsonObject t = sim.stop();
    EXPECT_EQ(kinds(t), (QStringList{"identify", "read-config", "firmware", "restart", "identify",
                                     "identify", "read-config", "disconnect"}));
    const QList<QJsonObject> restarts = transfersOf(t, "restart");
    ASSERT_EQ(restarts.size(), 1);
    EXPECT_TRUE(restarts[0]["lost"].toString().startsWith("01 04")) << "asked while it restarted";
}

// Before new firmware a copy of the board's record is kept; with --keep-config the record is
// read after the new version and, when the firmware changed or erased it, the copy is written
// back and checked. A board without a valid record has nothing to keep.
TEST_F(Kv3ctl, FlashKeepsTheBoardsConfiguration) {
    const QByteArray firmware = randomBytes(500, 7);
    writeFile("new.kv3", firmware);
    QByteArray invalid = kCustom;
    invalid[0] = 6; // no display type: no valid record
    QByteArray changedByFirmware = kCustom;
    changedByFirmware[1] = 0;  // master_clock
    changedByFirmware[28] = 0; // usb_power
    QByteArray storedOtherwise = kCustom;
    storedOtherwise[1] = char(storedOtherwise[1] + 1);
    struct Case {
        const char* name;
        QStringList simArgs;
        QStringList args;
        QStringList transfers; // after identify, read-config, firmware and identify
        QByteArray flashAfter;
        QStringList said; // on stderr, in order
        bool backedUp = true;
        const char* error = nullptr; // the run's error, when it fails
    };
    const QString backedUp = QStringLiteral("конфигурация сохранена: ");
    const Case cases[] = {
        {"firmware that erases the record",
         {"--record", hexArg(kCustom), "--wipe-record-after-firmware"},
         {"--keep-config"},
         {"read-config", "write-config", "read-config"},
         kCustom,
         {backedUp, "прошивка загружена, версия V1.1",
          "после прошивки на плате нет действительной конфигурации",
          "проверено: на плате прежняя конфигурация и новая прошивка"}},
        {"firmware that keeps it",
         {"--record", hexArg(kCustom)},
         {"--keep-config"},
         {"read-config"},
         kCustom,
         {backedUp, "конфигурация после прошивки та же, что до неё"}},
        {"without --keep-config: a warning that names the copy",
         {"--record", hexArg(kCustom), "--wipe-record-after-firmware"},
         {},
         {"read-config"},
         QByteArray(41, '\xff'),
         {backedUp, "прошивка загружена, версия V1.1",
          "предупреждение: после новой прошивки на плате нет действительной конфигурации.",
          "вернуть её: kv3ctl write --port "}},
        {"without --keep-config: each field the firmware changed",
         {"--record", hexArg(kCustom), "--record-after-firmware", hexArg(changedByFirmware)},
         {},
         {"read-config"},
         changedByFirmware,
         {backedUp, "прошивка загружена, версия V1.1",
          "предупреждение: новая прошивка изменила конфигурацию платы: master_clock: 768Fs → "
          "256Fs, usb_power: always on → ",
          "вернуть её: kv3ctl write --port "}},
        {"a board without a valid record",
         {"--record", hexArg(invalid), "--wipe-record-after-firmware"},
         {"--keep-config"},
         {},
         QByteArray(41, '\xff'),
         {"на плате нет действительной конфигурации: резервная копия не сделана"},
         false},
        {"a board that stores the copy otherwise",
         {"--record", hexArg(kCustom), "--wipe-record-after-firmware", "--store-differs", "1"},
         {"--keep-config"},
         {"read-config", "write-config", "read-config"},
         storedOtherwise,
         {backedUp, "после прошивки на плате нет действительной конфигурации",
          "проверка не прошла: плата хранит не то, что записано (master_clock)"},
         true,
         "config-not-kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        const QString folder = data.filePath("kv3-tools/backups");
        SimProcess sim(QStringList{"--quiet"} + c.simArgs);
        const Result r = run(
            QStringList{"flash", path("new.kv3"), "--json", "--port", sim.devicePath()} + c.args,
            {"XDG_DATA_HOME=" + data.path()});
        EXPECT_EQ(r.exitCode, c.error ? 1 : 0) << r;
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        EXPECT_EQ(o["ok"].toBool(), !c.error) << r;
        if (c.error)
            EXPECT_EQ(o["error"].toString(), c.error) << r;
        else {
            EXPECT_EQ(o["version"].toString(), "V1.1");
            const bool lost = c.args.isEmpty() && c.backedUp;
            const bool erased = lost && c.flashAfter[0] == char(0xff);
            EXPECT_EQ(o["config"].toString(), erased ? "erased"
                                              : lost ? "changed"
                                              : !c.backedUp ? "unknown"
                                              : c.flashAfter == kCustom && c.transfers.size() > 1
                                                  ? "restored"
                                                  : "kept")
                << r;
            if (lost) {
                EXPECT_TRUE(o["warning"].toString().contains(
                    "kv3ctl write --port " + sim.devicePath() + " " + o["backup"].toString()))
                    << r;
                EXPECT_FALSE(o["config_changes"].toArray().isEmpty()) << r;
            }
            // The upload's figures, not those of the record written back after it.
            EXPECT_EQ(o["bytes"].toInt(), firmware.size()) << r;
        }
        EXPECT_EQ(sim.stored("firmware.kv3"), firmware);
        const QJsonObject t = sim.stop();
        EXPECT_EQ(kinds(t), QStringList({"identify", "read-config", "firmware", "identify",
                                         "identify"}) +
                                c.transfers + QStringList{"disconnect"});
        EXPECT_EQ(sim.flash().toHex(), c.flashAfter.toHex());
        // What went back to the board is the copy, byte for byte.
        for (const QJsonObject& write : transfersOf(t, "write-config"))
            EXPECT_EQ(answers(write).toHex(), kCustom.toHex());
        qsizetype at = 0;
        for (const QString& line : c.said) {
            const qsizetype found = r.err.indexOf(line, at);
            EXPECT_GE(found, at) << line.toStdString() << "\n" << r;
            at = std::max(at, found);
        }
        const QStringList kept = QDir(folder).entryList(QDir::Files);
        if (!c.backedUp) {
            EXPECT_TRUE(kept.isEmpty()) << kept.join(' ').toStdString();
            EXPECT_TRUE(o["backup"].isNull()) << r;
            continue;
        }
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0].endsWith("_V1.0.json")) << kept[0].toStdString();
        EXPECT_EQ(o["backup"].toString(), QDir(folder).filePath(kept[0])) << r;
        const kv3::ConfigFile::Parsed parsed = kv3::ConfigFile::read(o["backup"].toString());
        ASSERT_TRUE(parsed.record);
        EXPECT_EQ(*parsed.record, toRecord(kCustom));

        // `backups` lists it: date, time, the port, the version the board had, whether it is
        // held (the board did not get it back), the file.
        const QString port = kv3::ConfigBackups::portTag(sim.devicePath());
        const Result listed = run({"backups"}, {"XDG_DATA_HOME=" + data.path()});
        EXPECT_EQ(listed.exitCode, 0) << listed;
        const QStringList columns = listed.out.trimmed().split('\t');
        ASSERT_EQ(columns.size(), 6) << listed;
        EXPECT_EQ(columns[2], port);
        EXPECT_EQ(columns[3], "V1.0");
        const bool boardHoldsIt = QString(o["config"].toString()) == "kept" ||
                                  QString(o["config"].toString()) == "restored";
        EXPECT_EQ(columns[4], boardHoldsIt ? QStringLiteral("-") : QStringLiteral("хранится"))
            << listed;
        EXPECT_EQ(columns[5], o["backup"].toString());
        const Result json = run({"backups", "--json"}, {"XDG_DATA_HOME=" + data.path()});
        const QJsonObject entry = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_EQ(entry["file"].toString(), o["backup"].toString()) << json;
        EXPECT_EQ(entry["port"].toString(), port) << json;
        EXPECT_EQ(entry["held"].toBool(), !boardHoldsIt) << json;
        EXPECT_TRUE(kept[0].startsWith(QStringLiteral("%1_").arg(entry["number"].toInt(), 6, 10,
                                                                 QLatin1Char('0')) +
                                       entry["date"].toString() + "T" +
                                       entry["time"].toString().replace(':', '-') + "_"))
            << kept[0].toStdString();
        EXPECT_TRUE(kept[0].endsWith("_" + port + "_V1.0.json")) << kept[0].toStdString();
    }
    // A copy that cannot be written (no folder can be made there): nothing goes up.
    QTemporaryDir blocked;
    QFile(blocked.filePath("kv3-tools")).open(QIODevice::WriteOnly);
    SimProcess board({"--quiet"});
    const Result refused = run({"flash", path("new.kv3"), "--port", board.devicePath()},
                               {"XDG_DATA_HOME=" + blocked.path()});
    EXPECT_EQ(refused.exitCode, 1) << refused;
    EXPECT_TRUE(refused.err.contains(blocked.path() + "/kv3-tools/backups")) << refused;
    EXPECT_EQ(kinds(board.stop()), (QStringList{"identify", "read-config", "disconnect"}));

    // No copies: nothing on stdout, the folder named on stderr.
    QTemporaryDir empty;
    const Result none = run({"backups"}, {"XDG_DATA_HOME=" + empty.path()});
    EXPECT_EQ(none.exitCode, 0) << none;
    EXPECT_EQ(none.out, "");
    EXPECT_TRUE(none.err.contains(empty.path() + "/kv3-tools/backups")) << none;
}

TEST_F(Kv3ctl, PortsListsAndProbesTheSimulatedBoards) {
    SimProcess board({"--quiet", "--version", "0x1e"});
    SimProcess silent({"--quiet", "--no-identify"});
    const Result listed = run({"ports"});
    EXPECT_EQ(listed.exitCode, 0) << listed;
    EXPECT_TRUE(listed.out.contains(board.devicePath() + "\tKestrivane V3")) << listed;
    EXPECT_TRUE(listed.out.contains(silent.devicePath())) << listed;
    EXPECT_TRUE(kinds(board.snapshot()).isEmpty()); // listing sends nothing

    const Result probed = run({"ports", "--probe", "--json"});
    EXPECT_EQ(probed.exitCode, 0) << probed;
    QMap<QString, QJsonObject> byPort;
    for (const QString& line : probed.out.split(u'\n', Qt::SkipEmptyParts))
        byPort[QJsonDocument::fromJson(line.toUtf8()).object()["port"].toString()] =
            QJsonDocument::fromJson(line.toUtf8()).object();
    EXPECT_TRUE(byPort[board.devicePath()]["board"].toBool());
    EXPECT_EQ(byPort[board.devicePath()]["version"].toString(), "V3.0");
    EXPECT_TRUE(byPort[board.devicePath()]["simulated"].toBool());
    EXPECT_FALSE(byPort[silent.devicePath()]["board"].toBool());
    EXPECT_EQ(kinds(board.stop()), (QStringList{"identify", "disconnect"}));
}

// A record read to a file and written to another board arrives byte for byte, also with bytes
// no entry stands for (an output mode past its entries, whose format then shows the word
// lengths, a master clock and a format past theirs).
TEST_F(Kv3ctl, ReadFromOneBoardAndWriteToAnotherCopiesTheRecord) {
    QByteArray odd = kCustom;
    odd[1] = 9;  // master_clock
    odd[2] = 43; // i2s_output
    odd[3] = 7;  // i2s_format
    for (const QByteArray& record : {kCustom, odd}) {
        SCOPED_TRACE(record.toHex().toStdString());
        SimProcess first({"--quiet", "--record", hexArg(record)});
        SimProcess second({"--quiet"});
        ASSERT_EQ(second.flash(), kFactory);
        const Result read = run({"read", "--port", first.devicePath(), "-o", path("backup.json")});
        ASSERT_EQ(read.exitCode, 0) << read;
        const Result write = run({"write", path("backup.json"), "--port", second.devicePath()});
        ASSERT_EQ(write.exitCode, 0) << write;
        EXPECT_EQ(second.flash().toHex(), record.toHex());
        EXPECT_EQ(first.flash().toHex(), record.toHex());
    }
}

// Pictures for a board with the analog indicator are refused as the windows refuse them:
// exit 1, nothing sent.
TEST_F(Kv3ctl, PicturesAreNotSentToABoardWithTheAnalogIndicator) {
    writeFile("set.pct", randomBytes(23234, 2));
    QByteArray analog = kCustom;
    analog[0] = 0;
    SimProcess sim({"--quiet", "--record", hexArg(analog)});
    const Result r = run({"pictures", path("set.pct"), "--json", "--port", sim.devicePath()});
    EXPECT_EQ(r.exitCode, 1) << r;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o["error"].toString(), "no-matrix") << r;
    EXPECT_TRUE(r.err.contains(QStringLiteral(
        "Изображения не отправлены: индикатор платы — «Аналог Dorvik V2/V3», а не светодиодная "
        "матрица.")))
        << r;
    EXPECT_EQ(kinds(sim.stop()), (QStringList{"identify", "read-config", "disconnect"}));
}

TEST_F(Kv3ctl, BadInputIsRefusedBeforeAnyByteIsSent) {
    const QJsonObject good = QJsonDocument::fromJson(configFile(kFactory)).object();
    const auto changed = [&](const std::function<void(QJsonObject&)>& change) {
        QJsonObject o = good;
        change(o);
        return QJsonDocument(o).toJson();
    };
    writeFile("malformed.json", "{\"format\": \"kv3-config\", ");
    writeFile("unknown-key.json", changed([](QJsonObject& o) { o["volume"] = 11; }));
    writeFile("bad-value.json", changed([](QJsonObject& o) { o["master_clock"] = "999Fs"; }));
    writeFile("lost-key.json", changed([](QJsonObject& o) { o.remove("usb_power"); }));
    writeFile("newer.json",
              changed([](QJsonObject& o) { o["version"] = kv3::ConfigFile::kVersion + 1; }));
    QByteArray twice = configFile(kFactory);
    writeFile("twice.json", twice.insert(twice.indexOf('{') + 1, "\"master_clock\": \"384Fs\","));
    writeFile("huge.json", QByteArray(kv3::ConfigFile::kLargestFile + 1, ' '));
    writeFile("empty.kv3", "");
    writeFile("firmware.bin", "firmware");
    writeFile("short.pct", randomBytes(23233, 1));
    ASSERT_EQ(::mkfifo(path("fifo.kv3").toLocal8Bit().constData(), 0600), 0);

    struct Case {
        QStringList args;  // the port is added
        QStringList named; // what the message must name
    };
    const Case cases[] = {
        {{"write", "%dir/malformed.json"}, {"malformed.json", "JSON"}},
        {{"write", "%dir/unknown-key.json"}, {"unknown-key.json", "«volume»"}},
        {{"write", "%dir/bad-value.json"}, {"bad-value.json", "«master_clock»", "\"2048Fs\""}},
        {{"write", "%dir/lost-key.json"}, {"lost-key.json", "«usb_power»"}},
        {{"write", "%dir/newer.json"}, {"newer.json", "«version»"}},
        {{"write", "%dir/twice.json"}, {"twice.json", "«master_clock»", "дважды"}},
        {{"write", "--set", "master_clock=384Fs", "--set", "master_clock=512Fs"},
         {"--set", "«master_clock»", "дважды"}},
        {{"write", "--set", "mastr_clock=384Fs"}, {"«mastr_clock»", "master_clock"}},
        {{"write", "--set", "i2s_output=NOS\u00A0DAC"}, {"U+00A0"}},
        {{"write", "%dir/none.json"}, {"none.json"}},
        {{"write", "%dir/huge.json"}, {"huge.json", QString::number(kv3::ConfigFile::kLargestFile)}},
        {{"write", "--set", "volume=11"}, {"«volume»"}},
        {{"write", "--set", "dsd=DSD ONLY"}, {"«dsd»", "\"PCM&DSD\""}},
        {{"write", "--set", "dsd"}, {"dsd", "КЛЮЧ=ЗНАЧЕНИЕ"}},
        {{"flash", "%dir/empty.kv3"}, {"empty.kv3"}},
        {{"flash", "%dir/firmware.bin"}, {"firmware.bin", ".kv3"}},
        {{"flash", "%dir/fifo.kv3"}, {"fifo.kv3"}},
        {{"pictures", "%dir/short.pct"}, {"short.pct", "23234"}},
        {{"read", "-o", "%dir/no/such/folder/out.json"}, {"out.json"}},
        {{"identify", "--baud", "fast"}, {"--baud"}},
        {{"identify", "--frobnicate"}, {"--frobnicate"}},
    };
    SimProcess sim({"--quiet"});
    for (const Case& c : cases) {
        QStringList args = c.args;
        args.replaceInStrings("%dir", dir_.path());
        SCOPED_TRACE(args.join(' ').toStdString());
        const Result r = run(args + QStringList{"--port", sim.devicePath()});
        EXPECT_EQ(r.exitCode, 2) << r;
        EXPECT_EQ(r.out, "");
        for (const QString& name : c.named)
            EXPECT_TRUE(r.err.contains(name)) << r;
        const QJsonObject t = sim.snapshot();
        EXPECT_TRUE(kinds(t).isEmpty()) << kinds(t).join(' ').toStdString();
        EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
    }
    EXPECT_EQ(sim.flash(), kFactory);
}

// A configuration file of an older version (saved, or kept before new firmware, by an older
// kv3ctl) is written with the factory values of the keys it lacks, and stderr names them.
TEST_F(Kv3ctl, AnOlderFileIsWrittenWithFactoryValuesForTheKeysItLacks) {
    const std::size_t usbPower = kv3::offset::usbPower;
    const char factory = char(kv3::kFactoryDefaults[usbPower]);
    QByteArray custom = kCustom;
    custom[qsizetype(usbPower)] = char(1 - factory);
    QJsonObject older = QJsonDocument::fromJson(configFile(custom)).object();
    older["version"] = kv3::ConfigFile::kVersion - 1;
    older.remove("usb_power");
    writeFile("older.json", QJsonDocument(older).toJson());
    SimProcess sim({"--quiet"});
    const Result r = run({"write", "--port", sim.devicePath(), path("older.json")});
    EXPECT_EQ(r.exitCode, 0) << r;
    EXPECT_TRUE(r.err.contains(QStringLiteral("«usb_power»"))) << r;
    QByteArray expected = custom;
    expected[qsizetype(usbPower)] = factory;
    EXPECT_EQ(sim.flash().toHex(), expected.toHex());
}

TEST_F(Kv3ctl, AChangeTheBoardsRecordDoesNotAllowWritesNothing) {
    // "16 bit" is a format of the NOS DAC mode; this board's output is STEREO.
    SimProcess sim({"--quiet"});
    const Result r = run({"write", "--port", sim.devicePath(), "--set", "i2s_format=16 bit"});
    EXPECT_EQ(r.exitCode, 2) << r;
    EXPECT_TRUE(r.err.contains("«i2s_format»")) << r;
    EXPECT_EQ(kinds(sim.stop()), (QStringList{"identify", "read-config", "disconnect"}));
    EXPECT_EQ(sim.flash(), kFactory);
}

// Each change rule, end to end: the board holds the record before, `write --set` changes one
// setting, and the board then holds the record worked out by hand.
TEST_F(Kv3ctl, WriteSetRunsTheChangeRules) {
    for (const ChangeRuleCase& c : kChangeRuleCases) {
        SCOPED_TRACE(c.what);
        SimProcess sim({"--quiet", "--record", hexArg(c.before)});
        const Result r = run({"write", "--port", sim.devicePath(), "--set", c.setting});
        EXPECT_EQ(r.exitCode, 0) << r;
        EXPECT_EQ(sim.flash().toHex(' ').toStdString(), c.after.toHex(' ').toStdString()) << r;
    }
}

TEST_F(Kv3ctl, ExitCodesOfBoardsThatFail) {
    writeFile("new.kv3", randomBytes(4000, 3));
    writeFile("set.pct", randomBytes(23234, 4));
    struct Case {
        const char* name;
        QStringList simArgs;
        QStringList args; // the port is added
        int exitCode;
        QString said; // on stderr
    };
    const Case cases[] = {
        {"no board", {"--no-identify"}, {"identify"}, 3, "не ответил"},
        {"a record that is not valid",
         {"--record", hexArg(QByteArray(41, '\xff'))},
         {"read"},
         1,
         "нет действительной конфигурации (первый байт 0xFF)"},
        {"a stall", {"--no-done"}, {"pictures", "%dir/set.pct"}, 1, "перестал отвечать"},
        {"a vanished device",
         {"--hangup-after", "3"},
         {"flash", "%dir/new.kv3"},
         1,
         "потеряна: устройство отключено"},
        {"a port that does not exist",
         {},
         {"identify", "--port", "/dev/kv3-none"},
         1,
         "/dev/kv3-none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim(QStringList{"--quiet"} + c.simArgs);
        QStringList args = c.args;
        args.replaceInStrings("%dir", dir_.path());
        if (!args.contains("--port"))
            args << "--port" << sim.devicePath();
        const Result r = run(args, {"KV3CTL_TEST_STALL_TIMEOUT_MS=300"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r;
        EXPECT_TRUE(r.err.contains(c.said)) << r;
        EXPECT_TRUE(r.err.contains(args[args.indexOf("--port") + 1])) << "names the port\n" << r;
        EXPECT_EQ(r.out, "") << r;
    }

    // Two boards that fail otherwise: the code is the one of the first failing board in the
    // order of the ports, whichever failed last.
    for (const bool silentFirst : {true, false}) {
        SCOPED_TRACE(silentFirst ? "a silent board, then a stalling one"
                                 : "a stalling board, then a silent one");
        SimProcess silent({"--quiet", "--no-identify"});
        SimProcess stalling({"--quiet", "--no-done"});
        QStringList ports = {silent.devicePath(), stalling.devicePath()};
        if (!silentFirst)
            std::swap(ports[0], ports[1]);
        const Result r = run({"pictures", path("set.pct"), "--port", ports[0], "--port", ports[1]},
                             {"KV3CTL_TEST_STALL_TIMEOUT_MS=300"});
        EXPECT_EQ(r.exitCode, silentFirst ? 3 : 1) << r;
        EXPECT_TRUE(r.out.contains(silent.devicePath() + QStringLiteral(": не выполнено (код 3)")))
            << r;
        EXPECT_TRUE(
            r.out.contains(stalling.devicePath() + QStringLiteral(": не выполнено (код 1)")))
            << r;
    }
}

TEST_F(Kv3ctl, FourBoardsAreFlashedAtOnce) {
    const QByteArray firmware = randomBytes(20000, 5);
    writeFile("new.kv3", firmware);
    std::vector<std::unique_ptr<SimProcess>> boards;
    QStringList args = {"flash", path("new.kv3")};
    for (int i = 0; i < 4; ++i) {
        boards.push_back(std::make_unique<SimProcess>(
            QStringList{"--quiet", "--version", QString::number(10 + i)}));
        args << "--port" << boards.back()->devicePath();
    }
    const Result r = run(args);
    EXPECT_EQ(r.exitCode, 0) << r;
    for (int i = 0; i < 4; ++i) {
        SimProcess& board = *boards[std::size_t(i)];
        EXPECT_EQ(board.stored("firmware.kv3"), firmware) << i;
        EXPECT_TRUE(
            r.out.contains(board.devicePath() +
                           QStringLiteral(": Прошивка успешно обновлена! версия V1.%1").arg(i + 1)))
            << r;
    }
    EXPECT_TRUE(r.out.contains(QStringLiteral("итог: успешно 4 из 4"))) << r;

    // One board that stops halfway: the others complete, the summary names it, exit code 1.
    SimProcess stalling({"--quiet", "--no-done"});
    const Result mixed = run(QStringList{"flash", path("new.kv3"), "--port", stalling.devicePath(),
                                         "--port", boards[0]->devicePath()},
                             {"KV3CTL_TEST_STALL_TIMEOUT_MS=300"});
    EXPECT_EQ(mixed.exitCode, 1) << mixed;
    EXPECT_TRUE(
        mixed.out.contains(stalling.devicePath() + QStringLiteral(": не выполнено (код 1)")))
        << mixed;
    EXPECT_TRUE(mixed.out.contains(QStringLiteral("итог: успешно 1 из 2"))) << mixed;
}

// Two kv3ctl flashing two boards at the same moment, into one folder of copies: each copy is a
// file of its own, holding its own board's record.
TEST_F(Kv3ctl, TwoFlashesAtOnceKeepTheirOwnCopies) {
    writeFile("new.kv3", randomBytes(64, 11));
    QTemporaryDir data;
    const QByteArray records[] = {kCustom, kFactory};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<SimProcess>> boards;
        std::vector<std::unique_ptr<QProcess>> flashes;
        for (const QByteArray& record : records) {
            boards.push_back(
                std::make_unique<SimProcess>(QStringList{"--quiet", "--record", hexArg(record)}));
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert("XDG_DATA_HOME", data.path());
            p->setProcessEnvironment(e);
            p->setProgram(QStringLiteral(KV3CTL_EXE));
            p->setArguments({"flash", path("new.kv3"), "--json", "--port",
                             boards.back()->devicePath()});
            flashes.push_back(std::move(p));
        }
        for (auto& p : flashes)
            p->start();
        QStringList copies;
        for (std::size_t i = 0; i < flashes.size(); ++i) {
            ASSERT_TRUE(flashes[i]->waitForFinished(60000));
            const QByteArray out = flashes[i]->readAllStandardOutput();
            EXPECT_EQ(flashes[i]->exitCode(), 0)
                << out.toStdString() << flashes[i]->readAllStandardError().toStdString();
            const QJsonObject o = QJsonDocument::fromJson(out).object();
            const kv3::ConfigFile::Parsed copy = kv3::ConfigFile::read(o["backup"].toString());
            ASSERT_TRUE(copy.record) << copy.error.toStdString();
            EXPECT_EQ(*copy.record, toRecord(records[i])) << "its own board's record";
            copies << o["backup"].toString();
        }
        EXPECT_NE(copies[0], copies[1]);
    }
}

// Values that would leave the board without a valid record, or that no control can show, are
// refused before any port opens; a list may still be set to no selection.
TEST_F(Kv3ctl, ValuesThatWouldMakeTheRecordInvalidAreRefused) {
    QJsonObject nullDisplay = QJsonDocument::fromJson(configFile(kFactory)).object();
    nullDisplay["display"] = QJsonValue();
    writeFile("null-display.json", QJsonDocument(nullDisplay).toJson());
    struct Case {
        QStringList args; // the port is added
        int exitCode;
    };
    const Case cases[] = {
        {{"write", "--set", "display=null"}, 2},
        {{"write", "--set", "master_clock=null"}, 2},
        {{"write", "--set", "i2s_output=null"}, 2},
        {{"write", "--set", "i2s_format=null"}, 2},
        {{"write", "%dir/null-display.json"}, 2},
        {{"write", "--set", "input_3=null"}, 0},
        {{"write", "--set", "display=Аналог Dorvik V2/V3"}, 0},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        args.replaceInStrings("%dir", dir_.path());
        SCOPED_TRACE(args.join(' ').toStdString());
        SimProcess sim({"--quiet"});
        const Result r = run(args + QStringList{"--port", sim.devicePath()});
        EXPECT_EQ(r.exitCode, c.exitCode) << r;
        const QStringList sent = kinds(sim.stop());
        if (c.exitCode == 2) {
            EXPECT_TRUE(sent.isEmpty()) << sent.join(' ').toStdString();
            EXPECT_EQ(sim.flash(), kFactory);
        } else {
            EXPECT_TRUE(sent.contains("write-config"));
            EXPECT_LE(std::uint8_t(sim.flash()[0]), 5);
        }
    }
}

// A line or a board that lies: stray bytes before the identify reply, noise instead of
// requests, a record read that runs ahead of its echoes. None of them yields a wrong record
// or a transfer that never ends.
TEST_F(Kv3ctl, ABoardOrLineThatLiesIsNeverBelieved) {
    {
        SCOPED_TRACE("stray bytes before the reply");
        SimProcess junk({"--quiet", "--version", "11", "--stray-before-reply", "55"});
        const Result id = run({"identify", "--port", junk.devicePath()});
        EXPECT_EQ(id.exitCode, 0) << id;
        EXPECT_EQ(id.out, "V1.1\n");
        // A whole stray reply and more: the record is still the board's, unshifted.
        SimProcess stray(
            {"--quiet", "--record", hexArg(kAllKeysRecord), "--stray-before-reply", "930a00"});
        const Result read = run({"read", "--port", stray.devicePath(), "-o", path("r.json")});
        EXPECT_EQ(read.exitCode, 0) << read;
        QFile f(path("r.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), handWrittenFile());
    }
    {
        SCOPED_TRACE("noise during an upload");
        writeFile("set.pct", randomBytes(23234, 5));
        SimProcess noisy({"--quiet", "--noise-in-writes"});
        // The real 10-second stall time-out: the noise must not restart it.
        const Result r = run({"pictures", "--port", noisy.devicePath(), path("set.pct")});
        EXPECT_EQ(r.exitCode, 1) << r;
        EXPECT_TRUE(r.err.contains("перестал отвечать")) << r;
    }
    {
        SCOPED_TRACE("echo out of step");
        SimProcess ahead({"--quiet", "--send-ahead-at", "10"});
        const Result r = run({"read", "--port", ahead.devicePath(), "--json"});
        EXPECT_EQ(r.exitCode, 1) << r;
        EXPECT_TRUE(r.out.contains("\"error\":\"out-of-step\"")) << r;
        EXPECT_FALSE(r.out.contains("\"config\"")) << r;
    }
}

// One device under two names is one port: given twice it is refused before anything opens.
TEST_F(Kv3ctl, TwoNamesOfOneDeviceAreOnePort) {
    writeFile("set.pct", randomBytes(23234, 6));
    const QString link = path("kv3-link");
    SimProcess sim({"--quiet", "--device-link", link});
    QString doubled = sim.devicePath();
    doubled.replace("/dev/", "/dev//");
    for (const QString& other : {doubled, link}) {
        SCOPED_TRACE(other.toStdString());
        const Result r =
            run({"pictures", "--port", sim.devicePath(), "--port", other, path("set.pct")});
        EXPECT_EQ(r.exitCode, 2) << r;
        EXPECT_TRUE(r.err.contains("указан дважды")) << r;
    }
    EXPECT_TRUE(kinds(sim.stop()).isEmpty());
}

// Bytes no entry stands for are named and kept as numbers, so a backup written back restores
// the board's own record; a file that cannot be written after the read is exit 1, "output".
TEST_F(Kv3ctl, ABackupKeepsOutOfRangeBytesAndItsWriteErrorIsAnOutputError) {
    QByteArray odd = kCustom;
    odd[0] = 3;  // a display type no entry names, still a valid record
    odd[1] = 9;  // master_clock past its entries
    odd[7] = 7;  // dsd past its entries
    odd[20] = 2; // a check box neither 0 nor 1
    SimProcess sim({"--quiet", "--record", hexArg(odd)});
    const Result read = run({"read", "--port", sim.devicePath(), "-o", path("odd.json")});
    EXPECT_EQ(read.exitCode, 0) << read;
    for (const char* named : {"display=3", "master_clock=9", "dsd=7", "mux0_44k1=2"})
        EXPECT_TRUE(read.err.contains(named)) << named << "\n" << read;
    const Result back = run({"write", "--port", sim.devicePath(), path("odd.json")});
    EXPECT_EQ(back.exitCode, 0) << back;
    EXPECT_EQ(sim.flash(), odd);
    // A number is taken back only for a byte no entry stands for.
    QJsonObject o = QJsonDocument::fromJson(configFile(kCustom)).object();
    o["master_clock"] = 2;
    writeFile("number.json", QJsonDocument(o).toJson());
    EXPECT_EQ(run({"write", "--port", sim.devicePath(), path("number.json")}).exitCode, 2);

    // A file may hold at most 512 bytes (the port's lock file fits, the record's file does not);
    // the shell ignores SIGXFSZ, so the write fails instead.
    QProcess p;
    p.start("/bin/sh",
            {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", QStringLiteral(KV3CTL_EXE),
             "read", "--port", sim.devicePath(), "-o", path("full.json"), "--json"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("\"error\":\"output\"")) << out.toStdString();
}

TEST_F(Kv3ctl, PortAutoNeedsExactlyOneBoard) {
    {
        SimProcess silent({"--quiet", "--no-identify"});
        const Result none = run({"identify", "--port", "auto"});
        EXPECT_EQ(none.exitCode, 3) << none;

        SimProcess board({"--quiet", "--version", "0x1e"});
        const Result one = run({"identify", "--port", "auto"});
        EXPECT_EQ(one.exitCode, 0) << one;
        EXPECT_EQ(one.out, "V3.0\n");
        // Found by asking every port, let go, then used.
        EXPECT_EQ(kinds(board.stop()),
                  (QStringList{"identify", "disconnect", "identify", "disconnect"}));
    }
    SimProcess a({"--quiet"});
    SimProcess b({"--quiet"});
    const Result two = run({"read", "--port", "auto"});
    EXPECT_EQ(two.exitCode, 2) << two;
    EXPECT_TRUE(two.err.contains(a.devicePath()) && two.err.contains(b.devicePath())) << two;
}

// What a write changes is told before anything else, "key: old → new" on stderr, each field a
// rule moved included; values in Russian, in English, or regardless of case.
TEST_F(Kv3ctl, AWriteTellsEachFieldItChanges) {
    struct Case {
        QStringList sets;
        QStringList changes; // stderr, line by line
    };
    const Case cases[] = {
        {{"master_clock=384Fs"}, {"master_clock: 512Fs → 384Fs"}},
        {{"master_clock=384fs"}, {"master_clock: 512Fs → 384Fs"}},
        // The output mode's rule: the format shows the word length at its position, and NOS
        // DAC goes with "PCM ONLY".
        {{"i2s_output=nos dac"},
         {"i2s_output: STEREO → NOS DAC", "i2s_format: I2S Philips → 16 bit",
          "dsd: PCM&DSD → PCM ONLY"}},
        // The selectors' rule: the input that showed S/PDIF - 3 takes USB.
        {{"input_1=S/PDIF - 3"}, {"input_1: USB → S/PDIF - 3", "input_4: S/PDIF - 3 → USB"}},
        {{"display=Dorvik V2/V3 compatible"},
         {"display: Статическая светодиодная матрица → Аналог Dorvik V2/V3"}},
        {{"display=аналог dorvik v2/v3", "mux0_44k1=TRUE", "usb_power=ALWAYS ON"},
         {"display: Статическая светодиодная матрица → Аналог Dorvik V2/V3",
          "mux0_44k1: false → true", "usb_power: on / off → always on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sets.join(' ').toStdString());
        SimProcess sim({"--quiet"});
        QStringList args = {"write", "--port", sim.devicePath()};
        for (const QString& set : c.sets)
            args << "--set" << set;
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r;
        EXPECT_EQ(r.err.split(u'\n', Qt::SkipEmptyParts), c.changes) << r;
        EXPECT_EQ(kinds(sim.stop()), (QStringList{"identify", "read-config", "write-config",
                                                  "read-config", "disconnect"}));
    }
    // The same changes for scripts: the values as a configuration file holds them.
    SimProcess sim({"--quiet"});
    const Result r =
        run({"write", "--port", sim.devicePath(), "--set", "input_1=S/PDIF - 3", "--json"});
    EXPECT_EQ(r.exitCode, 0) << r;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o["changes"].toArray(),
              (QJsonArray{QJsonObject{{"key", "input_1"}, {"old", "USB"}, {"new", "S/PDIF - 3"}},
                          QJsonObject{{"key", "input_4"}, {"old", "S/PDIF - 3"}, {"new", "USB"}}}))
        << r;
    EXPECT_TRUE(o["verified"].toBool());
}

// A write that changes no byte sends no write frame, says so and succeeds; for scripts the
// changes are an empty list and nothing is "written". A file of the board's own record is such a
// write as well.
TEST_F(Kv3ctl, AWriteThatChangesNothingSendsNothing) {
    writeFile("same.json", configFile(kFactory));
    for (const QStringList& what :
         {QStringList{"--set", "master_clock=512Fs"},
          QStringList{"--set", "i2s_output=STEREO", "--set", "dsd=PCM&DSD"},
          QStringList{"%dir/same.json"}}) {
        SCOPED_TRACE(what.join(' ').toStdString());
        SimProcess sim({"--quiet"});
        QStringList args = QStringList{"write", "--port", sim.devicePath()} + what;
        args.replaceInStrings("%dir", dir_.path());
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r;
        EXPECT_EQ(r.err, "изменений нет: на плате уже эта конфигурация\n") << r;
        EXPECT_EQ(r.out, sim.devicePath() +
                             ": на плату ничего не записано: она уже хранит эту конфигурацию\n")
            << r;
        const Result json = run(args + QStringList{"--json"});
        EXPECT_EQ(json.exitCode, 0) << json;
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_TRUE(o["ok"].toBool()) << json;
        EXPECT_EQ(o["changes"].toArray(), QJsonArray()) << json;
        EXPECT_FALSE(o["written"].toBool(true)) << json;
        EXPECT_FALSE(o["verified"].toBool(true)) << json;
        EXPECT_FALSE(o.contains("bytes")) << json;
        const QJsonObject t = sim.stop();
        EXPECT_EQ(kinds(t), (QStringList{"identify", "read-config", "disconnect", "identify",
                                         "read-config", "disconnect"}));
        EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
        EXPECT_EQ(sim.flash(), kFactory);
    }
}

// The --set options are one edit: given in either order they give the same record, or the same
// refusal with nothing written.
TEST_F(Kv3ctl, TheOrderOfSetOptionsChangesNothing) {
    struct Case {
        QStringList sets;
        int exitCode;
    };
    const Case cases[] = {
        {{"i2s_format=16 bit", "i2s_output=NOS DAC"}, 0},
        {{"input_1=S/PDIF - 3", "input_4=S/PDIF - 1"}, 0},
        {{"input_1=S/PDIF - 3", "input_2=S/PDIF - 3"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sets.join(' ').toStdString());
        std::optional<Result> first;
        QByteArray firstFlash;
        for (const bool reversed : {false, true}) {
            SimProcess sim({"--quiet"});
            QStringList args = {"write", "--port", sim.devicePath()};
            for (qsizetype i = 0; i < c.sets.size(); ++i)
                args << "--set" << c.sets[reversed ? c.sets.size() - 1 - i : i];
            const Result r = run(args);
            EXPECT_EQ(r.exitCode, c.exitCode) << r;
            const QStringList sent = kinds(sim.stop());
            EXPECT_EQ(sent.contains("write-config"), c.exitCode == 0)
                << sent.join(' ').toStdString();
            if (!first) {
                first = r;
                firstFlash = sim.flash();
                continue;
            }
            EXPECT_EQ(r.err, first->err);
            EXPECT_EQ(sim.flash().toHex(' ').toStdString(), firstFlash.toHex(' ').toStdString());
        }
        if (c.exitCode == 0)
            EXPECT_NE(firstFlash, kFactory);
        else
            EXPECT_TRUE(first->err.contains("input_")) << *first;
    }
}

// A result that cannot be written out is a failure, exit 1 ("output"): stdout onto /dev/full
// (a full disk's error), over the file size limit, or closed; the same for stderr.
TEST_F(Kv3ctl, OutputThatCannotBeWrittenIsAFailure) {
    const QString data = path("data");
    const kv3::ConfigBackups backups(data + "/kv3-tools/backups");
    ASSERT_TRUE(backups.save(kv3::kFactoryDefaults, 10, "/dev/ttyUSB0").ok());
    SimProcess sim({"--quiet"});
    const QString port = sim.devicePath();
    const QStringList commands[] = {
        {"identify", "--port", port},
        {"identify", "--port", port, "--json"},
        {"read", "--port", port},
        {"write", "--port", port, "--set", "master_clock=384Fs"},
        {"backups"},
        {"backups", "--json"},
        {"ports"},
        {"--help"},
    };
    // sh runs kv3ctl with its output sent where the case says.
    struct Target {
        const char* what;
        const char* redirect;
        const char* reason; // the system's words, on stderr where stderr works
    };
    const Target targets[] = {
        {"stdout on /dev/full", ">/dev/full", "на диске нет места (No space left on device)"},
        // The file already holds what the limit allows (the port's lock file stays below it).
        {"stdout onto a file at its size limit", ">>\"$KV3_OUT\"",
         "файл слишком велик (File too large)"},
        {"stdout closed", ">&-", "ошибка системы (Bad file descriptor)"},
    };
    for (const QStringList& command : commands) {
        for (const Target& t : targets) {
            SCOPED_TRACE(command.join(' ').toStdString() + ", " + t.what);
            writeFile("out.txt", QByteArray(512, 'x'));
            QProcess p;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert("XDG_DATA_HOME", data);
            e.insert("KV3_OUT", path("out.txt"));
            p.setProcessEnvironment(e);
            p.start("/bin/sh", QStringList{"-c",
                                           QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" "
                                                          "\"$@\" %1")
                                               .arg(QLatin1String(t.redirect)),
                                           QStringLiteral(KV3CTL_EXE)} +
                                   command);
            ASSERT_TRUE(p.waitForFinished(60000));
            const QString err = QString::fromUtf8(p.readAllStandardError());
            EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
            EXPECT_TRUE(
                err.contains("не удаётся вывести результат в stdout: " + QString::fromUtf8(t.reason)))
                << err.toStdString();
        }
    }
    // A message that cannot be written is lost output too (the write tells its changes on
    // stderr); the board was written all the same.
    QProcess p;
    p.start("/bin/sh", {"-c", "exec \"$0\" \"$@\" 2>/dev/full", QStringLiteral(KV3CTL_EXE), "write",
                        "--port", port, "--set", "master_clock=768Fs"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(port)) << "the result";
    EXPECT_EQ(sim.flash()[1], 3) << "768Fs";
    // The closed stdout was never taken by the port: the board got only its own commands.
    const QJsonObject transcript = sim.stop();
    EXPECT_TRUE(transcript["unexpected"].toArray().isEmpty());
}

// A port that is there but that the user may not open: kv3ctl, run as a user outside the
// device's group, names the group and the command that joins it, in the language asked for,
// before the system's words; the board hears nothing.
TEST_F(Kv3ctl, APortWithoutPermissionSaysWhatToDo) {
    const passwd* nobody = ::getpwnam("nobody");
    const group* dialout = ::getgrnam("dialout");
    if (!nobody || !dialout || ::geteuid() != 0 ||
        QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "needs root, setpriv, the user nobody and the group dialout";
    SimProcess sim({"--quiet"});
    const QByteArray device = QFile::encodeName(sim.devicePath());
    ASSERT_EQ(::chown(device.constData(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(device.constData(), 0660), 0);
    struct Case {
        const char* language;
        QString said;
    } cases[] = {
        {"ru", QStringLiteral("Нет доступа к %1: устройство принадлежит группе \"dialout\", в "
                              "которую ваш пользователь не входит. Добавьте себя в неё командой\n"
                              "sudo usermod -aG dialout $USER\n"
                              "затем выйдите из системы и войдите снова.")},
        {"en", QStringLiteral("No access to %1: the device belongs to the group \"dialout\", "
                              "which your user is not in. Add yourself to it with\n"
                              "sudo usermod -aG dialout $USER\n"
                              "then log out and log in again.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QProcess p;
        p.start(QStringLiteral("setpriv"), {"--reuid=" + QString::number(nobody->pw_uid),
                                            "--regid=" + QString::number(nobody->pw_gid),
                                            "--clear-groups", QStringLiteral(KV3CTL_EXE), "--lang",
                                            c.language, "identify", "--port", sim.devicePath()});
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(c.said.arg(sim.devicePath()))) << err.toStdString();
        const qsizetype system =
            err.indexOf(QStringLiteral("\n(Unable to open com port %1: system error 13 (")
                            .arg(sim.devicePath()));
        EXPECT_GT(system, err.indexOf(QStringLiteral("sudo usermod"))) << err.toStdString();
    }
    EXPECT_EQ(kinds(sim.stop()), QStringList{});
}

// One holder per board, whatever the name: while one kv3ctl uploads, another one, through a
// link to the same device (root passes the terminal's exclusive mode), is refused as busy and
// sends nothing; the message names the holder. A probe reports the port as busy.
TEST_F(Kv3ctl, ABoardHasOneHolderWhateverItsName) {
    writeFile("big.kv3", randomBytes(60000, 9));
    const QString link = path("board-link");
    SimProcess sim({"--quiet", "--baud", "115200", "--device-link", link});
    QProcess holder;
    holder.start(QStringLiteral(KV3CTL_EXE),
                 {"flash", "--port", sim.devicePath(), path("big.kv3")});
    holder.closeWriteChannel();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<QJsonObject> t = transfersOf(sim.snapshot(), "firmware");
            return !t.isEmpty() && t[0]["exchanges"].toArray().size() >= 2;
        },
        20000));
    const QString named =
        QStringLiteral("Порт занят программой kv3ctl, pid %1.").arg(holder.processId());
    for (const QString& port : {link, sim.devicePath()}) {
        SCOPED_TRACE(port.toStdString());
        const Result r = run({"write", "--port", port, "--set", "master_clock=256Fs"});
        EXPECT_EQ(r.exitCode, 1) << r;
        EXPECT_EQ(r.err, "kv3ctl: " + port + ": " + named + "\n") << r;
        const Result json = run({"identify", "--port", port, "--json"});
        EXPECT_EQ(json.exitCode, 1) << json;
        const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
        EXPECT_EQ(o["error"].toString(), "busy") << json;
        EXPECT_EQ(o["message"].toString(), named) << json;
    }
    const Result probe = run({"ports", "--probe", "--json"});
    bool listed = false;
    for (const QString& line : probe.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        if (o["port"].toString() != sim.devicePath())
            continue;
        listed = true;
        EXPECT_FALSE(o["board"].toBool(true)) << probe;
        EXPECT_EQ(o["error"].toString(), named) << probe;
    }
    EXPECT_TRUE(listed) << probe;
    ::kill(pid_t(holder.processId()), SIGINT);
    ASSERT_TRUE(holder.waitForFinished(10000));
    // The board heard only the holder: one identify and one read, then the upload.
    const QJsonObject t = sim.stop();
    EXPECT_EQ(kinds(t).mid(0, 3), (QStringList{"identify", "read-config", "firmware"}));
    EXPECT_EQ(kinds(t).count("identify"), 1) << kinds(t).join(' ').toStdString();
    EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
    EXPECT_EQ(sim.flash(), kFactory);
}

// --dry-run reads the board and tells the changes; no write frame goes out.
TEST_F(Kv3ctl, ADryRunWritesNothing) {
    writeFile("custom.json", configFile(kCustom));
    for (const QStringList& what :
         {QStringList{"--set", "master_clock=384Fs"}, QStringList{"%dir/custom.json"}}) {
        SCOPED_TRACE(what.join(' ').toStdString());
        SimProcess sim({"--quiet"});
        QStringList args = QStringList{"write", "--dry-run", "--port", sim.devicePath()} + what;
        args.replaceInStrings("%dir", dir_.path());
        const Result r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r;
        EXPECT_TRUE(r.err.contains("master_clock: 512Fs → ")) << r;
        EXPECT_TRUE(r.out.contains("Пробный запуск: на плату ничего не записано")) << r;
        const QJsonObject t = sim.stop();
        EXPECT_EQ(kinds(t), (QStringList{"identify", "read-config", "disconnect"}));
        EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
        EXPECT_EQ(sim.flash(), kFactory);
    }
}

// A board that keeps something else than it was sent is caught by the read back; --no-verify
// does not read it.
TEST_F(Kv3ctl, TheRecordReadBackMustBeTheOneWritten) {
    SimProcess sim({"--quiet", "--store-differs", "1"});
    const Result r = run({"write", "--port", sim.devicePath(), "--set", "master_clock=384Fs"});
    EXPECT_EQ(r.exitCode, 1) << r;
    EXPECT_TRUE(r.err.contains("master_clock (записано 384Fs, прочитано 512Fs)")) << r;
    EXPECT_EQ(r.out, "") << r;
    const Result json =
        run({"write", "--port", sim.devicePath(), "--set", "master_clock=1024Fs", "--json", "-q"});
    EXPECT_EQ(json.exitCode, 1) << json;
    EXPECT_TRUE(json.out.contains("\"error\":\"verify\"")) << json;
    const Result unchecked =
        run({"write", "--port", sim.devicePath(), "--set", "master_clock=384Fs", "--no-verify"});
    EXPECT_EQ(unchecked.exitCode, 0) << unchecked;
    const QStringList write = {"identify", "read-config", "write-config"};
    const QStringList verified = write + QStringList{"read-config", "disconnect"};
    EXPECT_EQ(kinds(sim.stop()), verified + verified + write + QStringList{"disconnect"});
}

// SIGINT, SIGTERM and SIGHUP during an upload at the real line speed: no further chunk, 01 09
// in its place, the port closed, "прервано", 128 + the signal. Every board given is let go.
TEST_F(Kv3ctl, ASignalLetsEveryBoardGo) {
    writeFile("big.kv3", randomBytes(60000, 7));
    writeFile("set.pct", randomBytes(23234, 8));
    struct Case {
        int signal;
        int boards;
        const char* file;
        const char* kind;
        bool twice = false; // a second signal ends at once
    };
    const Case cases[] = {
        {SIGINT, 1, "big.kv3", "firmware"},       {SIGTERM, 1, "set.pct", "pictures"},
        {SIGHUP, 1, "big.kv3", "firmware"},       {SIGINT, 2, "big.kv3", "firmware"},
        {SIGINT, 1, "big.kv3", "firmware", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << ", " << c.boards << " boards"
                                        << (c.twice ? ", twice" : ""));
        std::vector<std::unique_ptr<SimProcess>> boards;
        QStringList args = {
            QString::fromLatin1(c.kind == QLatin1String("firmware") ? "flash" : "pictures"),
            path(c.file)};
        for (int i = 0; i < c.boards; ++i) {
            boards.push_back(std::make_unique<SimProcess>(
                QStringList{"--quiet", "--baud", "115200", "--answer-timeout", "300"}));
            args << "--port" << boards.back()->devicePath();
        }
        QProcess p;
        p.start(QStringLiteral(KV3CTL_EXE), args);
        p.closeWriteChannel();
        // Once every board is taking chunks.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(boards.begin(), boards.end(), [&](const auto& b) {
                    const QList<QJsonObject> t = transfersOf(b->snapshot(), c.kind);
                    return !t.isEmpty() && t[0]["exchanges"].toArray().size() >= 4;
                });
            },
            20000));
        ::kill(pid_t(p.processId()), c.signal);
        if (c.twice)
            ::kill(pid_t(p.processId()), c.signal);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 128 + c.signal);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (!c.twice) {
            EXPECT_TRUE(err.contains("прервано")) << err.toStdString();
            // A cut firmware upload tells what the board now holds.
            EXPECT_EQ(err.contains("плата может хранить неполную прошивку; прошейте её снова"),
                      c.kind == QLatin1String("firmware"))
                << err.toStdString();
        }
        for (const auto& board : boards) {
            // The board waits for the rest of the chunk it asked for, then gives up.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return transfersOf(board->snapshot(), c.kind)[0]["status"] != "interrupted";
                },
                10000));
            const QList<QJsonObject> t = transfersOf(board->stop(), c.kind);
            ASSERT_EQ(t.size(), 1);
            const QJsonArray exchanges = t[0]["exchanges"].toArray();
            if (!c.twice) {
                // The request after the signal got 01 09, and the upload ended there.
                EXPECT_EQ(exchanges.last()["answer"].toString(), "01 09");
                EXPECT_LT(exchanges.size() * 32, QFileInfo(path(c.file)).size());
            }
        }
    }
}

// A signal while the board is still asked for its version: the board gets 01 09 all the same.
TEST_F(Kv3ctl, ASignalDuringIdentifyLetsTheBoardGo) {
    SimProcess sim({"--quiet", "--split-identify", "--split-ms", "3000"});
    QProcess p;
    p.start(QStringLiteral(KV3CTL_EXE), {"identify", "--port", sim.devicePath()});
    p.closeWriteChannel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kinds(sim.snapshot()).contains("identify"); }, 10000));
    ::kill(pid_t(p.processId()), SIGINT);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 130);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()),
              "kv3ctl: " + sim.devicePath() + ": прервано\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return kinds(sim.snapshot()) == QStringList{"identify", "disconnect"};
        },
        5000))
        << kinds(sim.snapshot()).join(' ').toStdString();
}

} // namespace

// The options every command takes may stand before it, --port also as -p; a value is taken
// regardless of its case, spaces and punctuation where only one entry reads so.
TEST_F(Kv3ctl, CommonOptionsBeforeTheCommandAndLooseValues) {
    SimProcess sim({"--quiet"});
    const QString port = sim.devicePath();
    struct Case {
        QStringList args;
        int exitCode;
        QString expected; // in stdout and stderr together
    };
    const Case cases[] = {
        {{"--port", port, "identify"}, 0, "V1.0"},
        {{"-p", port, "identify"}, 0, "V1.0"},
        {{"identify", "-p", port}, 0, "V1.0"},
        {{"--json", "--port=" + port, "--lang", "en", "identify"}, 0, "\"version\":\"V1.0\""},
        {{"-p", port, "--baud", "115200", "write", "--set", "input_1=spdif 3"},
         0,
         "input_1: USB → S/PDIF - 3"},
        {{"-p", port, "write", "--set", "input_2=spdif"}, 2, "«input_2»"},
        {{"--port", port, "frob"}, 2, "неизвестная команда «frob»"},
        {{"-p", port, "ports"}, 2, "-p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r;
        EXPECT_TRUE((r.out + r.err).contains(c.expected)) << r;
    }
    EXPECT_EQ(kinds(sim.stop()).count("write-config"), 1);
    EXPECT_EQ(std::uint8_t(sim.flash()[qsizetype(kv3::offset::input1)]), 3);
}

TEST_F(Kv3ctl, SpeaksEnglishOnRequest) {
    const auto cyrillic = [](const QString& text) {
        return std::any_of(text.begin(), text.end(),
                           [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4ff; });
    };
    writeFile("short.pct", randomBytes(23233, 1));
    SimProcess sim({"--quiet"});
    const QString port = sim.devicePath();
    struct Case {
        QStringList args;
        QStringList env;
        int exitCode;
        QString expected; // in stdout and stderr together
        bool english;     // nothing in Russian
    };
    const Case cases[] = {
        {{"--lang", "en", "--help"}, {}, 0, "Exit codes:", true},
        {{"--help"}, {"KV3_LANG=en"}, 0, "Commands:", true},
        {{"--help"}, {}, 0, "Коды завершения:", false},
        // The command line comes before the environment, and --lang may follow the command.
        {{"identify", "--lang", "ru"}, {"KV3_LANG=en"}, 2, "не указан порт", false},
        {{"identify", "--lang=en"}, {}, 2, "no port given: --port PORT", true},
        {{"pictures", "%dir/short.pct", "--port", port},
         {"KV3_LANG=en"},
         2,
         "a picture file is exactly 23234 bytes",
         true},
        {{"identify", "--port", port, "--lang", "en"}, {}, 0, "V1.0", true},
        // The command line parser's own errors are told in the language chosen.
        {{"identify", "--port", port, "extra"}, {}, 2, "лишние аргументы: extra", false},
        {{"--lang", "en"}, {}, 2, "no command given: ports, identify", true},
        {{"frob", "--port", port}, {}, 2, "неизвестная команда «frob»", false},
        {{"--lang", "en", "frob"}, {}, 2, "unknown command \"frob\"", true},
        // The keys' values in the help are those of the language asked for.
        {{"--lang", "en", "write", "--help"}, {}, 0, "\"Static LED matrix\"", true},
        {{"write", "--help"}, {}, 0, "\"Статическая светодиодная матрица\"", false},
        // A language the programs do not speak is a usage error; the rest stays Russian.
        {{"--lang", "de", "identify", "--port", port}, {}, 2, "--lang", false},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        args.replaceInStrings("%dir", dir_.path());
        SCOPED_TRACE(args.join(' ').toStdString() + " " + c.env.join(' ').toStdString());
        const Result r = run(args, c.env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r;
        EXPECT_TRUE((r.out + r.err).contains(c.expected)) << r;
        if (c.english) {
            EXPECT_FALSE(cyrillic(r.out + r.err)) << r;
        }
    }
    // Of all these, only the one identify that was not refused reached the board.
    EXPECT_EQ(kinds(sim.stop()).count("identify"), 1);
}

// 22 boards whose new firmware erases the record, in one run: every copy a warning names is
// there afterwards and writes the board's record back, whatever 20 copies were there before;
// the owner's prune then keeps the newest 20.
TEST_F(Kv3ctl, EveryCopyAWarningNamesStaysAndRestores) {
    writeFile("new.kv3", randomBytes(64, 21));
    QTemporaryDir data;
    const QStringList env = {"XDG_DATA_HOME=" + data.path()};
    const kv3::ConfigBackups store(data.filePath("kv3-tools/backups"));
    for (int n = 0; n < 20; ++n) // copies of earlier days whose boards kept their record
        store.release(store.save(kv3::kFactoryDefaults, 10, "/dev/ttyUSB9").path);
    std::vector<std::unique_ptr<SimProcess>> boards;
    QStringList args = {"flash", path("new.kv3")};
    for (int i = 0; i < 22; ++i) {
        boards.push_back(std::make_unique<SimProcess>(
            QStringList{"--quiet", "--record", hexArg(kCustom), "--wipe-record-after-firmware"}));
        args << "--port" << boards.back()->devicePath();
    }
    const Result r = run(args, env);
    EXPECT_EQ(r.exitCode, 0) << r;
    EXPECT_TRUE(r.out.contains(QStringLiteral("итог: успешно 22 из 22"))) << r;
    for (const auto& board : boards) {
        const QString port = board->devicePath();
        SCOPED_TRACE(port.toStdString());
        const QString said = QStringLiteral("\n") + port +
                             QStringLiteral(": предупреждение: после новой прошивки на плате нет "
                                            "действительной конфигурации. Копия прежней "
                                            "конфигурации: ");
        const qsizetype at = ("\n" + r.err).indexOf(said);
        ASSERT_GE(at, 0) << r;
        const QString copy = ("\n" + r.err).mid(at + said.size()).section(QLatin1Char(';'), 0, 0);
        ASSERT_TRUE(QFileInfo::exists(copy)) << copy.toStdString();
        const Result restored = run({"write", "--port", port, copy}, env);
        EXPECT_EQ(restored.exitCode, 0) << restored;
        EXPECT_EQ(board->flash().toHex(), kCustom.toHex());
    }
    // The 20 older copies, whose boards held their record, rotated away; the 22 held ones,
    // written back and read back the same, are held no more, and a prune keeps 20 of them.
    const Result listed = run({"backups", "--json"}, env);
    EXPECT_EQ(listed.out.count("\"held\":true"), 0) << listed;
    EXPECT_EQ(listed.out.count('\n'), 22) << listed;
    const Result pruned = run({"backups", "--prune"}, env);
    EXPECT_EQ(pruned.exitCode, 0) << pruned;
    EXPECT_EQ(pruned.out, QStringLiteral("удалено копий: 2, осталось: 20\n")) << pruned;
    EXPECT_EQ(store.list().size(), std::size_t(20));
}

// Every way a firmware run can fail after its copy was kept names the copy, -q included, and
// leaves it held; an upload cut short by a silent line or a lost port says that the board may
// hold incomplete firmware and must be flashed again.
TEST_F(Kv3ctl, EveryFailureAfterTheCopyNamesIt) {
    writeFile("new.kv3", randomBytes(6000, 22));
    writeFile("small.kv3", randomBytes(64, 24)); // for a board at a real, slow line speed
    struct Case {
        const char* name;
        QStringList simArgs;
        QStringList args;
        int exitCode;
        QString said;
        bool cut = false; // the upload was cut short
        int signal = 0;   // sent once the transcript shows `signalAt`
        const char* signalAt = nullptr;
    };
    const Case cases[] = {
        {"no answer after the firmware",
         {"--restart-after-firmware", "3000"},
         {"-q"},
         1,
         "после прошивки плата не ответила на запрос версии"},
        {"a line that goes silent", {"--no-done"}, {"-q"}, 1, "перестал отвечать", true},
        {"a port that is lost", {"--hangup-after", "20"}, {"-q"}, 1, "потеряна", true},
        {"a copy the board stores otherwise",
         {"--wipe-record-after-firmware", "--store-differs", "1"},
         {"-q", "--keep-config"},
         1,
         "проверка не прошла"},
        {"SIGTERM while the board restarts",
         {"--restart-after-firmware", "3000"},
         {},
         143,
         "прервано",
         false,
         SIGTERM,
         "restart"},
        {"SIGINT while the copy is written back",
         {"--wipe-record-after-firmware", "--baud", "600"},
         {"--keep-config", "--small"},
         130,
         "прервано",
         false,
         SIGINT,
         "write-config"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        SimProcess sim(QStringList{"--quiet", "--record", hexArg(kCustom)} + c.simArgs);
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_DATA_HOME", data.path());
        if (!c.signal) // the board at a slow line speed takes longer than that for a chunk
            e.insert("KV3CTL_TEST_STALL_TIMEOUT_MS", "300");
        e.insert("KV3CTL_TEST_RETURN_TIMEOUT_MS", "1000");
        p.setProcessEnvironment(e);
        QStringList args = c.args;
        const bool small = args.removeAll("--small") > 0;
        p.start(QStringLiteral(KV3CTL_EXE),
                QStringList{"flash", path(small ? "small.kv3" : "new.kv3"), "--port",
                            sim.devicePath()} +
                    args);
        p.closeWriteChannel();
        if (c.signal) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return kinds(sim.snapshot()).contains(c.signalAt); }, 30000));
            ::kill(pid_t(p.processId()), c.signal);
        }
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.exitCode) << err.toStdString();
        const std::vector<kv3::ConfigBackups::Entry> copies =
            kv3::ConfigBackups(data.filePath("kv3-tools/backups")).list();
        ASSERT_EQ(copies.size(), 1u) << err.toStdString();
        EXPECT_TRUE(copies[0].held);
        EXPECT_TRUE(err.contains(c.said)) << err.toStdString();
        // The failure itself names the copy (with -q, no step told it before).
        const QString failure = err.section(QStringLiteral("kv3ctl: "), -1);
        EXPECT_TRUE(failure.contains(copies[0].path)) << err.toStdString();
        EXPECT_EQ(failure.contains("плата может хранить неполную прошивку; прошейте её снова"),
                  c.cut)
            << err.toStdString();
        EXPECT_EQ(kv3::ConfigFile::read(copies[0].path).record, toRecord(kCustom));
    }
}

// After new firmware the board is asked for its version once the line settled: the same, a
// lower or an unreadable version is told and ends with exit code 4 (the record is checked all
// the same); stale bytes before the reply are not taken for the version.
TEST_F(Kv3ctl, AFirmwareThatDoesNotRaiseTheVersionIsTold) {
    writeFile("new.kv3", randomBytes(300, 23));
    struct Case {
        const char* name;
        QStringList simArgs;
        int exitCode;
        QString said; // on stderr, or on stdout for a success
        const char* version;
    };
    const Case cases[] = {
        {"the same", {"--new-version", "10"}, 4, "ту же версию, что до неё (версия V1.0", "V1.0"},
        {"a lower", {"--version", "12", "--new-version", "11"}, 4,
         "более старую версию (версия V1.1; до прошивки: версия V1.2)", "V1.1"},
        {"an unreadable", {"--new-version", "0"}, 4,
         "сообщает не версию, а неизвестная версия (байт 0)", nullptr},
        {"stale bytes before the reply", {"--stray-before-reply", "930a"}, 0,
         "Прошивка успешно обновлена! версия V1.1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        SimProcess sim(QStringList{"--quiet", "--record", hexArg(kCustom)} + c.simArgs);
        const Result r = run({"flash", path("new.kv3"), "--port", sim.devicePath()},
                             {"XDG_DATA_HOME=" + data.path()});
        EXPECT_EQ(r.exitCode, c.exitCode) << r;
        EXPECT_TRUE((r.out + r.err).contains(c.said)) << r;
        EXPECT_FALSE((r.out + r.err).contains("версия неизвестная")) << r;
        const Result json = run({"identify", "--port", sim.devicePath(), "--json"});
        if (c.version) {
            EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object()["version"].toString(),
                      c.version);
        }
        const QJsonObject t = sim.stop();
        EXPECT_EQ(kinds(t).mid(0, 7), (QStringList{"identify", "read-config", "firmware",
                                                   "identify", "identify", "read-config",
                                                   "disconnect"}))
            << "the record is checked all the same";
    }
    // In JSON, for scripts.
    SimProcess same({"--quiet", "--new-version", "10"});
    QTemporaryDir data;
    const Result r = run({"flash", path("new.kv3"), "--port", same.devicePath(), "--json"},
                         {"XDG_DATA_HOME=" + data.path()});
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o["error"].toString(), "version-not-newer") << r;
    EXPECT_EQ(o["exit"].toInt(), 4) << r;
    EXPECT_EQ(o["version"].toString(), "V1.0") << r;
    EXPECT_EQ(o["old_version_byte"].toInt(), 10) << r;
    EXPECT_EQ(o["config"].toString(), "kept") << r;
}

// A board that holds no valid record (first byte 06, the rest 00): a write says so instead of
// a "before" decoded from its bytes; a read is exit 1, a case the help names.
TEST_F(Kv3ctl, ABoardWithoutAValidRecordHasNoBefore) {
    QByteArray invalid(41, '\0');
    invalid[0] = 6;
    SimProcess sim({"--quiet", "--record", hexArg(invalid)});
    writeFile("a.json", configFile(kCustom));
    const Result r = run({"write", "--port", sim.devicePath(), path("a.json")});
    EXPECT_EQ(r.exitCode, 0) << r;
    EXPECT_TRUE(r.err.contains(QStringLiteral(
        "на плате не было действительной конфигурации: записывается вся конфигурация из файла")))
        << r;
    EXPECT_FALSE(r.err.contains(QStringLiteral("→"))) << r;
    EXPECT_EQ(sim.flash().toHex(), kCustom.toHex());
    SimProcess again({"--quiet", "--record", hexArg(invalid)});
    const Result json = run({"write", "--port", again.devicePath(), path("a.json"), "--json"});
    const QJsonArray changes =
        QJsonDocument::fromJson(json.out.toUtf8()).object()["changes"].toArray();
    ASSERT_FALSE(changes.isEmpty()) << json;
    for (const QJsonValue& c : changes)
        EXPECT_TRUE(c.toObject()["old"].isNull()) << json;
    SimProcess third({"--quiet", "--record", hexArg(invalid)});
    const Result read = run({"read", "--port", third.devicePath()});
    EXPECT_EQ(read.exitCode, 1) << read;
    const Result help = run({"--help"});
    EXPECT_TRUE(help.out.contains(QStringLiteral("нет действительной конфигурации для read"))) << help;
    EXPECT_TRUE(help.out.contains(QStringLiteral("  4  после прошивки"))) << help;
}

// --set on a board whose record holds bytes past their fields' entries changes only the fields
// it names: the other bytes stay as the board held them.
TEST_F(Kv3ctl, SetKeepsTheOtherFieldsBytes) {
    QByteArray odd = kCustom;
    odd[1] = 9;  // master_clock past its entries
    odd[7] = 7;  // dsd past its entries
    odd[20] = 2; // a check box neither 0 nor 1
    SimProcess sim({"--quiet", "--record", hexArg(odd)});
    const Result r = run({"write", "--port", sim.devicePath(), "--set", "usb_power=on / off"});
    EXPECT_EQ(r.exitCode, 0) << r;
    QByteArray expected = odd;
    QByteArray after = sim.flash();
    expected[28] = after[28]; // the field set
    EXPECT_EQ(after.toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << r;
}
