// The simulated board against a bare host on its pseudo-terminal.
#include "ConfigFields.h"
#include "PortSetupDialog.h"
#include "RawClient.h"
#include "SimOptions.h"
#include "SimProcess.h"
#include "SimulatedPorts.h"
#include "Version.h"

#include <QComboBox>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Turns hex text into raw bytes, so "0104" gives 01 04. The zero bytes that frames need survive,
// because only the text ends at a NUL. fromHex skips characters that are not hex digits, so a typo
// changes the frame without any error.
QByteArray bytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Builds the four-byte frame that starts a record transfer: 01, the command, then the length
// 0x0029, which is 41 bytes. The tests below pass 0x01 to read the record and 0x02 to write it.
// The length goes through bytes() because its 00 would end a plain C string.
QByteArray recordFrame(char command) {
    return QByteArray("\x01") + command + bytes("0029");
}

// Plays the host's side of an upload: answers each 07 with the next chunk until 09 (or nothing)
// comes. Returns the number of requests seen; `end` gets the byte that ended it (-1: none).
int answerRequests(RawClient& host, const QByteArray& data, int& end, bool splitChunks = false) {
    int requests = 0;
    qsizetype sent = 0;
    for (;;) {
        // Two seconds of silence count as the end of the upload, so a board that never sends 09
        // costs the caller that wait and gives end = -1.
        const QByteArray b = host.receive(1, 2s);
        if (b != bytes("07")) {
            end = b.isEmpty() ? -1 : quint8(b[0]);
            return requests;
        }
        ++requests;
        // Past the end of the data mid() gives an empty chunk, so a request too many is still
        // counted but answered with nothing. The callers' check of the count then shows it.
        const QByteArray chunk = data.mid(sent, 32);
        sent += chunk.size();
        // Sending a chunk in two pieces checks that the board collects bytes until the chunk is
        // whole, however they arrive. A one-byte chunk, such as the second one of a 33-byte file,
        // goes out in one piece.
        if (splitChunks && chunk.size() > 1) {
            host.send(chunk.left(5));
            host.send(chunk.mid(5));
        } else {
            host.send(chunk);
        }
    }
}

} // namespace

// Runs the option parser alone, without starting a simulator. Each accepted case looks at the
// parsed options through its check; a refused one has no check and must give exit code 2 and a
// message.
TEST(SimOptions, ValuesAndRefusals) {
    struct Case {
        QStringList args;
        bool ok;
        std::function<bool(const kv3sim::SimOptions&)> check;
    };
    // 82 hex digits make 41 bytes of aa, exactly one record. Checking index 40 therefore covers
    // the last byte, and one more digit or a record of only two bytes must be refused.
    const QString record41 = QString(82, QLatin1Char('a'));
    const Case cases[] = {
        {{},
         true,
         [](auto& o) {
             // Zero is a real value for --hangup-after, as a case below shows, so an option that
             // was not given has to be told apart by a negative number.
             return o.version == 10 && !o.newVersion && o.identifyByte == 0x93 &&
                    o.splitIdentifyMs < 0 && o.hangupAfterChunks < 0 && !o.record;
         }},
        {{"--version", "0x1e", "--new-version", "31"},
         true,
         [](auto& o) { return o.version == 30 && o.newVersion == 31; }},
        {{"--identify-byte", "0x92", "--split-identify"},
         true,
         [](auto& o) { return o.identifyByte == 0x92 && o.splitIdentifyMs == 300; }},
        {{"--record", record41, "--hangup-after", "0"},
         true,
         [](auto& o) { return o.record && (*o.record)[40] == 0xaa && o.hangupAfterChunks == 0; }},
        {{"--state-dir", "/x", "--flash", "/y/f"},
         true,
         [](auto& o) {
             // --state-dir supplies the places of the flash, the uploads and the transcript, but a
             // path given by its own option wins: here the flash goes to /y/f while the other two
             // stay under /x.
             return o.flashFile == "/y/f" && o.storeDir == "/x/uploads" &&
                    o.transcriptFile == "/x/transcript.json";
         }},
        {{"--baud", "9600"}, true, [](auto& o) { return o.baud == 9600; }},
        {{"--version", "256"}, false, nullptr},
        {{"--baud", "0"}, false, nullptr},
        {{"--extra-requests", "two"}, false, nullptr},
        {{"--record", "0102"}, false, nullptr},
        {{"--record-after-firmware", record41},
         true,
         [](auto& o) { return o.recordAfterFirmware && (*o.recordAfterFirmware)[0] == 0xaa; }},
        {{"--record-after-firmware", record41 + "a"}, false, nullptr},
        {{"--stray-before-reply", "93:0a 00"},
         true,
         [](auto& o) { return o.strayBeforeReply == QByteArray::fromHex("930a00"); }},
        {{"--stray-before-reply", "930"}, false, nullptr},
        {{"--stray-before-reply", "zz"}, false, nullptr},
        {{"--record", record41, "--record-file", "/dev/null"}, false, nullptr},
        {{"--record-file", "/dev/null"}, false, nullptr},
        {{"--bogus"}, false, nullptr},
        {{"stray"}, false, nullptr},
    };
    for (const Case& c : cases) {
        QString message;
        int exitCode = -1;
        const auto o = kv3sim::parseOptions(QStringList{"kv3sim"} + c.args, message, exitCode);
        EXPECT_EQ(o.has_value(), c.ok) << c.args.join(' ').toStdString() << message.toStdString();
        if (o) {
            EXPECT_TRUE(c.check(*o)) << c.args.join(' ').toStdString();
        } else {
            EXPECT_TRUE(exitCode == 2 && !message.isEmpty()) << c.args.join(' ').toStdString();
        }
    }
}

// The simulated board keeps its own record, as a board does; its length (the protocol's) and
// factory values are the field table's, so a new field is played by the board too.
TEST(SimOptions, RecordIsTheFieldTables) {
    // The length is compared while compiling, so a field added to the table alone stops the build;
    // the factory values are compared one by one when the test runs.
    static_assert(std::size_t(kv3sim::kRecordLength) == kv3::kFields.size());
    for (int i = 0; i < kv3::kRecordLength; ++i)
        EXPECT_EQ(kv3sim::kFactoryRecord[std::size_t(i)], kv3::kFields[std::size_t(i)].factory)
            << kv3::kFields[std::size_t(i)].key;
}

// --version with a value is the firmware's byte (above); last and without one, the program's.
TEST(SimOptions, VersionAtTheEndPrintsTheProgramsVersion) {
    for (const QStringList& args : {QStringList{"--version"}, QStringList{"-q", "--version"}}) {
        QString message;
        int exitCode = -1;
        EXPECT_FALSE(kv3sim::parseOptions(QStringList{"kv3sim"} + args, message, exitCode));
        // Having no options to run with is not an error by itself: code 0 marks the version text,
        // where refused arguments give 2.
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(message, QStringLiteral("kv3sim ") + kv3::kVersion);
    }
}

// For each set of options, sends one identify request to a fresh simulator, takes the reply byte
// by byte to measure the gap between the two, then compares the transcript with what was sent.
TEST(SimBoard, IdentifyReplyPerOptions) {
    struct Case {
        QStringList args;
        const char* before; // unframed bytes the host sends first
        const char* reply;
        int minGapMs; // between the two reply bytes
    } cases[] = {
        {{}, "", "930a", 0},
        {{"--version", "0x1e"}, "", "931e", 0},
        {{"--version", "255"}, "55aa", "93ff", 0},
        {{"--identify-byte", "0x92"}, "", "920a", 0},
        {{"--split-identify", "--split-ms", "250"}, "", "930a", 200},
        {{"--no-identify"}, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        SimProcess sim(c.args);
        RawClient host(sim.devicePath());
        // The stray bytes and the request leave in one piece, so the board has to find 01 04 by
        // itself right after 55 aa.
        host.send(bytes(c.before) + bytes("0104"));
        const QByteArray expected = bytes(c.reply);
        // A board told not to identify is given a short wait, since silence is the expected result
        // there; the others get 5 s, enough for a slow start.
        const QByteArray first = host.receive(1, expected.isEmpty() ? 400ms : 5s);
        QElapsedTimer gap;
        // The clock starts only once the first byte is here, so a late reading of that byte
        // shortens the measured gap. That is why a split of 250 ms is checked against 200.
        gap.start();
        const QByteArray second = host.receive(1, 2s);
        EXPECT_EQ((first + second).toHex(), expected.toHex());
        if (!expected.isEmpty()) {
            EXPECT_GE(gap.elapsed(), c.minGapMs);
        }

        const QJsonObject t = sim.stop();
        const auto identifies = transfersOf(t, "identify");
        ASSERT_EQ(identifies.size(), 1);
        EXPECT_EQ(identifies[0]["status"].toString(), expected.isEmpty() ? "ignored" : "done");
        QStringList unexpected;
        for (const QJsonValue& u : t["unexpected"].toArray())
            unexpected << u["bytes"].toString();
        // Joining the entries with spaces gives "55 aa" whether the simulator logged the stray
        // bytes together or one at a time. With nothing sent before the frame both sides are
        // empty.
        EXPECT_EQ(unexpected.join(' '), QString::fromLatin1(bytes(c.before).toHex(' ')));
    }
}

// The first simulator sends a given record, gets one wrong echo, and is then given a second
// record. Another simulator on the same state folder must send that second record.
TEST(SimBoard, RecordReadChecksEchoesAndAWrittenRecordIsReadOnTheNextRun) {
    const QByteArray first = randomBytes(41, 1);
    const QByteArray second = randomBytes(41, 2);
    // Declared outside the block so that the folder outlives the first simulator and is still
    // there for the second.
    QTemporaryDir state;
    {
        SimProcess sim({"--record", QString::fromLatin1(first.toHex())}, state.path());
        RawClient host(sim.devicePath());
        host.send(recordFrame(0x01));
        QByteArray received;
        for (int i = 0; i < 41; ++i) {
            const QByteArray b = host.receive(1, 2s);
            ASSERT_EQ(b.size(), 1) << "record byte " << i;
            received += b;
            // Inverting the bits gives a byte that is sure to differ from the one received. The
            // board must carry on to the end of the record and only count the mistake.
            host.send(i == 5 ? QByteArray(1, char(~b[0])) : b); // one wrong echo
        }
        EXPECT_EQ(received.toHex(), first.toHex());

        host.send(recordFrame(0x02));
        for (int i = 0; i < 41; ++i) {
            // A record is requested one byte at a time, 41 requests in all, unlike the 32-byte
            // chunks of a file upload.
            ASSERT_EQ(host.receive(1, 2s).toHex(), "07") << "request " << i;
            host.send(second.mid(i, 1));
        }
        EXPECT_EQ(host.receive(1, 2s).toHex(), "09");
        EXPECT_EQ(sim.flash().toHex(), second.toHex());

        const QJsonObject t = sim.stop();
        const auto reads = transfersOf(t, "read-config");
        ASSERT_EQ(reads.size(), 1);
        EXPECT_EQ(reads[0]["echo_errors"].toInt(), 1);
        EXPECT_EQ(QByteArray::fromHex(reads[0]["board_sent"].toString().toLatin1()), first);
        const auto writes = transfersOf(t, "write-config");
        ASSERT_EQ(writes.size(), 1);
        EXPECT_EQ(answers(writes[0]), second);
        EXPECT_EQ(writes[0]["status"].toString(), "done");
    }
    // Started without --record, so the bytes it sends can come only from what the first run left
    // in the folder.
    SimProcess again({}, state.path());
    RawClient host(again.devicePath());
    host.send(recordFrame(0x01));
    QByteArray received;
    for (int i = 0; i < 41; ++i) {
        const QByteArray b = host.receive(1, 2s);
        received += b;
        host.send(b);
    }
    EXPECT_EQ(received.toHex(), second.toHex());
}

// Uploads firmware (03) and pictures (08) of sizes around the 32-byte chunk, then identifies on
// the same connection. That shows both that the board takes commands again and which version it
// now reports: firmware without --new-version raises the default 0x0a to 0x0b, pictures leave it
// alone.
TEST(SimBoard, UploadsAskForChunksUntilTheAnnouncedLength) {
    struct Case {
        char command;
        int size;
        QStringList args;
        bool splitChunks;
        int versionAfter; // identify after the upload; -1: the version is unchanged
    } cases[] = {
        {0x03, 0, {}, false, 0x0b},
        {0x03, 100, {}, false, 0x0b},
        {0x03, 33, {"--version", "20", "--new-version", "0x1e"}, true, 0x1e},
        {0x08, 32, {}, false, -1},
        {0x08, 23234, {}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("command %1, %2 bytes").arg(int(c.command)).arg(c.size).toStdString());
        SimProcess sim(c.args);
        RawClient host(sim.devicePath());
        const QByteArray data = randomBytes(c.size, quint32(c.size));
        // The length is sent high byte first, in four bytes for firmware and two for pictures:
        // 23234 goes out as 5a c2. Appending single chars keeps the zero bytes of short lengths.
        const QByteArray frame = c.command == 0x03
                                     ? QByteArray("\x01\x03") + char(c.size >> 24) +
                                           char(c.size >> 16) + char(c.size >> 8) + char(c.size)
                                     : QByteArray("\x01\x08") + char(c.size >> 8) + char(c.size);
        host.send(frame);
        int end = 0;
        // Rounded up to whole chunks: 0 bytes need no request, 32 need 1, 33 need 2, 100 need 4
        // and 23234 need 727.
        EXPECT_EQ(answerRequests(host, data, end, c.splitChunks), (c.size + 31) / 32);
        EXPECT_EQ(end, 0x09);
        const QString name = c.command == 0x03 ? "firmware.kv3" : "pictures.pct";
        EXPECT_EQ(sim.stored(name), data);
        // For the empty firmware the line above compares with no data at all, so the file itself
        // must be seen to exist.
        EXPECT_TRUE(QFile::exists(sim.storedFile(name)));

        host.send(bytes("0104"));
        const QByteArray reply = host.receive(2, 2s);
        const int expectedVersion = c.versionAfter >= 0 ? c.versionAfter
                                    : c.args.isEmpty()  ? 10
                                                        : 20;
        EXPECT_EQ(reply.toHex(), (QByteArray("\x93") + char(expectedVersion)).toHex());
        const auto uploads = transfersOf(sim.stop(), c.command == 0x03 ? "firmware" : "pictures");
        ASSERT_EQ(uploads.size(), 1);
        EXPECT_EQ(uploads[0]["length"].toInt(), c.size);
        EXPECT_EQ(answers(uploads[0]), data);
    }
}

TEST(SimBoard, LineSpeedTakesTenBitTimesForEveryByteBothWays) {
    constexpr int kBaud = 9600;
    // At 9600 baud a byte takes about 1.04 ms. The results serve only as lower bounds, since a
    // busy machine can add time but must not make the line faster.
    const auto wireMs = [](int bytes) { return bytes * 10 * 1000.0 / kBaud; };
    SimProcess sim({"--baud", QString::number(kBaud)});
    RawClient host(sim.devicePath());
    QElapsedTimer clock;

    // 01 04 in, 93 0a out.
    clock.start();
    host.send(bytes("0104"));
    EXPECT_EQ(host.receive(2, 2s).toHex(), "930a");
    EXPECT_GE(double(clock.nsecsElapsed()) / 1e6, wireMs(4));

    // The frame, four requests, 100 file bytes and the closing 09.
    const QByteArray data = randomBytes(100, 5);
    clock.restart();
    host.send(bytes("010300000064"));
    int end = 0;
    EXPECT_EQ(answerRequests(host, data, end), 4);
    EXPECT_EQ(end, 0x09);
    // 111 bytes, so at least 115.6 ms. The clock covers the 09 too, because answerRequests returns
    // only after receiving it.
    EXPECT_GE(double(clock.nsecsElapsed()) / 1e6, wireMs(6 + 4 + 100 + 1));
    EXPECT_EQ(sim.stored("firmware.kv3"), data);
}

TEST(SimBoardFaults, NoDoneAndExtraRequests) {
    const QByteArray record = randomBytes(41, 7);
    {
        SimProcess sim({"--no-done"});
        RawClient host(sim.devicePath());
        // 0x0040 announces 64 bytes, which is two full chunks.
        host.send(bytes("0108") + bytes("0040"));
        int end = 0;
        EXPECT_EQ(answerRequests(host, randomBytes(64, 3), end), 2);
        EXPECT_EQ(end, -1); // no 09
        EXPECT_EQ(sim.stored("pictures.pct"), randomBytes(64, 3));
        host.send(bytes("0104")); // the board is waiting for commands again
        EXPECT_EQ(host.receive(2, 2s).toHex(), "930a");
        EXPECT_EQ(transfersOf(sim.stop(), "pictures")[0]["status"].toString(), "no-done");
    }
    // Each extra request waits long enough for the host's answer on a busy machine.
    SimProcess sim({"--extra-requests", "2", "--extra-wait", "1000"});
    RawClient host(sim.devicePath());
    host.send(recordFrame(0x02));
    for (int i = 0; i < 41; ++i) {
        ASSERT_EQ(host.receive(1, 2s).toHex(), "07");
        host.send(record.mid(i, 1));
    }
    EXPECT_EQ(host.receive(1, 2s).toHex(), "07");
    host.send(bytes("aa")); // a host that answers beyond the record
    // This second extra request is left unanswered on purpose. The board waits out its 1000 ms and
    // then closes with 09, within the 2 s allowed below.
    EXPECT_EQ(host.receive(1, 2s).toHex(), "07");
    EXPECT_EQ(host.receive(1, 2s).toHex(), "09");
    // The aa sent after the record must show up only in the transcript's after_last, not in the
    // flash.
    EXPECT_EQ(sim.flash().toHex(), record.toHex());
    const auto writes = transfersOf(sim.stop(), "write-config");
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0]["extra_requests"].toInt(), 2);
    EXPECT_EQ(writes[0]["after_last"].toString(), "aa");
}

// The simulator closes its device in the middle of an upload. The host must see the line hang up,
// the process must exit by itself, and its announcement must be gone.
TEST(SimBoardFaults, HangUpAfterChunksEndsTheDevice) {
    SimProcess sim({"--hangup-after", "3"});
    const QString announcement =
        kv3::SimulatedPorts::directory() + QStringLiteral("/%1.port").arg(sim.pid());
    EXPECT_TRUE(QFile::exists(announcement));
    RawClient host(sim.devicePath());
    // 0xc8 announces 200 bytes, seven chunks, so a hang-up after three leaves the upload
    // unfinished.
    host.send(bytes("01030000") + bytes("00c8"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(host.receive(1, 2s).toHex(), "07");
        host.send(randomBytes(32, quint32(i)));
    }
    EXPECT_TRUE(host.hungUp(5s));
    ASSERT_TRUE(sim.waitForExit(10s));
    EXPECT_FALSE(QFile::exists(announcement));
    const auto uploads = transfersOf(sim.transcript(), "firmware");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0]["status"].toString(), "hangup");
    EXPECT_EQ(uploads[0]["exchanges"].toArray().size(), 3);
}

TEST(SimBoardFaults, JunkWhileIdleAndAHostThatStopsAnswering) {
    SimProcess sim({"--idle-junk", "--answer-timeout", "300"});
    RawClient host(sim.devicePath());
    host.send(recordFrame(0x01));
    // Reading does not change the flash, so this is the state that the broken-off write below must
    // leave in place.
    const QByteArray before = sim.flash();
    for (int i = 0; i < 41; ++i)
        host.send(host.receive(1, 2s));
    // The junk contains 07, 09 and 93, which in a transfer would mean a request, the end and an
    // identify reply.
    EXPECT_EQ(host.receive(5, 2s).toHex(), "0709559307");

    host.send(recordFrame(0x02));
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(host.receive(1, 2s).toHex(), "07");
        host.send(bytes("ee"));
    }
    EXPECT_EQ(host.receive(1, 2s).toHex(), "07");
    // The host falls silent: the board gives up, sends nothing more, and waits for commands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.log().contains("flash unchanged"); }, 10000));
    EXPECT_EQ(host.receive(1, 100ms), QByteArray());
    host.send(bytes("0104"));
    EXPECT_EQ(host.receive(2, 2s).toHex(), "930a");
    // The five ee bytes already taken must not reach the flash: a record is stored whole or not at
    // all.
    EXPECT_EQ(sim.flash(), before);
    const QJsonObject t = sim.stop();
    EXPECT_EQ(transfersOf(t, "write-config")[0]["status"].toString(), "host-timeout");
    EXPECT_EQ(t["junk_sent"].toArray().size(), 1);
}

TEST(SimLifecycle, AnnouncedWhileRunningSurvivesReopeningAndEnds) {
    // The announcement of a simulator that was killed outright is tidied away by the next one.
    QProcess gone;
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted(10000));
    // Read before waiting for the end, because QProcess gives 0 as the id once it knows the
    // process has finished.
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(10000));
    // The folder as a simulator makes it: this user's alone.
    ::mkdir(QFile::encodeName(kv3::SimulatedPorts::directory()).constData(), 0700);
    const QString stale =
        kv3::SimulatedPorts::directory() + QStringLiteral("/%1.port").arg(deadPid);
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // /dev/null exists, so a missing device cannot be what marks this entry as stale; the
        // ended process has to.
        f.write("/dev/null\nkilled\n");
    }

    SimProcess sim;
    EXPECT_FALSE(QFile::exists(stale));
    // Reads the list anew at each call and gives the description of this simulator's port, or an
    // empty string when it is not listed, so the same check serves before and after the exit.
    const auto listed = [&] {
        for (const kv3::SimulatedPort& p : kv3::SimulatedPorts::list())
            if (p.devicePath == sim.devicePath())
                return p.description;
        return QString();
    };
    EXPECT_TRUE(listed().contains("kv3sim")) << listed().toStdString();
    {
        // The port setup dialog offers it, so nobody has to type the device path.
        kv3::PortSetupDialog dialog(kv3::PortSettings::defaults());
        auto* port = dialog.findChild<QComboBox*>("port");
        ASSERT_NE(port, nullptr);
        // The entry is looked up by its data, the device path, not by the text shown; findData
        // gives -1 when there is none.
        EXPECT_GE(port->findData(sim.devicePath()), 0);
    }

    // Each pass closes its end of the pseudo-terminal when host goes out of scope. The simulator
    // must outlast that and answer the next host.
    for (int session = 0; session < 2; ++session) {
        RawClient host(sim.devicePath()); // opened, used and closed again
        host.send(bytes("0104"));
        EXPECT_EQ(host.receive(2, 2s).toHex(), "930a") << "session " << session;
        host.send(bytes("0109"));
    }
    // Takes the transcript while the simulator goes on running, where stop() would end it; the
    // next line checks that it still runs.
    const QJsonObject snapshot = sim.snapshot();
    EXPECT_TRUE(sim.running());
    EXPECT_EQ(transfersOf(snapshot, "identify").size(), 2);
    EXPECT_EQ(transfersOf(snapshot, "disconnect").size(), 2);

    // Closing its standard input is the orderly way to end the simulator, and it must then
    // withdraw its announcement.
    sim.closeInput();
    ASSERT_TRUE(sim.waitForExit(10s));
    EXPECT_TRUE(listed().isEmpty());
}
