/*
 * Simulates the board's end of a serial protocol over a pseudo-terminal and keeps a record of the
 * exchange for tests. loadFlash() settles the starting record before a Board works with it; run()
 * then loops, with readFrame() turning host bytes into a frame and one handler per command
 * answering it. Each handler fills in the Transfer entry that run() opened, and writeTranscript()
 * turns those entries into JSON. The configuration lives both in record_ and in the flash file, so
 * code that changes one has to write the other. Fault options in o_ bend single steps of the
 * normal dialogue: silence, noise, early bytes, missing endings or a vanished device.
 */
#include "Board.h"

#include "Pty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cstdio>

namespace kv3sim {

namespace {

constexpr std::uint8_t kFrameStart = 0x01;
constexpr std::uint8_t cmdReadConfig = 0x01;
constexpr std::uint8_t cmdWriteConfig = 0x02;
constexpr std::uint8_t cmdWriteFirmware = 0x03;
constexpr std::uint8_t cmdIdentify = 0x04;
constexpr std::uint8_t cmdWritePictures = 0x08;
constexpr std::uint8_t cmdDisconnect = 0x09;
// The board drives both writes and uploads: it sends this byte to ask for the next piece, and the
// host may send only in answer to it.
constexpr std::uint8_t rpNext = 0x07;
constexpr std::uint8_t rpDone = 0x09;
constexpr int kChunk = 32;
// More than any board's flash holds; a longer announcement is refused.
constexpr std::uint32_t kMaxUpload = 16u << 20;
// A frame whose bytes stop coming for this long is dropped.
constexpr auto kFrameGap = std::chrono::milliseconds(1000);
// The junk fault fires once the host has been quiet this long after a transfer.
constexpr auto kJunkDelay = std::chrono::milliseconds(50);

// Two digits a byte with a space between, so the identify frame reads "01 04" in logs and
// transcript.
QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

QByteArray bytesOf(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(record.data()), kRecordLength);
}

} // namespace

// The byte holds major and minor as tens and units: 12 gives V1.2 and 30 gives V3.0. Values
// outside 1 to 30, apart from 255, are shown as the bare number, so 0 becomes "version byte 0".
QString versionText(std::uint8_t v) {
    if (v >= 1 && v <= 30)
        return QStringLiteral("V%1.%2").arg(v / 10).arg(v % 10);
    if (v == 255)
        return QStringLiteral("V_CL");
    return QStringLiteral("version byte %1").arg(v);
}

// Returns an empty string on success, otherwise the path and the reason. QSaveFile writes to a
// temporary file and replaces the target only in commit(), so a failed save leaves the earlier
// file whole. The result of mkpath() is not looked at because a missing folder makes open() fail
// just after.
QString saveFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return QStringLiteral("%1: %2").arg(path, f.errorString());
    return {};
}

// Picks the starting record in this order: the one given in the options, the existing flash file,
// the factory record. Returns an empty string on success or an error text, in which case the board
// has no usable start.
QString loadFlash(const SimOptions& options, Record& record) {
    if (options.record) {
        record = *options.record;
    } else if (QFile f(options.flashFile); f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(f.fileName(), f.errorString());
        // One byte more than a record is asked for, so that a file that is too long shows up as a
        // wrong size instead of being cut to fit.
        const QByteArray bytes = f.read(kRecordLength + 1);
        if (bytes.size() != kRecordLength)
            return QStringLiteral("%1: a flash file holds %2 bytes, this one %3")
                .arg(f.fileName())
                .arg(kRecordLength)
                .arg(f.size());
        std::copy(bytes.begin(), bytes.end(), record.begin());
        // The file already holds this record, so the save at the end is needed only for the other
        // two sources.
        return {};
    } else {
        record = kFactoryRecord;
    }
    return saveFile(options.flashFile, bytesOf(record));
}

// The callback given to the channel captures this, so a Board must stay at one address for as long
// as the channel may call it. The version is taken from o_ because the parameter has been moved
// from.
Board::Board(SimOptions options, Pty& pty, int wakeFd, int inputFd)
    : o_(std::move(options)), pty_(pty),
      channel_(pty, wakeFd, inputFd, [this] { writeTranscript(); }), version_(o_.version) {
    if (o_.baud > 0)
        channel_.setLineSpeed(o_.baud);
}

std::int64_t Board::sinceStart() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
}

// Counted from the moment of the call, so each request gets the full timeout and a long transfer
// is not limited as a whole.
Clock::time_point Board::answerDeadline() const {
    return Clock::now() + std::chrono::milliseconds(o_.answerTimeoutMs);
}

void Board::log(const QString& text) const {
    if (!o_.quiet)
        std::fprintf(stderr, "kv3sim: %s\n", text.toUtf8().constData());
}

// Has no normal end: it is left by an exception, such as the DeviceGone that upload() throws. The
// entry is added before its handler runs, so a transfer cut short that way is still listed.
void Board::run() {
    for (;;) {
        const Frame f = readFrame();
        // This reference is used again after the handler returns, even when upload() has let
        // restart() append another entry, so the container must keep references valid while it
        // grows.
        Transfer& t = transfers_.emplace_back();
        t.frame = f.bytes;
        t.atUs = sinceStart();
        t.length = f.length;
        switch (f.command) {
        case cmdIdentify:
            t.kind = QStringLiteral("identify");
            identify(t);
            break;
        case cmdReadConfig:
            t.kind = QStringLiteral("read-config");
            readConfig(t);
            break;
        case cmdWriteConfig:
            t.kind = QStringLiteral("write-config");
            writeConfig(t);
            break;
        case cmdWriteFirmware:
            t.kind = QStringLiteral("firmware");
            upload(t, true);
            break;
        case cmdWritePictures:
            t.kind = QStringLiteral("pictures");
            upload(t, false);
            break;
        default: // cmdDisconnect, the one other command readFrame lets through
            t.kind = QStringLiteral("disconnect");
            t.status = QStringLiteral("done");
            log(QStringLiteral("the host ended the session (01 09)"));
            break;
        }
        // A firmware upload with a restart gets its end time only after the restart, since
        // restart() runs inside upload().
        t.endUs = sinceStart();
    }
}

// Blocks until a complete, known frame has arrived. Anything else goes to noteUnexpected() and the
// search starts again at the next byte, which is how the board gets back in step after stray
// input.
Board::Frame Board::readFrame() {
    for (;;) {
        // Without junk pending there is no time limit, so a negative result here means that the
        // junk is due and the host has stayed quiet.
        const int first = channel_.readByte(junkDue_ ? junkAt_ : Clock::time_point::max());
        if (first < 0) {
            junkDue_ = false;
            channel_.write(reinterpret_cast<const std::uint8_t*>(o_.junkBytes.constData()),
                           int(o_.junkBytes.size()));
            junkSent_.push_back({sinceStart(), o_.junkBytes});
            log(QStringLiteral("junk sent while idle: %1").arg(hex(o_.junkBytes)));
            continue;
        }
        // Any byte from the host cancels pending junk, even one that starts no frame; the next
        // completed transfer has to arm it again.
        junkDue_ = false;
        Frame f;
        f.bytes.append(char(first));
        if (first != kFrameStart) {
            noteUnexpected(f.bytes);
            continue;
        }
        const int command = channel_.readByte(Clock::now() + kFrameGap);
        if (command >= 0)
            f.bytes.append(char(command));
        // Stays -1 for an unknown command and also when no command byte came in time, as the
        // negative value falls to the default case. The frame 01 05 is thus noted as two
        // unexpected bytes.
        int lengthBytes = -1;
        switch (command) {
        case cmdIdentify:
        case cmdDisconnect:
            lengthBytes = 0;
            break;
        case cmdReadConfig:
        case cmdWriteConfig:
        case cmdWritePictures:
            lengthBytes = 2;
            break;
        case cmdWriteFirmware:
            lengthBytes = 4;
            break;
        default:
            break;
        }
        if (lengthBytes < 0) {
            noteUnexpected(f.bytes);
            continue;
        }
        f.command = std::uint8_t(command);
        std::uint8_t length[4];
        // The whole length field shares one deadline. For identify and disconnect nothing is asked
        // for, so the frame is complete after two bytes.
        const int got = channel_.read(length, lengthBytes, Clock::now() + kFrameGap);
        f.bytes.append(reinterpret_cast<const char*>(length), got);
        if (got < lengthBytes) {
            noteUnexpected(f.bytes);
            continue;
        }
        // Most significant byte first: a firmware frame 01 03 00 00 01 00 announces 256 bytes.
        for (int i = 0; i < lengthBytes; ++i)
            f.length = (f.length << 8) | length[i];
        return f;
    }
}

void Board::noteUnexpected(const QByteArray& bytes) {
    // The gap is measured from the first byte of the entry, as atUs is not moved on when bytes are
    // added. Bytes at 0, 60 and 120 ms give two entries: the first two together, the third alone.
    const std::int64_t now = sinceStart();
    // Bytes that come close together make one entry.
    if (!unexpected_.empty() && now - unexpected_.back().atUs < 100000)
        unexpected_.back().bytes.append(bytes);
    else
        unexpected_.push_back({now, bytes});
    log(QStringLiteral("unexpected bytes from the host: %1").arg(hex(bytes)));
}

// Only sets the time; readFrame() sends the junk if nothing arrives before then. Record reads,
// record writes and picture uploads arm it, firmware uploads do not.
void Board::scheduleJunk() {
    if (!o_.idleJunk)
        return;
    junkDue_ = true;
    junkAt_ = Clock::now() + kJunkDelay;
}

void Board::identify(Transfer& t) {
    if (o_.noIdentify) {
        t.status = QStringLiteral("ignored");
        log(QStringLiteral("identify (01 04) left unanswered"));
        return;
    }
    const std::uint8_t reply[2] = {o_.identifyByte, version_};
    t.boardSent = o_.strayBeforeReply + QByteArray(reinterpret_cast<const char*>(reply), 2);
    // A value of 0 still splits the reply into two writes, just without a pause; a negative value
    // turns the split off.
    if (o_.splitIdentifyMs >= 0) {
        channel_.writeByte(reply[0]);
        channel_.waitUntil(Clock::now() + std::chrono::milliseconds(o_.splitIdentifyMs));
        channel_.writeByte(reply[1]);
    } else {
        // Stray bytes and the reply in one write, so that they reach the host together.
        channel_.write(reinterpret_cast<const std::uint8_t*>(t.boardSent.constData()),
                       int(t.boardSent.size()));
    }
    t.status = QStringLiteral("done");
    log(QStringLiteral("identify: %1 (%2)").arg(hex(t.boardSent), versionText(version_)));
}

// A line or board that only makes noise: the host must not take it for requests, nor for a
// sign of life. Ends once the host sends anything (it gave up and let the board go).
bool Board::noise(Transfer& t) {
    // True means the noise has taken the place of the transfer and the caller must return at once,
    // without requests, storing or a done byte.
    if (!o_.noiseInWrites)
        return false;
    constexpr std::uint8_t kNoise = 0x55;
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < end) {
        channel_.writeByte(kNoise);
        t.boardSent.append(char(kNoise));
        // The wait for the host also sets the pace, one noise byte about every 50 ms, so at most
        // some 1200 in the 60 seconds. The byte that ends the noise is consumed here and does not
        // reach readFrame().
        if (const int got = channel_.readByte(Clock::now() + std::chrono::milliseconds(50));
            got >= 0) {
            noteUnexpected(QByteArray(1, char(got)));
            break;
        }
    }
    t.status = QStringLiteral("noise");
    log(QStringLiteral("write answered with noise only"));
    return true;
}

// Sends the record one byte at a time and waits for the host to echo each before going on. A wrong
// echo is counted and the read continues; a missing one ends it.
void Board::readConfig(Transfer& t) {
    // A refusal puts nothing on the line, so the host learns of it only through its own timeout.
    if (t.length != kRecordLength) {
        t.status = QStringLiteral("refused");
        log(QStringLiteral("record read of %1 bytes refused").arg(t.length));
        return;
    }
    for (int i = 0; i < kRecordLength; ++i) {
        const std::uint8_t byte = record_[std::size_t(i)];
        Exchange& e = t.exchanges.emplace_back();
        e.request = byte;
        // A board ahead of itself: this byte and the next go out in one write, so the host
        // finds both waiting before it could echo the first; the next one is not sent again.
        if (i == o_.sendAheadAt) {
            // Reads one byte past i, so sendAheadAt must be at most kRecordLength - 2. With 3,
            // bytes 3 and 4 leave together, the turn of byte 4 only waits for its echo, and byte 5
            // goes out normally.
            const std::uint8_t pair[2] = {byte, record_[std::size_t(i + 1)]};
            channel_.write(pair, 2);
        } else if (o_.sendAheadAt < 0 || i != o_.sendAheadAt + 1) {
            // The test for a negative sendAheadAt is needed: with -1, the comparison with
            // sendAheadAt + 1 alone would match i = 0 and hold back the first byte.
            channel_.writeByte(byte);
        }
        t.boardSent.append(char(byte));
        const auto sent = Clock::now();
        const int echo = channel_.readByte(answerDeadline());
        if (echo < 0) {
            // The unanswered exchange is dropped, which leaves the count equal to the zero-based
            // index of the byte that got no echo.
            t.exchanges.pop_back();
            t.status = QStringLiteral("host-timeout");
            log(QStringLiteral("record read: no echo of byte %1").arg(t.exchanges.size()));
            return;
        }
        e.answer[0] = std::uint8_t(echo);
        e.answerSize = 1;
        // Uses the arrival time kept by the channel, so work done after the byte came in does not
        // add to the measured answer time.
        e.us = std::chrono::duration_cast<std::chrono::microseconds>(channel_.lastArrival() - sent)
                   .count();
        if (echo != byte)
            ++t.echoErrors;
    }
    t.status = QStringLiteral("done");
    log(QStringLiteral("record sent, %1 of %2 echoes correct")
            .arg(kRecordLength - t.echoErrors)
            .arg(kRecordLength));
    scheduleJunk();
}

void Board::writeConfig(Transfer& t) {
    if (t.length != kRecordLength) {
        t.status = QStringLiteral("refused");
        log(QStringLiteral("record write of %1 bytes refused").arg(t.length));
        return;
    }
    if (noise(t))
        return;
    // Bytes collect in a local record, and record_ and the file change only after all have
    // arrived; a host that stops halfway leaves the old configuration in place.
    Record received{};
    for (std::uint8_t& byte : received) {
        Exchange& e = t.exchanges.emplace_back();
        e.request = rpNext;
        channel_.writeByte(rpNext);
        const auto sent = Clock::now();
        const int answer = channel_.readByte(answerDeadline());
        if (answer < 0) {
            t.exchanges.pop_back();
            t.status = QStringLiteral("host-timeout");
            log(QStringLiteral("record write: no answer to request %1, flash unchanged")
                    .arg(t.exchanges.size() + 1));
            return;
        }
        byte = std::uint8_t(answer);
        e.answer[0] = byte;
        e.answerSize = 1;
        e.us = std::chrono::duration_cast<std::chrono::microseconds>(channel_.lastArrival() - sent)
                   .count();
    }
    extraRequests(t);
    // Makes a later read-back differ from what was sent, to exercise the host's verification. The
    // exchanges keep the byte as received; the stored one wraps, so 0xFF becomes 0x00.
    if (o_.storeDiffersAt >= 0) {
        received[std::size_t(o_.storeDiffersAt)] += 1;
        log(QStringLiteral("record byte %1 kept one higher than sent").arg(o_.storeDiffersAt));
    }
    record_ = received;
    // record_ is already replaced, so a failed save does not stop the transfer: later reads return
    // the new record, and only the log and the absent "stored" entry tell of it.
    const QString error = saveFile(o_.flashFile, bytesOf(received));
    if (!error.isEmpty())
        log(QStringLiteral("the flash cannot be written: ") + error);
    else
        t.stored = o_.flashFile;
    log(QStringLiteral("record written to the flash: %1").arg(hex(bytesOf(received))));
    // Comes after the save, so the host sees the done byte only once the attempt to store the
    // record is over.
    finish(t);
    scheduleJunk();
}

// Asks for the data in chunks of 32 bytes and stores it only when complete. A length of 0 skips
// the loop and stores an empty file.
void Board::upload(Transfer& t, bool firmware) {
    const QString what = firmware ? QStringLiteral("firmware") : QStringLiteral("pictures");
    // Checked before the buffers below are reserved, so an absurd announced length costs no
    // memory.
    if (t.length > kMaxUpload) {
        t.status = QStringLiteral("refused");
        log(QStringLiteral("%1 upload of %2 bytes refused: more than the flash holds")
                .arg(what)
                .arg(t.length));
        return;
    }
    if (noise(t))
        return;
    QByteArray data;
    data.reserve(qsizetype(t.length));
    // Rounds up to whole chunks: 100 bytes need (100 + 31) / 32 = 4 exchanges, of 32, 32, 32 and 4
    // bytes.
    t.exchanges.reserve(std::size_t((t.length + kChunk - 1) / kChunk));
    while (data.size() < t.length) {
        // chunksAnswered_ is not reset between uploads, so the limit counts chunks over the life
        // of the board. A limit of 0 hangs up before the first request.
        if (o_.hangupAfterChunks >= 0 && chunksAnswered_ >= o_.hangupAfterChunks) {
            t.status = QStringLiteral("hangup");
            pty_.hangUp();
            log(QStringLiteral("hung up after %1 chunks: the device is gone").arg(chunksAnswered_));
            throw DeviceGone{};
        }
        const int n = int(std::min<std::int64_t>(kChunk, t.length - data.size()));
        Exchange& e = t.exchanges.emplace_back();
        e.request = rpNext;
        channel_.writeByte(rpNext);
        const auto sent = Clock::now();
        // One deadline covers the whole chunk, not each byte in it.
        const int got = channel_.read(e.answer.data(), n, answerDeadline());
        e.answerSize = std::uint8_t(got);
        e.us = std::chrono::duration_cast<std::chrono::microseconds>(channel_.lastArrival() - sent)
                   .count();
        data.append(reinterpret_cast<const char*>(e.answer.data()), got);
        // The part that did arrive counts in the log message, but nothing is saved and the version
        // stays as it was.
        if (got < n) {
            t.status = QStringLiteral("host-timeout");
            log(QStringLiteral("%1 upload: the host sent %2 of %3 bytes, then nothing")
                    .arg(what)
                    .arg(data.size())
                    .arg(t.length));
            return;
        }
        ++chunksAnswered_;
    }
    extraRequests(t);
    t.stored = o_.storeDir +
               (firmware ? QStringLiteral("/firmware.kv3") : QStringLiteral("/pictures.pct"));
    const QString error = saveFile(t.stored, data);
    if (!error.isEmpty()) {
        log(QStringLiteral("the upload cannot be stored: ") + error);
        // Cleared so that the transcript names a file only if it was saved.
        t.stored.clear();
    }
    // A given record takes precedence over wiping when both options are set.
    if (firmware && (o_.wipeAfterFirmware || o_.recordAfterFirmware)) {
        if (o_.recordAfterFirmware)
            record_ = *o_.recordAfterFirmware;
        else
            record_.fill(0xFF);
        const QString flashError = saveFile(o_.flashFile, bytesOf(record_));
        log(flashError.isEmpty() ? QStringLiteral("the new firmware changed the record")
                                 : QStringLiteral("the flash cannot be written: ") + flashError);
    }
    if (firmware) {
        // Without a set version the byte goes up by one, so V1.9 (19) becomes V2.0 (20), and 255
        // wraps to 0.
        version_ = o_.newVersion.value_or(std::uint8_t(version_ + 1));
        log(QStringLiteral("firmware of %1 bytes received; now %2")
                .arg(data.size())
                .arg(versionText(version_)));
    } else {
        log(QStringLiteral("pictures of %1 bytes received").arg(data.size()));
        scheduleJunk();
    }
    // Must come before restart(): the host gets its done byte first and then meets a board that no
    // longer listens.
    finish(t);
    if (firmware && o_.restartMs > 0)
        restart();
}

// The board writes its new firmware and starts it: whatever the host sends meanwhile is lost.
void Board::restart() {
    Transfer& t = transfers_.emplace_back();
    t.kind = QStringLiteral("restart");
    t.atUs = sinceStart();
    // Fixed once, so a host that keeps sending cannot prolong the restart.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(o_.restartMs);
    for (int byte; (byte = channel_.readByte(until)) >= 0;)
        t.afterLast.append(char(byte));
    t.status = QStringLiteral("done");
    log(QStringLiteral("restarted after %1 ms; %2 bytes of the host were lost meanwhile")
            .arg(o_.restartMs)
            .arg(t.afterLast.size()));
}

// Asks for more after the last byte has arrived, to show whether the host sends beyond the
// announced length. The answers go to afterLast and do not reach the stored data.
void Board::extraRequests(Transfer& t) {
    for (int i = 0; i < o_.extraRequests; ++i) {
        channel_.writeByte(rpNext);
        ++t.extraRequests;
        // Each request waits its full time even if an answer comes early: 3 requests of 200 ms
        // take 600 ms.
        const auto until = Clock::now() + std::chrono::milliseconds(o_.extraWaitMs);
        for (int b; (b = channel_.readByte(until)) >= 0;)
            t.afterLast.append(char(b));
    }
    if (o_.extraRequests > 0)
        log(QStringLiteral("%1 extra requests answered with %2 bytes")
                .arg(o_.extraRequests)
                .arg(t.afterLast.size()));
}

// With noDone the host waits in vain for the end, although the data has already been stored.
void Board::finish(Transfer& t) {
    if (o_.noDone) {
        t.status = QStringLiteral("no-done");
        return;
    }
    channel_.writeByte(rpDone);
    t.status = QStringLiteral("done");
}

// Builds the document from all entries each time and replaces the file as a whole, so it can be
// called repeatedly. Returns false if the file could not be saved.
bool Board::writeTranscript() const {
    QJsonArray transfers;
    for (const Transfer& t : transfers_) {
        QJsonObject o{{QStringLiteral("kind"), t.kind},
                      {QStringLiteral("frame"), hex(t.frame)},
                      {QStringLiteral("at_us"), qint64(t.atUs)},
                      {QStringLiteral("end_us"), qint64(t.endUs)},
                      {QStringLiteral("status"), t.status}};
        if (t.kind != QLatin1String("identify") && t.kind != QLatin1String("disconnect"))
            o.insert(QStringLiteral("length"), qint64(t.length));
        if (!t.boardSent.isEmpty())
            o.insert(QStringLiteral("board_sent"), hex(t.boardSent));
        if (t.kind == QLatin1String("read-config"))
            o.insert(QStringLiteral("echo_errors"), t.echoErrors);
        if (!t.exchanges.empty()) {
            QJsonArray exchanges;
            for (const Exchange& e : t.exchanges)
                exchanges.append(QJsonObject{
                    {QStringLiteral("request"), hex(QByteArray(1, char(e.request)))},
                    {QStringLiteral("answer"),
                     hex(QByteArray(reinterpret_cast<const char*>(e.answer.data()), e.answerSize))},
                    {QStringLiteral("us"), qint64(e.us)}});
            o.insert(QStringLiteral("exchanges"), exchanges);
        }
        // Depends on the requests made, not the bytes received, so an empty "after_last" shows
        // that the host rightly stayed silent.
        if (t.extraRequests > 0) {
            o.insert(QStringLiteral("extra_requests"), t.extraRequests);
            o.insert(QStringLiteral("after_last"), hex(t.afterLast));
        }
        if (t.kind == QLatin1String("restart"))
            o.insert(QStringLiteral("lost"), hex(t.afterLast));
        if (!t.stored.isEmpty())
            o.insert(QStringLiteral("stored"), t.stored);
        transfers.append(o);
    }
    const auto entries = [](const std::vector<Unexpected>& list) {
        QJsonArray a;
        for (const Unexpected& u : list)
            a.append(QJsonObject{{QStringLiteral("at_us"), qint64(u.atUs)},
                                 {QStringLiteral("bytes"), hex(u.bytes)}});
        return a;
    };
    // "version" is the one the board started with, "current_version" the one after any firmware
    // upload; "record" is the record in memory.
    const QJsonObject root{
        {QStringLiteral("device"), QString::fromStdString(pty_.devicePath())},
        {QStringLiteral("version"), o_.version},
        {QStringLiteral("current_version"), version_},
        {QStringLiteral("flash"), o_.flashFile},
        {QStringLiteral("record"), hex(bytesOf(record_))},
        // The monotonic clock's reading at the start, so that other processes' times can be put
        // on the same line as at_us.
        {QStringLiteral("clock_start_us"),
         qint64(std::chrono::duration_cast<std::chrono::microseconds>(start_.time_since_epoch())
                    .count())},
        {QStringLiteral("transfers"), transfers},
        {QStringLiteral("unexpected"), entries(unexpected_)},
        {QStringLiteral("junk_sent"), entries(junkSent_)},
    };
    const QString error = saveFile(o_.transcriptFile, QJsonDocument(root).toJson());
    if (!error.isEmpty()) {
        // Written directly instead of through log(), so that the failure is shown even in quiet
        // mode.
        std::fprintf(stderr, "kv3sim: transcript: %s\n", error.toUtf8().constData());
        return false;
    }
    return true;
}

} // namespace kv3sim
