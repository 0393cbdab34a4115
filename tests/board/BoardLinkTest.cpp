#include "BoardConnection.h"
#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "ConfigModel.h"
#include "CopyRestore.h"
#include "FirmwareUpdate.h"
#include "LinkFakes.h"
#include "PortOpen.h"
#include "RecordWrite.h"
#include "SpecialFiles.h"
#include "UploadFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kv3;
using namespace kv3::test;

namespace {

const Bytes kIdentifyFrame{0x01, 0x04};
const Bytes kReadFrame{0x01, 0x01, 0x00, 0x29};

} // namespace

// ---------------------------------------------------------------- identification

TEST_F(LinkTest, IdentifyShowsVersionAndAsksForTheRecord) {
    struct Case {
        std::uint8_t version;
        const char* shown; // nullptr: the label keeps its text
    } cases[] = {{0x01, "V0.1"}, {0x09, "V0.9"},  {0x0A, "V1.0"},  {0x1D, "V2.9"}, {0x1E, "V3.0"},
                 {0xFF, "V_CL"}, {0x1F, nullptr}, {0x00, nullptr}, {0xFE, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.version));
        FakePort p = LinkRig::openPort();
        BoardLink l(p);
        RecordingView v(l);
        EXPECT_TRUE(l.enables().setupPort);
        l.beginConnect();
        EXPECT_EQ(l.state(), lkIdentify);
        l.sendIdentify();
        EXPECT_EQ(p.written, kIdentifyFrame);
        EXPECT_TRUE(l.identifyTimerActive());

        p.incoming = {rpIdentify, c.version};
        l.received();
        Bytes expected = kIdentifyFrame;
        expected.insert(expected.end(), kReadFrame.begin(), kReadFrame.end());
        EXPECT_EQ(p.written, expected);
        EXPECT_EQ(v.versions, c.shown ? QStringList{QString::fromUtf8(c.shown)} : QStringList{});
        EXPECT_EQ(versionText(c.version), c.shown ? QString::fromUtf8(c.shown) : QString());
        EXPECT_TRUE(l.isIdentified());
        EXPECT_FALSE(l.identifyTimerActive());
        EXPECT_EQ(l.state(), lkReadConfig);
        EXPECT_EQ(l.configCount(), 0);
        const ControlEnables e = l.enables();
        EXPECT_TRUE(e.config);
        EXPECT_FALSE(e.writeConfig); // not before the record has been read
        EXPECT_FALSE(e.openFiles);
        EXPECT_FALSE(e.setupPort);
    }
}

TEST_F(LinkTest, WithoutTheRecordReadTheLinkIsIdleOnceTheVersionIsKnown) {
    link.setReadRecordOnIdentify(false);
    link.beginConnect();
    link.sendIdentify();
    port.incoming = {rpIdentify, 0x0B};
    link.received();
    EXPECT_EQ(port.written, kIdentifyFrame);
    EXPECT_EQ(view.versions, QStringList{"V1.1"});
    EXPECT_EQ(link.state(), lkIdle);
    EXPECT_FALSE(link.identifyTimerActive());
    EXPECT_TRUE(link.enables().writeConfig);
    // Nothing more is awaited; the board is let go with 01 09.
    link.disconnect();
    EXPECT_EQ(port.written, (Bytes{0x01, 0x04, 0x01, 0x09}));
}

TEST_F(LinkTest, IdentifyWaitsForBothReplyBytesAndDropsOtherReplies) {
    link.beginConnect();
    link.sendIdentify();
    // Stale bytes before the reply are skipped; the reply itself comes apart.
    board({0x00, 0x0A, 0x55, rpIdentify});
    EXPECT_EQ(link.state(), lkIdentify);
    EXPECT_TRUE(view.versions.isEmpty());
    board({0x0B});
    EXPECT_EQ(link.state(), lkReadConfig);
    EXPECT_EQ(view.versions, QStringList{"V1.1"});
    EXPECT_EQ(port.written, (Bytes{0x01, 0x04, 0x01, 0x01, 0x00, 0x29}));

    FakePort p = LinkRig::openPort();
    BoardLink other(p);
    other.beginConnect();
    other.sendIdentify();
    p.incoming = {0x92, 0x0A};
    other.received();
    EXPECT_TRUE(p.incoming.empty());
    EXPECT_EQ(other.state(), lkIdentify);
    EXPECT_FALSE(other.isIdentified());
    EXPECT_EQ(p.written, kIdentifyFrame);
}

TEST_F(LinkTest, TimeoutWithoutReplyClosesThePortAfterTheMessage) {
    link.beginConnect();
    link.sendIdentify();
    EXPECT_TRUE(timedOut());
    EXPECT_FALSE(link.identifyTimerActive());
    EXPECT_TRUE(port.isOpenNow) << "closed only once the message is dismissed";
    link.noBoardDismissed();
    EXPECT_FALSE(port.isOpenNow);
    EXPECT_EQ(link.state(), lkIdle);
    EXPECT_TRUE(link.enables().setupPort);
    EXPECT_FALSE(link.enables().config);

    // "настроить.." runs the sequence again on the reopened port.
    port.isOpenNow = true;
    port.written.clear();
    link.beginConnect();
    link.sendIdentify();
    EXPECT_EQ(port.written, kIdentifyFrame);
}

TEST_F(LinkTest, ReplyWhileTheTimeoutMessageIsOpenIsTakenAndKeepsThePort) {
    link.beginConnect();
    link.sendIdentify();
    ASSERT_TRUE(timedOut());
    // The message is open; the reply arrives and is handled.
    board({rpIdentify, 0x0C});
    EXPECT_TRUE(link.isIdentified());
    EXPECT_EQ(view.versions, QStringList{"V1.2"});
    link.noBoardDismissed();
    EXPECT_TRUE(port.isOpenNow);
    EXPECT_EQ(link.state(), lkReadConfig);
    EXPECT_FALSE(link.enables().setupPort);
    // A later time-out of an identified board reports nothing.
    EXPECT_FALSE(timedOut());
}

// The waits the programs ship with, in milliseconds, as a link has them when nothing sets them:
// the one of the faces' connection as well as one built alone. The board gets one second to
// tell its version, ten seconds of silence end a transfer, and a board restarting after new
// firmware gets ten seconds to answer.
TEST(LinkWaits, TheShippedWaitsAreOneSecondAndTenSeconds) {
    const struct {
        const char* wait;
        int (BoardLink::*ms)() const;
        int (BoardConnection::*connectionMs)() const;
        int shipped;
    } waits[] = {
        {"identify", &BoardLink::identifyTimeoutMs, &BoardConnection::identifyTimeoutMs, 1000},
        {"stall", &BoardLink::stallTimeoutMs, &BoardConnection::stallTimeoutMs, 10000},
        {"new version after firmware", &BoardLink::reidentifyTimeoutMs,
         &BoardConnection::reidentifyTimeoutMs, 10000},
    };
    FakePort port = LinkRig::openPort();
    BoardLink alone(port);
    FakePort connectionPort = LinkRig::openPort();
    BoardConnection connection(&connectionPort);
    for (const auto& w : waits) {
        SCOPED_TRACE(w.wait);
        EXPECT_EQ((alone.*w.ms)(), w.shipped);
        EXPECT_EQ((connection.*w.connectionMs)(), w.shipped);
    }
}

// A slow board that tells its version 900 ms after the question is identified by the shipped
// wait, timed by the event loop as the programs run it.
TEST_F(LinkTest, ABoardThatAnswersAfter900MsIsIdentified) {
    link.beginConnect();
    link.sendIdentify();
    ASSERT_EQ(port.written, kIdentifyFrame);
    // Precise: it never fires before its 900 ms, and both timers run in this one event loop, so
    // however late the loop wakes up the answer is handled before a wait of a second ends.
    QTimer::singleShot(900, Qt::PreciseTimer, &link, [this] { board({rpIdentify, 0x0A}); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.isIdentified() || view.noBoards > 0; }, 5000));
    EXPECT_EQ(view.noBoards, 0);
    EXPECT_TRUE(link.isIdentified());
    EXPECT_EQ(view.versions, QStringList{"V1.0"});
    EXPECT_EQ(link.state(), lkReadConfig);
}

// ---------------------------------------------------------------- record read and write

TEST_F(LinkTest, RecordReadEchoesEveryByteAndDecodesAfterThe41st) {
    link.beginConnect();
    link.sendIdentify();
    board({rpIdentify, 0x0A});
    forget();
    ConfigRecord sent;
    for (int i = 0; i < kRecordLength; ++i)
        sent[std::size_t(i)] = std::uint8_t(0xF0 - i * 5);
    for (int i = 0; i < kRecordLength; ++i) {
        board({sent[std::size_t(i)]});
        EXPECT_EQ(port.written.size(), std::size_t(i + 1));
        EXPECT_EQ(port.written.back(), sent[std::size_t(i)]) << "echo of byte " << i;
        EXPECT_EQ(view.decodes, i + 1 == kRecordLength ? 1 : 0);
    }
    const std::vector<int> progress{2,  4,  7,  9,  12, 14, 17, 19, 21, 24, 26, 29, 31,  34,
                                    36, 39, 41, 43, 46, 48, 51, 53, 56, 58, 60, 63, 65,  68,
                                    70, 73, 75, 78, 80, 82, 85, 87, 90, 92, 95, 97, 100, 0};
    EXPECT_EQ(view.progress, progress);
    EXPECT_EQ(port.writes, std::vector<std::int64_t>(41, 1));
    EXPECT_EQ(link.record(), sent);
    EXPECT_TRUE(view.idleAtDecode);
    // The bytes as they came: what they mean is the connection's business.
    EXPECT_EQ(view.shownRecord, sent);
    EXPECT_EQ(view.log, QStringLiteral("конфигурация полностью прочитана "));
    EXPECT_EQ(link.state(), lkIdle);
    EXPECT_EQ(link.configCount(), 0);
    EXPECT_TRUE(link.enables().writeConfig);

    // A 42nd byte is no record data: dropped in lkIdle, not echoed.
    board({0x42});
    EXPECT_EQ(port.written.size(), 41u);
    EXPECT_EQ(view.decodes, 1);
}

TEST_F(LinkTest, RecordWriteAnswersEachRequestWithTheNextByte) {
    connectBoard();
    ConfigRecord record;
    for (int i = 0; i < kRecordLength; ++i)
        record[std::size_t(i)] = std::uint8_t(i * 6 + 1);
    link.startConfigWrite(record);
    EXPECT_EQ(port.written, (Bytes{0x01, 0x02, 0x00, 0x29}));
    EXPECT_EQ(link.state(), lkWriteConfig);
    const ControlEnables during = link.enables();
    EXPECT_FALSE(during.config);
    EXPECT_FALSE(during.writeConfig);
    EXPECT_FALSE(during.openFiles);
    port.written.clear();

    for (int n = 1; n <= kRecordLength; ++n) {
        board({rpNext});
        ASSERT_EQ(port.written.size(), std::size_t(n));
        EXPECT_EQ(port.written.back(), record[std::size_t(n - 1)]) << "request " << n;
        if (n == 10) {
            board({0x55}); // neither a request nor the end
            EXPECT_EQ(port.written.size(), 10u);
            EXPECT_EQ(link.configCount(), 10);
            EXPECT_EQ(link.state(), lkWriteConfig);
        }
    }
    const std::vector<int> progress{0,  2,  4,  7,  9,  12, 14, 17, 19, 21, 24, 26, 29, 31,
                                    34, 36, 39, 41, 43, 46, 48, 51, 53, 56, 58, 60, 63, 65,
                                    68, 70, 73, 75, 78, 80, 82, 85, 87, 90, 92, 95, 97};
    EXPECT_EQ(view.progress, progress);
    EXPECT_EQ(Bytes(record.begin(), record.end()), port.written);

    board({rpNext}); // beyond the announced 41: nothing
    EXPECT_EQ(port.written.size(), 41u);
    EXPECT_EQ(view.progress.size(), 41u);

    board({rpDone});
    EXPECT_EQ(view.log, QStringLiteral("ФЛЕШ ЗАПИСАН!!! "));
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("Конфигурация успешно обновлена!")});
    EXPECT_EQ(view.progress.back(), 0);
    EXPECT_EQ(link.state(), lkIdle);
    EXPECT_EQ(link.configCount(), 0);
    const ControlEnables after = link.enables();
    EXPECT_TRUE(after.config);
    EXPECT_TRUE(after.writeConfig);
}

TEST_F(LinkTest, IdleBytesAreDroppedWithOneLogTextPerEvent) {
    connectBoard();
    board({rpNext, rpNext, 0x33});
    EXPECT_TRUE(port.incoming.empty());
    board({rpDone});
    EXPECT_EQ(view.log, QStringLiteral("символ не в темусимвол не в тему"));
    EXPECT_TRUE(port.written.empty());

    // Not taken as the first request of the next write.
    ConfigRecord record{};
    record[0] = 0x05;
    link.startConfigWrite(record);
    board({rpNext});
    EXPECT_EQ(port.written.back(), 0x05);
    EXPECT_EQ(link.configCount(), 1);
}

// ---------------------------------------------------------------- uploads

struct UploadCase {
    const char* name;
    bool firmware;
    std::size_t size;
    Bytes frame;
    std::vector<std::int64_t> chunks; // empty: computed as 32-byte chunks with the rest last
    std::vector<int> progress;        // empty: not checked value by value
};

void PrintTo(const UploadCase& c, std::ostream* os) {
    *os << c.name;
}

class UploadTest : public LinkTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadTest, SendsTheFileInRequestedChunksAndCompletes) {
    const UploadCase& c = GetParam();
    connectBoard();
    const Bytes content = pattern(c.size);
    ASSERT_TRUE(c.firmware ? link.startFirmwareUpload(asBytes(content))
                           : link.startPictureUpload(asBytes(content)));
    EXPECT_EQ(port.written, c.frame);
    EXPECT_EQ(link.state(), c.firmware ? lkWriteFirmware : lkWritePictures);
    const ControlEnables during = link.enables();
    EXPECT_FALSE(during.config || during.writeConfig || during.writeFirmware ||
                 during.writePictures || during.openFiles || during.setupPort);
    forget();

    const std::size_t requests = (c.size + 31) / 32;
    for (std::size_t i = 0; i < std::max<std::size_t>(requests, 1); ++i)
        board({rpNext});
    EXPECT_EQ(port.written, content);
    if (!c.chunks.empty()) {
        EXPECT_EQ(port.writes, c.chunks);
    }
    ASSERT_EQ(port.writes.size(), requests);
    for (std::size_t i = 0; i + 1 < requests; ++i)
        EXPECT_EQ(port.writes[i], 32);
    if (!c.progress.empty()) {
        EXPECT_EQ(view.progress, c.progress);
    }
    EXPECT_EQ(view.progress.back(), 100);
    EXPECT_EQ(link.sentBytes(), std::int64_t(c.size));

    board({rpNext}); // after the last byte: nothing
    EXPECT_EQ(port.written.size(), c.size);

    forget();
    board({rpDone});
    EXPECT_EQ(view.progress, std::vector<int>{0});
    EXPECT_EQ(link.sentBytes(), 0);
    if (c.firmware) {
        EXPECT_EQ(view.log, QStringLiteral("ФЛЕШ ЗАПИСАН!!! "));
        EXPECT_EQ(view.messages, QStringList{QStringLiteral("Прошивка успешно обновлена!")});
        EXPECT_EQ(port.written, kIdentifyFrame) << "the restarting board is asked at once";
        EXPECT_EQ(link.state(), lkReidentify);
    } else {
        EXPECT_EQ(view.log, QStringLiteral("DISPLAY ЗАПИСАН!!! "));
        EXPECT_EQ(view.messages, QStringList{QStringLiteral("Изображения успешно обновлены!")});
        EXPECT_TRUE(port.written.empty());
        EXPECT_EQ(link.state(), lkIdle);
        EXPECT_TRUE(link.enables().writeConfig);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UploadTest,
    ::testing::Values(
        UploadCase{"Firmware100",
                   true,
                   100,
                   {0x01, 0x03, 0x00, 0x00, 0x00, 0x64},
                   {32, 32, 32, 4},
                   {32, 64, 96, 100}},
        UploadCase{"Pictures23234", false, 23234, {0x01, 0x08, 0x5A, 0xC2}, {}, {}},
        UploadCase{"Pictures65535", false, 65535, {0x01, 0x08, 0xFF, 0xFF}, {}, {}},
        UploadCase{"Firmware100000", true, 100000, {0x01, 0x03, 0x00, 0x01, 0x86, 0xA0}, {}, {}},
        UploadCase{"FirmwareEmpty", true, 0, {0x01, 0x03, 0x00, 0x00, 0x00, 0x00}, {}, {100}},
        UploadCase{"PicturesEmpty", false, 0, {0x01, 0x08, 0x00, 0x00}, {}, {100}},
        UploadCase{"Pictures33", false, 33, {0x01, 0x08, 0x00, 0x21}, {32, 1}, {96, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkTest, PictureUploadOf23234BytesIs727Chunks) {
    connectBoard();
    ASSERT_TRUE(link.startPictureUpload(asBytes(pattern(23234))));
    forget();
    for (int i = 0; i < 727; ++i)
        board({rpNext});
    ASSERT_EQ(port.writes.size(), 727u);
    EXPECT_EQ(port.writes.back(), 2);
    EXPECT_EQ(view.progress.back(), 100);
}

TEST_F(LinkTest, ReidentificationAfterFirmwareShowsTheNewVersionOnly) {
    ConfigRecord record{};
    record[0] = 1;
    connectBoard(record);
    ASSERT_TRUE(link.startFirmwareUpload(asBytes(pattern(10))));
    board({rpNext});
    forget();
    const int decodes = view.decodes;

    board({rpDone});
    EXPECT_EQ(port.written, kIdentifyFrame) << "asked from the board's 09 on";
    EXPECT_EQ(link.state(), lkReidentify);
    link.startReidentify();
    EXPECT_EQ(port.written, kIdentifyFrame) << "a second start changes nothing";
    const ControlEnables waiting = link.enables();
    EXPECT_TRUE(waiting.config);
    EXPECT_TRUE(waiting.openFiles);
    EXPECT_FALSE(waiting.writeConfig) << "the reply is awaited";

    board({rpIdentify, 0x0B});
    EXPECT_EQ(view.versions, QStringList{"V1.1"});
    EXPECT_EQ(port.written, kIdentifyFrame) << "the record is not read again";
    EXPECT_EQ(view.decodes, decodes);
    EXPECT_EQ(link.state(), lkIdle);
    EXPECT_FALSE(link.identifyTimerActive());
    EXPECT_TRUE(link.enables().writeConfig);
}

// A face that tells the user first: the board's 09 sends nothing, and the questions start when
// the face starts them.
TEST_F(LinkTest, ReidentificationCanWaitForTheFaceToStartIt) {
    connectBoard();
    link.setReidentifyAtFirmwareDone(false);
    ASSERT_TRUE(link.startFirmwareUpload(asBytes(pattern(10))));
    board({rpNext});
    forget();
    board({rpDone});
    EXPECT_TRUE(port.written.empty());
    EXPECT_EQ(link.state(), lkReidentify);
    EXPECT_EQ(view.finishedTransfers, std::vector<TransferKind>{TransferKind::Firmware});
    link.startReidentify();
    EXPECT_EQ(port.written, kIdentifyFrame);
    board({rpIdentify, 0x0B});
    EXPECT_EQ(view.versions.constLast(), "V1.1");
    EXPECT_EQ(link.state(), lkIdle);
}

TEST_F(LinkTest, ReidentifyReplyAlreadyWaitingIsTakenInTheSameEvent) {
    connectBoard();
    ASSERT_TRUE(link.startFirmwareUpload(asBytes(pattern(3))));
    board({rpNext});
    board({rpDone, rpIdentify, 0x1E});
    EXPECT_EQ(view.versions, QStringList{"V3.0"});
    EXPECT_EQ(link.state(), lkIdle);
}

// After new firmware the board restarts and hears nothing for a while: the version is asked
// for again and again until it answers; a board that never answers ends the wait silently,
// keeping the old version.
TEST_F(LinkTest, ARestartingBoardIsAskedUntilItAnswersOrTheWaitEnds) {
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "the board answers after its restart" : "the board never answers");
        LinkRig t;
        int failed = 0;
        QObject::connect(&t.link, &BoardLink::reidentifyFailed, [&] { ++failed; });
        t.connectBoard();
        const int waitMs = answers ? 5000 : 1000;
        t.link.setReidentifyTimeout(waitMs);
        ASSERT_TRUE(t.link.startFirmwareUpload(asBytes(pattern(3))));
        t.board({rpNext});
        t.forget();
        QElapsedTimer sinceDone;
        sinceDone.start();
        t.board({rpDone}); // the first question goes out with the end
        qint64 failedAfter = -1;
        QObject::connect(&t.link, &BoardLink::reidentifyFailed,
                         [&] { failedAfter = sinceDone.elapsed(); });
        const auto identifies = [&] {
            return std::count(t.port.writes.begin(), t.port.writes.end(), 2);
        };
        // Deaf while it restarts: the questions go out every quarter of a second.
        ASSERT_TRUE(QTest::qWaitFor([&] { return identifies() >= 3; }, 5000));
        if (answers) {
            t.board({rpIdentify, 0x0B});
            EXPECT_EQ(t.view.versions, QStringList{"V1.1"});
            const auto asked = identifies();
            QTest::qWait(2 * kReidentifyRetryMs);
            EXPECT_EQ(identifies(), asked) << "no question after the answer";
            EXPECT_EQ(failed, 0);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return failed == 1; }, 5000));
            // The whole wait, by the clock: a timer that fires early does not cut it short.
            EXPECT_GE(failedAfter, waitMs);
            EXPECT_TRUE(t.view.versions.isEmpty());
            EXPECT_TRUE(t.port.isOpenNow);
        }
        EXPECT_EQ(t.port.written.size(), std::size_t(2 * identifies()));
        EXPECT_EQ(t.link.state(), lkIdle);
        EXPECT_TRUE(t.link.enables().writeConfig);
    }
}

// ---------------------------------------------------------------- one transfer at a time

TEST_F(ConnectionTest, NothingElseStartsWhileATransferRuns) {
    struct Case {
        const char* name;
        std::function<void(ConnectionRig&)> start;
    };
    const Case cases[] = {
        {"record read",
         [](ConnectionRig& t) {
             t.askForBoard();
             t.board({rpIdentify, 1});
         }},
        {"record write",
         [](ConnectionRig& t) {
             t.connectBoard();
             t.connection.writeRecord(ConfigRecord{});
         }},
        {"firmware",
         [](ConnectionRig& t) {
             t.connectBoard();
             t.connection.openFirmware(t.writeFile("a.kv3", ConnectionRig::pattern(40)));
             t.connection.uploadFirmware();
         }},
        {"pictures",
         [](ConnectionRig& t) {
             t.connectBoard();
             t.connection.openPictures(t.writeFile("a.pct", ConnectionRig::pattern(40)));
             t.connection.uploadPictures();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionRig t;
        const QString otherFirmware = t.writeFile("other.kv3", pattern(50, 3));
        const QString otherPictures = t.writeFile("other.pct", pattern(50, 4));
        c.start(t);
        ASSERT_FALSE(t.idle()) << "the transfer did not start";
        const Activity running = t.connection.activity();
        const Bytes before = t.port.written;

        const ControlEnables e = t.connection.enables();
        EXPECT_FALSE(e.writeConfig || e.writeFirmware || e.writePictures || e.openFiles ||
                     e.setupPort);
        t.connection.writeRecord(ConfigRecord{});
        t.connection.uploadFirmware();
        t.connection.uploadPictures();
        t.connection.uploadPictures(asBytes(pattern(10)));
        EXPECT_FALSE(t.connection.openFirmware(otherFirmware));
        EXPECT_FALSE(t.connection.openPictures(otherPictures));
        t.connection.beginConnect();
        EXPECT_EQ(t.port.written, before);
        EXPECT_EQ(t.connection.activity(), running);
        EXPECT_TRUE(t.view.messages.isEmpty());
    }
}

TEST_F(ConnectionTest, FilesOpenedBeforeAnUploadStayItsStream) {
    connectBoard();
    const Bytes first = pattern(40, 1);
    ASSERT_TRUE(connection.openFirmware(writeFile("a.kv3", first)));
    connection.uploadFirmware();
    EXPECT_FALSE(connection.openFirmware(writeFile("b.kv3", pattern(60, 9))));
    forget();
    board({rpNext});
    board({rpNext});
    EXPECT_EQ(port.written, first);
}

// ---------------------------------------------------------------- opening files

TEST_F(ConnectionTest, AFailedOpenKeepsTheEarlierFileAndANewOneReplacesIt) {
    struct Case {
        bool firmware;
        const char* failText;
        Bytes frameStart;
    } cases[] = {
        {true, "Не удаётся открыть файл прошивки!", {0x01, 0x03}},
        {false, "Не удаётся открыть файл с изображениями!", {0x01, 0x08}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failText);
        ConnectionRig t;
        t.connectBoard();
        auto open = [&](const QString& path) {
            return c.firmware ? t.connection.openFirmware(path) : t.connection.openPictures(path);
        };
        auto upload = [&] {
            t.forget();
            c.firmware ? t.connection.uploadFirmware() : t.connection.uploadPictures();
            t.port.written.clear();
            t.board({rpNext});
            t.board({rpNext});
            t.board({rpDone});
            if (c.firmware)
                t.board({rpIdentify, 1}); // re-identified: the next upload may start
            return t.port.written;
        };
        const Bytes a = pattern(40, 1);
        const Bytes b = pattern(20, 2);
        const QString pathA = t.writeFile("a.bin", a);
        const QString pathB = t.writeFile("b.bin", b);

        // The file open, as the connection tells it: its path as chosen and its size.
        auto openFile = [&] {
            return c.firmware ? t.connection.firmwareFile() : t.connection.picturesFile();
        };
        EXPECT_FALSE(openFile()) << "none open yet";
        ASSERT_TRUE(open(pathA));
        const RequestOutcome missing = open(t.dir.filePath("missing.bin"));
        EXPECT_FALSE(missing);
        EXPECT_EQ(missing.message, QString::fromUtf8(c.failText));
        EXPECT_TRUE(c.firmware ? t.connection.firmwareOpen() : t.connection.picturesOpen());
        ASSERT_TRUE(openFile());
        EXPECT_EQ(openFile()->path, pathA);
        EXPECT_EQ(openFile()->size, qint64(a.size()));
        Bytes sent = upload();
        if (c.firmware)
            sent.resize(a.size()); // the identify command follows the last chunk
        EXPECT_EQ(sent, a);
        EXPECT_FALSE(openFile()) << "closed once its upload is complete";

        ASSERT_TRUE(open(pathA));
        ASSERT_TRUE(open(pathB));
        ASSERT_TRUE(openFile());
        EXPECT_EQ(openFile()->path, pathB);
        EXPECT_EQ(openFile()->size, qint64(b.size()));
        sent = upload();
        if (c.firmware)
            sent.resize(b.size());
        EXPECT_EQ(sent, b);

        // Nothing is open now: no upload starts.
        t.forget();
        EXPECT_FALSE(c.firmware ? t.connection.enables().writeFirmware
                                : t.connection.enables().writePictures);
        c.firmware ? t.connection.uploadFirmware() : t.connection.uploadPictures();
        EXPECT_TRUE(t.port.written.empty());
        EXPECT_TRUE(t.idle());
    }
}

TEST_F(ConnectionTest, FilesTooLargeForTheLengthFieldAreRefused) {
    struct Case {
        bool firmware;
        qint64 size; // one more than the length field carries (a sparse file)
        QString message;
    } cases[] = {
        {false, 65536, QStringLiteral("Файл с изображениями слишком велик: больше 65535 байт!")},
        {true, 67108865, QStringLiteral("Файл прошивки слишком велик: больше 67108864 байт!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ConnectionRig t;
        t.connectBoard();
        const QString big = t.writeFile("big.bin", {});
        ASSERT_TRUE(QFile::resize(big, c.size));
        auto open = [&](const QString& path) {
            return c.firmware ? t.connection.openFirmware(path) : t.connection.openPictures(path);
        };
        ASSERT_TRUE(open(t.writeFile("small.bin", ConnectionRig::pattern(100))));
        const RequestOutcome refused = open(big);
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.message, c.message);
        EXPECT_TRUE(c.firmware ? t.connection.firmwareOpen() : t.connection.picturesOpen())
            << "the earlier file stays";
    }
}

TEST_F(ConnectionTest, APictureFileGrownPastTheLimitIsNotAnnounced) {
    connectBoard();
    const QString small = writeFile("small.pct", pattern(100));
    ASSERT_TRUE(connection.openPictures(small));
    // The open file grows past the limit before its upload: refused, nothing is announced.
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(70000, 'x'));
    }
    forget();
    EXPECT_EQ(connection.uploadPictures().message,
              QStringLiteral("Файл с изображениями слишком велик: больше 65535 байт!"));
    EXPECT_TRUE(port.written.empty());
    EXPECT_TRUE(idle());
    EXPECT_FALSE(connection.picturesOpen());
    EXPECT_FALSE(connection.picturesFile()) << "a file closed names no path";
}

TEST_F(ConnectionTest, AFileThatGrowsDuringTheUploadIsSentOnlyAsFarAsAnnounced) {
    connectBoard();
    const QString path = writeFile("f.kv3", pattern(40));
    ASSERT_TRUE(connection.openFirmware(path));
    connection.uploadFirmware();
    EXPECT_EQ(port.written, (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x28}));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(100, 'x'));
    }
    forget();
    for (int i = 0; i < 4; ++i)
        board({rpNext});
    EXPECT_EQ(port.writes, (std::vector<std::int64_t>{32, 8}));
    EXPECT_EQ(port.written, pattern(40));
}

TEST_F(ConnectionTest, DefaultFilesComeFromTheCurrentDirectory) {
    struct Case {
        const char* name;
        std::size_t kv3; // 0: absent
        std::size_t pct;
        QStringList messages;
    } cases[] = {
        {"neither",
         0,
         0,
         {QStringLiteral("Не удаётся открыть файл default.kv3!"),
          QStringLiteral("Не удаётся открыть файл default.pct!")}},
        {"both", 10, 23234, {}},
        {"pictures only", 0, 23234, {QStringLiteral("Не удаётся открыть файл default.kv3!")}},
        {"pictures too large",
         10,
         65536,
         {QStringLiteral("Файл с изображениями слишком велик: больше 65535 байт!")}},
    };
    const QString before = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir cwd;
        ASSERT_TRUE(QDir::setCurrent(cwd.path()));
        auto put = [&](const char* name, std::size_t size) {
            if (size == 0)
                return;
            QFile f(cwd.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(qsizetype(size), '\x5a'));
        };
        put("default.kv3", c.kv3);
        put("default.pct", c.pct);

        FakePort p = ConnectionRig::openPort();
        BoardConnection l(&p);
        RecordingView v(l);
        // A board without a valid record: the default files are opened from the folder given.
        l.setDefaultFilesFolder(cwd.path());
        l.beginConnect();
        ASSERT_FALSE(l.openAndIdentify());
        p.incoming = {rpIdentify, 0x0A};
        l.bytesArrived();
        for (int i = 0; i < kRecordLength; ++i) {
            p.incoming = {0xFF};
            l.bytesArrived();
        }
        EXPECT_EQ(v.messages, c.messages);
        EXPECT_FALSE(v.recordValid);
        EXPECT_EQ(v.shownRecord, kFactoryDefaults);
        EXPECT_EQ(l.firmwareOpen(), c.kv3 != 0);
        EXPECT_EQ(l.picturesOpen(), c.pct != 0 && c.pct <= 65535);
        EXPECT_EQ(l.enables().writeFirmware, c.kv3 != 0);
        EXPECT_EQ(l.activity(), Activity::Idle);
        ASSERT_TRUE(QDir::setCurrent(before));
    }

    // Only the read that follows identification offers them. A record found invalid by a read
    // asked for later (again, after a write, after new firmware erased it) opens nothing and
    // tells nothing of them.
    QTemporaryDir folder;
    for (const char* name : {"default.kv3", "default.pct"}) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, '\x5a'));
    }
    const struct {
        const char* name;
        std::function<void(ConnectionRig&)> before; // the board identified with a valid record
    } laterReads[] = {
        {"read again", [](ConnectionRig&) {}},
        {"after a write",
         [](ConnectionRig& t) {
             ASSERT_TRUE(t.connection.writeRecord(kFactoryDefaults));
             for (int i = 0; i < kRecordLength; ++i)
                 t.board({rpNext});
             t.board({rpDone});
         }},
        {"after new firmware",
         [](ConnectionRig& t) {
             ASSERT_TRUE(
                 t.connection.openFirmware(t.writeFile("f.kv3", ConnectionRig::pattern(10))));
             ASSERT_TRUE(t.connection.uploadFirmware());
             t.board({rpNext});
             t.board({rpDone, rpIdentify, 0x0B});
             EXPECT_EQ(t.view.versions, QStringList{"V1.1"});
         }},
    };
    for (const auto& read : laterReads) {
        SCOPED_TRACE(read.name);
        ConnectionRig t;
        t.connection.setDefaultFilesFolder(folder.path());
        t.connectBoard(kFactoryDefaults);
        ASSERT_FALSE(t.connection.firmwareOpen());
        read.before(t);
        ASSERT_TRUE(t.idle());
        ASSERT_TRUE(t.connection.readRecord());
        for (int i = 0; i < kRecordLength; ++i)
            t.board({0xFF});
        EXPECT_FALSE(t.view.recordValid);
        EXPECT_EQ(t.view.shownRecord, kFactoryDefaults);
        EXPECT_TRUE(t.view.messages.filter(QStringLiteral("default")).isEmpty())
            << t.view.messages.join(u'\n').toStdString();
        EXPECT_FALSE(t.connection.firmwareOpen());
        EXPECT_FALSE(t.connection.picturesOpen());
        EXPECT_TRUE(t.idle());
    }
}

TEST_F(ConnectionTest, NamesThatAreNoRegularFileAreRefusedUnopened) {
    // A FIFO would hold the window in the open for good; a device, socket or folder is no file.
    const kv3test::Fifo fifo(dir.filePath(QStringLiteral("fifo")));
    const kv3test::SocketFile socket(dir.filePath(QStringLiteral("socket")));
    ASSERT_TRUE(fifo.ok() && socket.ok());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString names[] = {dir.filePath(QStringLiteral("fifo")),
                             dir.filePath(QStringLiteral("socket")), kv3test::deviceNode(),
                             dir.filePath(QStringLiteral("folder"))};
    connectBoard();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(connection.openFirmware(name).message,
                  QStringLiteral("Не удаётся открыть файл прошивки!"));
        EXPECT_EQ(connection.openPictures(name).message,
                  QStringLiteral("Не удаётся открыть файл с изображениями!"));
        EXPECT_FALSE(connection.firmwareOpen());
        EXPECT_FALSE(connection.picturesOpen());
    }

    // The default files, found as a FIFO and as a device in the working folder.
    QTemporaryDir cwd;
    ASSERT_TRUE(cwd.isValid());
    const kv3test::Fifo defaultFirmware(cwd.filePath(QStringLiteral("default.kv3")));
    ASSERT_TRUE(defaultFirmware.ok());
    ASSERT_TRUE(QFile::link(kv3test::deviceNode(), cwd.filePath(QStringLiteral("default.pct"))));
    ConnectionRig t;
    t.connection.setDefaultFilesFolder(cwd.path());
    t.askForBoard();
    t.board({rpIdentify, 0x0A});
    for (int i = 0; i < kRecordLength; ++i)
        t.board({0xFF}); // no valid record: the default files are tried
    EXPECT_EQ(t.view.messages,
              (QStringList{QStringLiteral("Не удаётся открыть файл default.kv3!"),
                           QStringLiteral("Не удаётся открыть файл default.pct!")}));
    EXPECT_FALSE(t.connection.enables().writeFirmware);
    EXPECT_FALSE(t.connection.enables().writePictures);
    EXPECT_FALSE(fifo.opened());
    EXPECT_FALSE(defaultFirmware.opened());
}

// ---------------------------------------------------------------- port failures

TEST_F(ConnectionTest, APortFailureEndsTheTransferAndAllowsReconnecting) {
    struct Case {
        const char* name;
        bool failRead;       // else the next write fails
        bool reportedByPort; // the port reports the failure itself (device gone)
        std::function<void(ConnectionRig&)> start;
    };
    auto firmwareRunning = [](ConnectionRig& t) {
        t.connectBoard();
        t.connection.uploadFirmware();
        t.board({rpNext});
    };
    const Case cases[] = {
        {"echo during the record read", false, false,
         [](ConnectionRig& t) {
             t.askForBoard();
             t.board({rpIdentify, 1});
             t.board({5});
         }},
        {"record byte", false, false,
         [](ConnectionRig& t) {
             t.connectBoard();
             t.connection.writeRecord(ConfigRecord{});
             t.board({rpNext});
         }},
        {"firmware chunk", false, false, firmwareRunning},
        {"read during an upload", true, false, firmwareRunning},
        {"device gone during an upload", false, true, firmwareRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionRig t;
        const Bytes firmware = ConnectionRig::pattern(100);
        ASSERT_TRUE(t.connection.openFirmware(t.writeFile("f.kv3", firmware)));
        c.start(t);
        ASSERT_FALSE(t.idle());

        if (c.reportedByPort) {
            t.port.close();
            t.connection.portFailed(QStringLiteral("device gone"));
        } else {
            t.port.failRead = c.failRead;
            t.port.failWrite = !c.failRead;
            t.board({rpNext});
        }
        EXPECT_FALSE(t.port.isOpenNow);
        EXPECT_TRUE(t.idle());
        EXPECT_FALSE(t.connection.progress().running);
        EXPECT_EQ(t.view.progress.back(), 0);
        EXPECT_EQ(t.view.errors.size(), 1);
        const ControlEnables off = t.connection.enables();
        EXPECT_FALSE(off.config || off.writeConfig || off.writeFirmware || off.writePictures ||
                     off.openFiles);
        EXPECT_TRUE(off.setupPort);

        // Reconnect: the board answers again, its record is read, and the firmware file
        // opened before is uploaded whole.
        t.port.failRead = t.port.failWrite = false;
        t.port.isOpenNow = true;
        t.port.incoming.clear();
        EXPECT_TRUE(t.connection.firmwareOpen()) << "open files stay usable";
        t.connectBoard(ConfigRecord{});
        EXPECT_EQ(t.view.errors.size(), 1);
        ASSERT_TRUE(t.connection.enables().writeFirmware);
        t.connection.uploadFirmware();
        t.port.written.clear();
        for (int i = 0; i < 4; ++i)
            t.board({rpNext});
        EXPECT_EQ(t.port.written, firmware);
    }
}

TEST_F(LinkTest, ClosingSendsDisconnectOnlyToAnIdentifiedBoard) {
    {
        link.beginConnect();
        link.sendIdentify();
        port.written.clear();
        link.disconnect();
        EXPECT_TRUE(port.written.empty());
        EXPECT_FALSE(port.isOpenNow);
    }
    // The connection lets its files go with the board.
    ConnectionRig t;
    t.connectBoard();
    ASSERT_TRUE(t.connection.openFirmware(t.writeFile("f.kv3", pattern(100))));
    ASSERT_TRUE(t.connection.openPictures(t.writeFile("p.pct", pattern(100))));
    t.connection.uploadFirmware();
    t.board({rpNext});
    t.port.written.clear();
    t.connection.release(); // whatever transfer runs
    EXPECT_EQ(t.port.written, (Bytes{0x01, 0x09}));
    EXPECT_FALSE(t.port.isOpenNow);
    EXPECT_FALSE(t.connection.firmwareOpen());
    EXPECT_FALSE(t.connection.picturesOpen());
    EXPECT_TRUE(t.idle());
    t.port.isOpenNow = true;
    t.board({rpNext}); // a request after closing is not answered
    EXPECT_EQ(t.port.written, (Bytes{0x01, 0x09}));

    LinkRig u;
    u.connectBoard();
    u.port.failWrite = true;
    u.link.disconnect(); // a port that fails now still closes, with no box
    EXPECT_FALSE(u.port.isOpenNow);
    EXPECT_TRUE(u.view.errors.isEmpty());
}

// ---------------------------------------------------------------- what the window enables

TEST_F(ConnectionTest, TheWindowIsToldOfEveryChangeOfTheEnables) {
    auto E = [](bool config, bool writeConfig, bool writeFirmware, bool writePictures,
                bool openFiles, bool setupPort) {
        return ControlEnables{config,        writeConfig, writeFirmware,
                              writePictures, openFiles,   setupPort};
    };
    const QString firmware = writeFile("f.kv3", pattern(100));
    const QString pictures = writeFile("p.pct", pattern(100));
    auto answerAll = [](ConnectionRig& t) {
        for (int i = 0; i < 4; ++i)
            t.board({rpNext});
        t.board({rpDone});
    };
    auto connectAndRead = [](ConnectionRig& t) {
        t.askForBoard();
        t.board({rpIdentify, 0x0A});
        for (int i = 0; i < kRecordLength; ++i)
            t.board({0});
    };
    struct Step {
        const char* name;
        std::function<void(ConnectionRig&)> act;
        ControlEnables expected;
    };
    const Step steps[] = {
        {"connecting", [](ConnectionRig& t) { t.connection.beginConnect(); }, E(0, 0, 0, 0, 0, 1)},
        {"identified, reading",
         [](ConnectionRig& t) {
             EXPECT_FALSE(t.connection.openAndIdentify());
             t.board({rpIdentify, 0x0A});
         },
         E(1, 0, 0, 0, 0, 0)},
        {"record read",
         [](ConnectionRig& t) {
             for (int i = 0; i < kRecordLength; ++i)
                 t.board({0});
         },
         E(1, 1, 0, 0, 1, 0)},
        {"firmware file", [&](ConnectionRig& t) { t.connection.openFirmware(firmware); },
         E(1, 1, 1, 0, 1, 0)},
        {"picture file", [&](ConnectionRig& t) { t.connection.openPictures(pictures); },
         E(1, 1, 1, 1, 1, 0)},
        {"record write", [](ConnectionRig& t) { t.connection.writeRecord(ConfigRecord{}); },
         E(0, 0, 0, 0, 0, 0)},
        {"record written", [](ConnectionRig& t) { t.board({rpDone}); }, E(1, 1, 1, 1, 1, 0)},
        {"picture upload", [](ConnectionRig& t) { t.connection.uploadPictures(); },
         E(0, 0, 0, 0, 0, 0)},
        {"pictures written", answerAll, E(1, 1, 1, 0, 1, 0)},
        {"firmware upload", [](ConnectionRig& t) { t.connection.uploadFirmware(); },
         E(0, 0, 0, 0, 0, 0)},
        {"re-identifying", answerAll, E(1, 0, 0, 0, 1, 0)},
        {"re-identified",
         [](ConnectionRig& t) {
             t.board({rpIdentify, 0x0B});
         },
         E(1, 1, 0, 0, 1, 0)},
        {"port fails during an upload",
         [&](ConnectionRig& t) {
             t.connection.openFirmware(firmware);
             t.connection.uploadFirmware();
             t.port.failWrite = true;
             t.board({rpNext});
         },
         E(0, 0, 0, 0, 0, 1)},
        {"no board on the reopened port",
         [](ConnectionRig& t) {
             t.port.failWrite = false;
             t.port.isOpenNow = true;
             t.askForBoard();
             EXPECT_TRUE(t.timedOut());
             t.connection.noBoardDismissed();
         },
         E(0, 0, 0, 0, 0, 1)},
        {"reconnected, the firmware file still open",
         [&](ConnectionRig& t) {
             t.port.isOpenNow = true;
             connectAndRead(t);
         },
         E(1, 1, 1, 0, 1, 0)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act(*this);
        EXPECT_EQ(connection.enables(), s.expected);
        EXPECT_EQ(view.shownEnables, s.expected) << "the window was not told";
    }
}

// ---------------------------------------------------------------- a board that misbehaves

// Everything that waits is handled in one call: a whole upload's requests, its end and the
// identify reply after it, so that nothing the window does in between can hold the board up.
TEST_F(LinkTest, EveryWaitingUnitIsHandledInOneCall) {
    connectBoard();
    const Bytes content = pattern(100);
    ASSERT_TRUE(link.startFirmwareUpload(asBytes(content)));
    forget();
    board({rpNext, rpNext, rpNext, rpNext, rpDone, rpIdentify, 0x0B});
    Bytes expected = content;
    expected.insert(expected.end(), kIdentifyFrame.begin(), kIdentifyFrame.end());
    EXPECT_EQ(port.written, expected) << "the file, then the question for the new version";
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("Прошивка успешно обновлена!")});
    EXPECT_EQ(view.versions, QStringList{"V1.1"});
    EXPECT_EQ(link.state(), lkIdle);
    EXPECT_TRUE(port.incoming.empty());
}

// A board that stops in the middle of a transfer ends it after the stall time-out: an error,
// the progress back to 0, the controls back, the port kept open; a later transfer works.
TEST_F(LinkTest, ABoardThatStopsEndsTheTransferAfterTheStallTimeOut) {
    struct Case {
        const char* name;
        std::function<void(LinkRig&)> start; // leaves the board silent mid-transfer
    };
    const Case cases[] = {
        {"record read",
         [](LinkRig& t) {
             t.link.beginConnect();
             t.link.sendIdentify();
             t.board({rpIdentify, 0x0A});
             for (const std::uint8_t b : {1, 2, 3})
                 t.board({b});
         }},
        {"record write",
         [](LinkRig& t) {
             t.connectBoard();
             t.link.startConfigWrite(ConfigRecord{});
             t.board({rpNext});
         }},
        {"firmware, no request",
         [](LinkRig& t) {
             t.connectBoard();
             t.link.startFirmwareUpload(asBytes(LinkRig::pattern(100)));
         }},
        {"pictures, all sent but no end",
         [](LinkRig& t) {
             t.connectBoard();
             t.link.startPictureUpload(asBytes(LinkRig::pattern(40)));
             t.board({rpNext, rpNext});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig t;
        // Long enough that a busy machine cannot stretch its first half past the whole.
        constexpr qint64 stall = 2000;
        t.link.setStallTimeout(int(stall));
        QElapsedTimer clock;
        clock.start();
        c.start(t);
        ASSERT_NE(t.link.state(), lkIdle);
        // Half the time-out on, a sign of life moves the time-out on: the transfer ends a whole
        // time-out after it, never when the first time-out would have ended. A late wake-up
        // only ever makes the end later.
        static_cast<void>(
            QTest::qWaitFor([&] { return clock.elapsed() >= stall / 2; }, int(stall)));
        ASSERT_NE(t.link.state(), lkIdle) << "ended before its time-out";
        const qint64 signOfLife = clock.elapsed();
        t.board({rpNext});
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.link.state() == lkIdle; }, int(5 * stall)));
        // Qt's coarse timers may fire up to 5 % early.
        EXPECT_GE(clock.elapsed() - signOfLife, stall * 9 / 10)
            << "ended while the board still answered";

        EXPECT_EQ(t.view.errors, QStringList{QStringLiteral(
                                     "Kestrivane V3 перестал отвечать во время передачи.")});
        EXPECT_EQ(t.view.failures, std::vector<TransferFailure>{TransferFailure::Stalled});
        EXPECT_EQ(t.view.progress.back(), 0);
        EXPECT_TRUE(t.port.isOpenNow);
        EXPECT_TRUE(t.link.enables().writeConfig);
        EXPECT_TRUE(t.view.messages.isEmpty()) << "no success";

        // A later transfer works again.
        t.port.written.clear();
        ConfigRecord record{};
        record[0] = 0x05;
        t.link.startConfigWrite(record);
        t.board({rpNext});
        EXPECT_EQ(t.port.written, (Bytes{0x01, 0x02, 0x00, 0x29, 0x05}));
    }
}

// Only the protocol's replies are signs of life: a line full of noise ends the transfer after
// the stall time-out as a silent board does, and the noise is never taken as a request. So for
// each transfer that waits on the board's requests.
TEST_F(LinkTest, NoiseDuringATransferNeitherAnswersNorKeepsItAlive) {
    struct Case {
        const char* name;
        std::function<void(LinkRig&)> start; // the transfer under way, its first request answered
    };
    const Case cases[] = {
        {"record write",
         [](LinkRig& t) {
             ConfigRecord record{};
             record[0] = 0x02;
             ASSERT_TRUE(t.link.startConfigWrite(record));
         }},
        {"firmware",
         [](LinkRig& t) {
             ASSERT_TRUE(t.link.startFirmwareUpload(asBytes(LinkRig::pattern(100))));
         }},
        {"pictures",
         [](LinkRig& t) {
             ASSERT_TRUE(t.link.startPictureUpload(asBytes(LinkRig::pattern(100))));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig t;
        t.link.setStallTimeout(150);
        t.connectBoard();
        c.start(t);
        t.board({rpNext});
        ASSERT_NE(t.link.state(), lkIdle);
        const std::size_t sent = t.port.written.size();
        QElapsedTimer noise;
        noise.start();
        // Noise every 20 ms, far more often than the time-out, for up to 2 s.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                t.board({0x55, 0x93, 0x00});
                return t.link.state() == lkIdle || noise.elapsed() > 2000;
            },
            2500));
        EXPECT_EQ(t.link.state(), lkIdle) << "the noise kept the transfer alive";
        EXPECT_EQ(t.view.failures, std::vector<TransferFailure>{TransferFailure::Stalled});
        EXPECT_EQ(t.port.written.size(), sent) << "noise answered as a request";
    }
}

// The board sends each record byte after the echo of the one before, so at most one byte ever
// waits; two mean the read lost its step, and it ends as an error with nothing decoded.
TEST_F(LinkTest, ARecordReadThatLosesStepIsAnErrorNeverARecord) {
    const struct {
        const char* name;
        std::vector<Bytes> arrivals; // after the identify reply, each arrival apart
    } cases[] = {
        {"two bytes at once mid-record", {{1}, {2}, {3, 4}}},
        {"a byte past the 41st", {Bytes(40, 0), {0, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinkRig t;
        bool decoded = false;
        QObject::connect(&t.link, &BoardLink::recordRead, [&] { decoded = true; });
        t.link.beginConnect();
        t.link.sendIdentify();
        // What follows the reply before the read command is no part of the record.
        t.board({rpIdentify, 0x0A, 0x00, 0x33});
        for (const Bytes& a : c.arrivals) {
            if (a.size() == 40)
                for (const std::uint8_t b : a)
                    t.board({b});
            else
                t.board(a);
        }
        EXPECT_FALSE(decoded);
        EXPECT_EQ(t.view.failures, std::vector<TransferFailure>{TransferFailure::OutOfStep});
        EXPECT_EQ(t.link.state(), lkIdle);
        EXPECT_EQ(t.view.progress.back(), 0);
        ASSERT_EQ(t.view.errors.size(), 1);
        EXPECT_TRUE(t.view.errors[0].startsWith(QStringLiteral("Чтение конфигурации сбилось")));
    }
}

TEST_F(ConnectionTest, ARecordTheBoardWouldCallInvalidIsNeverSent) {
    connectBoard();
    for (const std::uint8_t first : {std::uint8_t(6), std::uint8_t(0xFF)}) {
        ConfigRecord record = kFactoryDefaults;
        record[0] = first;
        const RequestOutcome outcome = connection.writeRecord(record);
        EXPECT_FALSE(outcome);
        EXPECT_TRUE(outcome.message.contains(QString::number(first)))
            << outcome.message.toStdString();
    }
    EXPECT_TRUE(port.written.empty());
    EXPECT_TRUE(idle());
    ConfigRecord last = kFactoryDefaults;
    last[0] = kLastDisplayType;
    EXPECT_TRUE(connection.writeRecord(last));
}

// A board that reports the end before it asked for every byte has not taken the file: that is
// an error that says how much it took, never a success; the file stays ready for another try.
TEST_F(ConnectionTest, AnEarlyEndIsAnErrorThatSaysHowMuchWasTaken) {
    struct Case {
        bool firmware;
        int requests;
        QString error;
    };
    const Case cases[] = {
        {true, 3,
         QStringLiteral("Kestrivane V3 завершил приём досрочно: принято 96 из 100000 байт. Файл "
                        "не записан полностью.")},
        {false, 0,
         QStringLiteral("Kestrivane V3 завершил приём досрочно: принято 0 из 23234 байт. Файл "
                        "не записан полностью.")},
    };
    for (const Case& c : cases) {
        ConnectionRig t;
        t.connectBoard();
        const QString path =
            t.writeFile(c.firmware ? "f.kv3" : "p.pct", pattern(c.firmware ? 100000 : 23234));
        ASSERT_TRUE(c.firmware ? t.connection.openFirmware(path) : t.connection.openPictures(path));
        ASSERT_TRUE(c.firmware ? t.connection.uploadFirmware() : t.connection.uploadPictures());
        for (int i = 0; i < c.requests; ++i)
            t.board({rpNext});
        t.port.written.clear();
        t.board({rpDone});
        EXPECT_EQ(t.view.errors, QStringList{c.error});
        EXPECT_EQ(t.view.failures, std::vector<TransferFailure>{TransferFailure::EndedEarly});
        EXPECT_TRUE(t.view.messages.isEmpty()) << "never \"успешно\"";
        EXPECT_TRUE(t.port.written.empty()) << "no identify after a firmware that did not land";
        EXPECT_TRUE(t.idle());
        EXPECT_TRUE(c.firmware ? t.connection.enables().writeFirmware
                               : t.connection.enables().writePictures)
            << "the file stays ready";
    }

    ConnectionRig r; // the record write too
    r.connectBoard();
    r.connection.writeRecord(ConfigRecord{});
    r.board({rpNext, rpNext, rpDone});
    EXPECT_EQ(r.view.failures, std::vector<TransferFailure>{TransferFailure::EndedEarly});
    EXPECT_TRUE(r.view.messages.isEmpty());
}

// The file is read whole when its upload starts: what is announced is what is sent, whatever
// becomes of the file meanwhile (a file that shrank mid-upload used to leave the board asking).
TEST_F(ConnectionTest, TheUploadIsTheFileAsItWasWhenTheUploadStarted) {
    connectBoard();
    const Bytes content = pattern(70);
    const QString path = writeFile("f.kv3", content);
    ASSERT_TRUE(connection.openFirmware(path));
    ASSERT_TRUE(connection.uploadFirmware());
    ASSERT_TRUE(QFile::resize(path, 10)); // shrinks mid-upload
    forget();
    board({rpNext, rpNext, rpNext});
    EXPECT_EQ(port.written, content);
    board({rpDone});
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("Прошивка успешно обновлена!")});

    // Opened at 70 bytes, 10 when the upload starts: 10 are announced and sent.
    board({rpIdentify, 0x0A});
    ASSERT_TRUE(connection.openPictures(writeFile("p.pct", content)));
    ASSERT_TRUE(QFile::resize(dir.filePath("p.pct"), 10));
    port.written.clear();
    ASSERT_TRUE(connection.uploadPictures());
    board({rpNext});
    Bytes expected{0x01, 0x08, 0x00, 0x0A};
    expected.insert(expected.end(), content.begin(), content.begin() + 10);
    EXPECT_EQ(port.written, expected);
}

// The one "write, read back, compare" of BoardConnection: after the board reports the write,
// the record is asked for again (01 01 00 29) and each byte that differs names its field.
TEST(BoardConnection, AWrittenRecordIsReadBackAndComparedByteForByte) {
    for (const bool verify : {true, false}) {
        SCOPED_TRACE(verify ? "verify" : "no verify");
        FakePort port;
        port.isOpenNow = true;
        BoardConnection connection(&port);
        const auto board = [&](const Bytes& bytes) {
            port.feedRange(bytes);
            connection.bytesArrived();
        };
        connection.beginConnect();
        ASSERT_FALSE(connection.openAndIdentify());
        board({rpIdentify, 0x0A});
        for (std::uint8_t b : kFactoryDefaults)
            board({b});
        std::vector<BoardConnection::RecordCheck> checks;
        QObject::connect(&connection, &BoardConnection::recordWriteChecked,
                         [&](const BoardConnection::RecordCheck& c) { checks.push_back(c); });

        ConfigRecord record = kFactoryDefaults;
        record[offset::masterClock] = 1;
        ASSERT_TRUE(connection.writeRecordVerified(record, verify));
        for (int i = 0; i < kRecordLength; ++i)
            board({rpNext});
        port.written.clear();
        board({rpDone});
        QCoreApplication::processEvents(); // the read starts once the link's step returned
        if (!verify) {
            ASSERT_EQ(checks.size(), 1u);
            EXPECT_FALSE(checks[0].verified);
            EXPECT_TRUE(checks[0].ok());
            EXPECT_TRUE(port.written.empty());
            continue;
        }
        EXPECT_TRUE(checks.empty());
        EXPECT_EQ(port.written, (Bytes{0x01, 0x01, 0x00, 0x29}));
        ConfigRecord stored = record;
        stored[offset::masterClock] = 2; // the board kept something else
        stored[offset::i2sOutput] = 1;
        for (std::uint8_t b : stored)
            board({b});
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_TRUE(checks[0].verified);
        EXPECT_EQ(checks[0].readBack, stored);
        MovedFields expected;
        expected.set(offset::masterClock).set(offset::i2sOutput);
        EXPECT_EQ(checks[0].differing, expected);
        EXPECT_FALSE(checks[0].ok());
    }
}

// Before new firmware a copy is kept of the record the board is known to hold: the one read
// from it or written to it whole. A write that broke off leaves the board holding the old
// record, the new one, or part of each: nothing is known, and nothing is copied.
TEST(FirmwareUpdate, KeepsACopyOnlyOfARecordTheBoardIsKnownToHold) {
    ConfigRecord read = kFactoryDefaults;
    read[offset::masterClock] = 2;
    ConfigRecord written = kFactoryDefaults;
    written[offset::i2sFormat] = 1;
    ConfigRecord invalid = kFactoryDefaults;
    invalid[offset::display] = kLastDisplayType + 1;
    using Board = std::function<void(const Bytes&)>;
    const auto writeUntil = [&written](int requests, bool done) {
        return [=](BoardConnection& c, const Board& board) {
            ASSERT_TRUE(c.writeRecord(written));
            for (int i = 0; i < requests; ++i)
                board({rpNext});
            if (done)
                board({rpDone});
        };
    };
    const struct {
        const char* name;
        ConfigRecord onBoard; // as read at identification
        std::function<void(BoardConnection&, const Board&)> then;
        std::optional<ConfigRecord> copy;
    } cases[] = {
        {"the record read", read, [](BoardConnection&, const Board&) {}, read},
        {"no valid record", invalid, [](BoardConnection&, const Board&) {}, std::nullopt},
        {"the record written whole", read, writeUntil(kRecordLength, true), written},
        {"a write the board ended early", read, writeUntil(3, true), std::nullopt},
        {"a write that stalled", read, writeUntil(3, false), std::nullopt},
    };
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        FakePort port;
        port.isOpenNow = true;
        BoardConnection connection(&port);
        connection.setStallTimeout(100);
        const Board board = [&](const Bytes& bytes) {
            port.feedRange(bytes);
            connection.bytesArrived();
        };
        connection.beginConnect();
        ASSERT_FALSE(connection.openAndIdentify());
        board({rpIdentify, 0x0A});
        for (const std::uint8_t b : c.onBoard)
            board({b});
        c.then(connection, board);
        // A stalled write ends by the time-out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return connection.activity() == Activity::Idle; }, 5000));

        const QString firmware = data.filePath(QStringLiteral("new.kv3"));
        QFile f(firmware);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64, '\x11'));
        f.close();
        FirmwareUpdate update(connection);
        QStringList kept;
        QObject::connect(&update, &FirmwareUpdate::copyKept,
                         [&](const QString& path) { kept << path; });
        port.written.clear();
        ASSERT_TRUE(update.start(firmware, QStringLiteral("/dev/ttyUSB0"), false));
        EXPECT_EQ(port.written, (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x40})) << "it goes up";
        ASSERT_EQ(kept.size(), 1);
        const std::vector<ConfigBackups::Entry> copies = ConfigBackups().list();
        EXPECT_EQ(update.result().copy, c.copy);
        if (c.copy) {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(kept[0], copies[0].path);
            EXPECT_EQ(ConfigFile::read(kept[0]).record, c.copy);
        } else {
            EXPECT_TRUE(kept[0].isEmpty()) << "a copy at " << kept[0].toStdString();
            EXPECT_TRUE(copies.empty());
        }
    }
    qputenv("XDG_DATA_HOME", previousData);
}

// Writing a record as kv3ctl does it: what moves is told first; a dry run, and a record the
// board holds already, send nothing; a written record is read back and compared; a record the
// board would call invalid is refused before anything is told. A board without a valid record
// has no "before".
TEST(RecordWrite, TellsTheChangesFirstAndWritesOnlyWhatMoves) {
    ConfigRecord held = kFactoryDefaults;
    held[offset::masterClock] = 2;
    ConfigRecord other = held;
    other[offset::i2sFormat] = 1;
    ConfigRecord invalidOnBoard = kFactoryDefaults;
    invalidOnBoard[offset::display] = 0xFF;
    ConfigRecord invalid = other;
    invalid[offset::display] = kLastDisplayType + 1;
    const struct {
        const char* name;
        ConfigRecord onBoard;
        ConfigRecord record;
        bool dryRun;
        RecordWrite::End end;
        QStringList changed; // keys, in the order of the record
        bool before;         // the changes have a value before
        bool writes;         // 01 02 00 29 goes out
    } cases[] = {
        {"the same bytes", held, held, false, RecordWrite::End::Unchanged, {}, true, false},
        {"a dry run", held, other, true, RecordWrite::End::DryRun, {"i2s_format"}, true, false},
        {"a change", held, other, false, RecordWrite::End::Done, {"i2s_format"}, true, true},
        {"no valid record before", invalidOnBoard, held, false, RecordWrite::End::Done,
         fieldKeys(differingFields(invalidOnBoard, held)), false, true},
        {"an invalid record", held, invalid, false, RecordWrite::End::Refused, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectionRig t;
        t.connectBoard(c.onBoard);
        RecordWrite write(t.connection);
        std::optional<QList<ConfigFile::Change>> told;
        std::optional<RecordWrite::Result> ended;
        QObject::connect(&write, &RecordWrite::changesKnown,
                         [&](const QList<ConfigFile::Change>& changes) { told = changes; });
        QObject::connect(&write, &RecordWrite::ended,
                         [&](const RecordWrite::Result& r) { ended = r; });
        write.start(c.record, c.dryRun, true);
        if (c.writes) {
            ASSERT_EQ(t.port.written, (Bytes{0x01, 0x02, 0x00, 0x29}));
            for (int i = 0; i < kRecordLength; ++i)
                t.board({rpNext});
            t.board({rpDone});
            QCoreApplication::processEvents(); // the read back starts once the step returned
            for (const std::uint8_t b : c.record)
                t.board({b});
        } else {
            EXPECT_TRUE(t.port.written.empty());
        }
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(ended->end, c.end);
        EXPECT_EQ(ended->written, c.writes);
        if (c.end == RecordWrite::End::Refused) {
            EXPECT_FALSE(told.has_value()) << "nothing is told of a refused record";
            EXPECT_FALSE(ended->message.isEmpty());
            continue;
        }
        ASSERT_TRUE(told.has_value());
        QStringList keys;
        for (const ConfigFile::Change& change : *told) {
            keys << change.key;
            EXPECT_EQ(!change.before.isNull(), c.before) << change.key.toStdString();
        }
        EXPECT_EQ(keys, c.changed);
        if (c.writes) {
            EXPECT_TRUE(ended->check.verified);
            EXPECT_EQ(ended->check.readBack, c.record);
        }
    }
}

// Putting a kept copy back: the chooser sees the copies newest first; none kept, none chosen and
// a copy that no longer reads each end without a record; the copy chosen comes with the bytes no
// control can show named. Written to the board, the copy is held no more once the board is known
// to hold it (read back the same, or there already), and stays held otherwise.
TEST(CopyRestore, ListsChoosesLoadsAndLetsACopyGoOnceTheBoardHoldsIt) {
    QTemporaryDir data;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const ConfigBackups store;
    ConnectionRig t;
    CopyRestore restore(t.connection);
    std::vector<CopyRestore::Result> ends;
    QObject::connect(&restore, &CopyRestore::ended,
                     [&](const CopyRestore::Result& r) { ends.push_back(r); });
    int asked = 0;
    restore.choose([&](const auto&) { return ++asked, 0; });
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].end, CopyRestore::End::NoCopies);
    EXPECT_EQ(asked, 0) << "nothing to choose from";

    ConfigRecord older = kFactoryDefaults;
    older[offset::i2sFormat] = 1;
    ConfigRecord raw = kFactoryDefaults;
    raw[offset::i2sFormat] = 0x7F; // no control shows it
    ASSERT_FALSE(ConfigFile::rawFields(raw).isEmpty());
    const QString olderPath = store.save(older, 0x0A, QStringLiteral("/dev/ttyUSB0")).path;
    const QString rawPath = store.save(raw, 0x0A, QStringLiteral("/dev/ttyUSB1")).path;
    ASSERT_FALSE(rawPath.isEmpty());
    QStringList offered;
    const auto pick = [&](int position) {
        return [&, position](const std::vector<ConfigBackups::Entry>& copies) {
            offered.clear();
            for (const ConfigBackups::Entry& e : copies)
                offered << e.path;
            return position;
        };
    };
    const struct {
        const char* name;
        int chosen;
        CopyRestore::End end;
        QString path;
    } cases[] = {
        {"none chosen", -1, CopyRestore::End::Cancelled, {}},
        {"a position past the list", 2, CopyRestore::End::Cancelled, {}},
        {"the newest", 0, CopyRestore::End::Loaded, rawPath},
        {"the older", 1, CopyRestore::End::Loaded, olderPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ends.clear();
        restore.choose(pick(c.chosen));
        EXPECT_EQ(offered, (QStringList{rawPath, olderPath}));
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].end, c.end);
        EXPECT_EQ(ends[0].path, c.path);
    }
    EXPECT_EQ(ends[0].record, older);
    EXPECT_TRUE(ends[0].rawFields.isEmpty());
    const CopyRestore::Result loaded = CopyRestore::load(rawPath);
    EXPECT_EQ(loaded.end, CopyRestore::End::Loaded);
    EXPECT_EQ(loaded.record, raw);
    EXPECT_EQ(loaded.rawFields, ConfigFile::rawFields(raw));
    const QString broken = data.filePath(QStringLiteral("broken.json"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{");
    f.close();
    const CopyRestore::Result unreadable = CopyRestore::load(broken);
    EXPECT_EQ(unreadable.end, CopyRestore::End::Unreadable);
    EXPECT_FALSE(unreadable.message.isEmpty());

    // Written to a board that holds another record.
    const auto held = [&](const QString& path) {
        for (const ConfigBackups::Entry& e : store.list())
            if (e.path == path)
                return e.held;
        ADD_FAILURE() << "no copy " << path.toStdString();
        return false;
    };
    const CopyRestore::Result copy = CopyRestore::load(olderPath);
    const struct {
        const char* name;
        ConfigRecord onBoard;
        bool dryRun;
        bool verify;
        bool stillHeld;
    } writes[] = {
        {"a dry run", kFactoryDefaults, true, true, true},
        {"written, not read back", kFactoryDefaults, false, false, true},
        {"on the board already", older, false, true, false},
        {"written and read back the same", kFactoryDefaults, false, true, false},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        const QString path = store.save(older, 0x0A, QStringLiteral("/dev/ttyUSB2")).path;
        ASSERT_TRUE(held(path));
        CopyRestore::Result toWrite = copy;
        toWrite.path = path;
        ConnectionRig board;
        board.connectBoard(w.onBoard);
        CopyRestore writer(board.connection);
        std::optional<CopyRestore::Result> end;
        QObject::connect(&writer, &CopyRestore::ended,
                         [&](const CopyRestore::Result& r) { end = r; });
        const bool writes = writer.write(toWrite, w.dryRun, w.verify);
        EXPECT_EQ(writes, w.onBoard != older && !w.dryRun);
        if (writes) {
            for (int i = 0; i < kRecordLength; ++i)
                board.board({rpNext});
            board.board({rpDone});
            QCoreApplication::processEvents(); // the read back starts once the step returned
            if (w.verify)
                for (const std::uint8_t b : older)
                    board.board({b});
        }
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->end, CopyRestore::End::Written);
        EXPECT_TRUE(end->write.ok());
        EXPECT_EQ(held(path), w.stillHeld);
    }
    qputenv("XDG_DATA_HOME", previousData);
}

// Choosing and opening a port, as both windows connect: the chooser is offered the settings and
// its choice is applied; a cancel stops the editor's send but not the configurator's sequence;
// a port that will not open is told, with nothing sent; an identify command that goes
// unanswered is told once.
TEST(PortOpen, AppliesTheChoiceOpensAndAsksOrTellsWhy) {
    PortSettings offered = PortSettings::defaults();
    offered.portName = QStringLiteral("/dev/ttyKV3offered");
    PortSettings other = offered;
    other.portName = QStringLiteral("/dev/ttyKV3other");
    const struct {
        const char* name;
        std::optional<PortSettings> chosen;
        PortOpen::OnCancel onCancel;
        QString openError;
        PortOpen::End end;
        QString port; // as the connection's settings name it afterwards
    } cases[] = {
        {"chosen", other, PortOpen::OnCancel::Stop, {}, PortOpen::End::Opened, other.portName},
        {"cancelled, the editor",
         std::nullopt,
         PortOpen::OnCancel::Stop,
         {},
         PortOpen::End::Cancelled,
         offered.portName},
        {"cancelled, the configurator",
         std::nullopt,
         PortOpen::OnCancel::KeepSettings,
         {},
         PortOpen::End::Opened,
         offered.portName},
        {"will not open", other, PortOpen::OnCancel::KeepSettings, QStringLiteral("no such port"),
         PortOpen::End::PortFailed, other.portName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePort port;
        port.openError = c.openError;
        BoardConnection connection(&port);
        connection.port().setSettings(offered);
        PortOpen open(connection);
        std::vector<PortOpen::Result> ends;
        QObject::connect(&open, &PortOpen::ended,
                         [&](const PortOpen::Result& r) { ends.push_back(r); });
        std::optional<PortSettings> shown;
        const PortOpen::Result result = open.start(
            offered,
            [&](const PortSettings& settings) {
                shown = settings;
                return c.chosen;
            },
            c.onCancel);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->portName, offered.portName);
        EXPECT_EQ(result.end, c.end);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].end, c.end);
        EXPECT_EQ(connection.port().settings().portName, c.port);
        EXPECT_EQ(result.message, c.end == PortOpen::End::PortFailed ? c.openError : QString());
        int unanswered = 0;
        QObject::connect(&open, &PortOpen::unanswered, [&] { ++unanswered; });
        if (c.end == PortOpen::End::Opened) {
            EXPECT_EQ(port.written, (Bytes{0x01, cmdIdentify})) << "the identify command";
            EXPECT_TRUE(connection.awaitingAnswer());
            connection.setIdentifyTimeout(0);
            EXPECT_TRUE(QTest::qWaitFor([&] { return unanswered > 0; }, 1000));
            EXPECT_EQ(unanswered, 1);
        } else {
            EXPECT_TRUE(port.written.empty());
            EXPECT_FALSE(connection.awaitingAnswer());
        }
    }
}

// A firmware file opened and checked once goes up to every board it is given to as it was
// opened: a file put in its place meanwhile is not what is sent.
TEST(FirmwareUpdate, SendsTheFileOpenedOnceToEveryBoard) {
    QTemporaryDir data;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QString path = data.filePath(QStringLiteral("new.kv3"));
    const auto writeFile = [](const QString& to, const QByteArray& bytes) {
        QFile f(to);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    writeFile(path, QByteArray(64, '\x11'));
    UploadFile file(UploadFile::Kind::Firmware);
    UploadFile::Opening found;
    ASSERT_TRUE(file.open(path, QStringLiteral("refused"), &found));
    EXPECT_EQ(found.refused, UploadFile::Opening::Refused::No);
    EXPECT_EQ(found.size, 64);
    const QString other = data.filePath(QStringLiteral("other.kv3"));
    writeFile(other, QByteArray(100, '\x22'));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    for (int board = 0; board < 2; ++board) {
        SCOPED_TRACE(board);
        ConnectionRig t;
        t.connectBoard(kFactoryDefaults);
        FirmwareUpdate update(t.connection);
        t.port.written.clear();
        ASSERT_TRUE(update.start(file, QStringLiteral("/dev/ttyUSB0"), false));
        EXPECT_EQ(t.port.written, (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x40}));
    }
    UploadFile missing(UploadFile::Kind::Firmware);
    EXPECT_FALSE(
        missing.open(data.filePath(QStringLiteral("none.kv3")), QStringLiteral("refused"), &found));
    EXPECT_EQ(found.refused, UploadFile::Opening::Refused::Unopenable);
    EXPECT_FALSE(found.reason.isEmpty());
    qputenv("XDG_DATA_HOME", previousData);
}
