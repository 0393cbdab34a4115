// The board link against a board that sends anything, while the user starts transfers, time-outs
// fire and the port fails. The input is a script of such events. A model of the protocol, kept
// from what crosses the line and what the user asked for, says which bytes the host may write
// next; the link must write exactly those:
// - frames only as the user's action or the board's answer calls for them, with the length of
//   what follows;
// - in a record read, the echo of the byte just read, and nothing once two bytes wait at once
//   (the read lost its step); in a record write, the record's next byte for each request, never
//   more than the record, and no write of a record whose first byte is no display type;
// - in an upload, the file's next chunk for each request, in order, and never beyond the file.
// A transfer ends as a success only when the board's end comes after exactly everything was
// sent, and after the script, once the time-outs have fired, the link is idle.
#include "BoardLink.h"
#include "FuzzTarget.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <deque>
#include <optional>

using namespace kv3;

namespace {

using Bytes = QByteArray;

// The files the script may choose for uploads: empty, around a chunk, and a few chunks long.
constexpr std::array<int, 6> kFileSizes = {0, 1, 31, 32, 33, 100};
std::array<QByteArray, kFileSizes.size()> fileContents;

Bytes frame(std::initializer_list<int> bytes) {
    Bytes out;
    for (const int b : bytes)
        out.append(char(b));
    return out;
}

// What the host may write next, from what crossed the line and what the user asked for.
class Model {
public:
    enum class Phase { Idle, Identify, Reidentify, Reading, WritingRecord, Uploading };

    Phase phase = Phase::Idle;
    bool portOpen = true;
    bool answered = false; // the board on the open port answered the identify command
    int count = 0;         // record bytes read or sent
    ConfigRecord record{};
    bool firmware = false; // the running upload's kind
    QByteArray upload;     // its file as it was when it started
    qsizetype sent = 0;
    std::optional<QByteArray> firmwareFile, pictureFile;
    std::deque<Bytes> expected; // the writes that must come next, in order
    std::optional<TransferKind> finishing;
    bool endingEarly = false;
    bool replyStarted = false; // the identify reply's first byte was read
    bool draining = false;     // after the reply, before the read command: all is dropped

    bool linked() const { return answered && portOpen; }

    void toIdle() {
        phase = Phase::Idle;
        replyStarted = false;
        count = 0;
        sent = 0;
        upload.clear();
    }

    // The board's bytes, as the link read them in one call.
    void read(const Bytes& bytes) {
        if (draining)
            return;                   // what waits after the identify reply is dropped
        FUZZ_CHECK(expected.empty()); // every write that was due came before the next read
        switch (phase) {
        case Phase::Idle:
            return; // dropped
        case Phase::Identify:
        case Phase::Reidentify:
            FUZZ_CHECK(bytes.size() == 1); // skipping to the reply byte by byte
            if (!replyStarted) {
                replyStarted = std::uint8_t(bytes[0]) == rpIdentify;
                return;
            }
            replyStarted = false;
            if (phase == Phase::Reidentify) {
                toIdle();
                return;
            }
            answered = true;
            expected.push_back(frame({0x01, 0x01, 0x00, 0x29}));
            draining = true;
            phase = Phase::Reading;
            count = 0;
            return;
        default:
            break;
        }
        FUZZ_CHECK(bytes.size() == 1); // one unit at a time
        const std::uint8_t byte = std::uint8_t(bytes[0]);
        if (phase == Phase::Reading) {
            expected.push_back(bytes); // the echo
            if (++count == kRecordLength)
                toIdle();
            return;
        }
        if (phase == Phase::WritingRecord) {
            if (byte == rpNext && count < kRecordLength)
                expected.push_back(Bytes(1, char(record[std::size_t(count++)])));
            else if (byte == rpDone)
                end(count == kRecordLength, TransferKind::Record);
            return;
        }
        // Uploading
        if (byte == rpNext && sent < upload.size()) {
            const qsizetype n = std::min<qsizetype>(kChunkSize, upload.size() - sent);
            expected.push_back(upload.mid(sent, n));
            sent += n;
        } else if (byte == rpDone) {
            end(sent == upload.size(), firmware ? TransferKind::Firmware : TransferKind::Pictures);
        }
    }

    void end(bool complete, TransferKind transfer) {
        if (!complete) {
            endingEarly = true;
            toIdle();
            return;
        }
        finishing = transfer;
        if (transfer == TransferKind::Firmware)
            firmwareFile.reset();
        if (transfer == TransferKind::Pictures)
            pictureFile.reset();
        toIdle();
        if (transfer == TransferKind::Firmware) {
            phase = Phase::Reidentify;
            expected.push_back(frame({0x01, 0x04}));
        }
    }

    void written(const Bytes& bytes) {
        draining = false;
        FUZZ_CHECK(!expected.empty());
        FUZZ_CHECK(bytes == expected.front());
        expected.pop_front();
    }

    // The port is gone: the link closes it and ends whatever ran.
    void portLost() {
        expected.clear();
        draining = false;
        portOpen = false;
        answered = false;
        toIdle();
    }

    LinkState state() const {
        switch (phase) {
        case Phase::Idle:
            return lkIdle;
        case Phase::Identify:
            return lkIdentify;
        case Phase::Reidentify:
            return lkReidentify;
        case Phase::Reading:
            return lkReadConfig;
        case Phase::WritingRecord:
            return lkWriteConfig;
        case Phase::Uploading:
            return firmware ? lkWriteFirmware : lkWritePictures;
        }
        return lkIdle;
    }
};

// The cable: the board's bytes wait in `incoming`; every read and write goes to the model.
class ScriptedPort : public SerialIo {
public:
    explicit ScriptedPort(Model& model) : model_(model) {}
    bool isOpen() const override { return open_; }
    std::int64_t bytesWaiting() const override { return std::int64_t(incoming.size()); }
    std::int64_t read(std::uint8_t* data, std::int64_t count) override {
        std::int64_t n = 0;
        for (; n < count && !incoming.empty(); ++n) {
            data[n] = incoming.front();
            incoming.pop_front();
        }
        if (n > 0)
            model_.read(Bytes(reinterpret_cast<const char*>(data), qsizetype(n)));
        return n;
    }
    void write(const std::uint8_t* data, std::int64_t count) override {
        FUZZ_CHECK(open_);
        if (failNextWrite) {
            failNextWrite = false;
            throw PortError("the device went away");
        }
        model_.written(Bytes(reinterpret_cast<const char*>(data), qsizetype(count)));
    }
    void close() override {
        open_ = false;
        incoming.clear();
    }
    void reopen() { open_ = true; }
    void open() override { open_ = true; }

    std::deque<std::uint8_t> incoming;
    bool failNextWrite = false;

private:
    Model& model_;
    bool open_ = true;
};

// Reads the script: each call takes the next byte, 0 once the input is used up.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    new QCoreApplication(*argc, *argv);
    for (std::size_t i = 0; i < kFileSizes.size(); ++i) {
        QByteArray& content = fileContents[i];
        for (int b = 0; b < kFileSizes[i]; ++b)
            content.append(char((b * 37 + int(i)) & 0xFF));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Model model;
    ScriptedPort port(model);
    BoardLink link(port);
    link.setStallTimeout(0); // a stall time-out, when the script fires one, ends the transfer
    bool noBoard = false;
    QObject::connect(&link, &BoardLink::finished, [&](TransferKind transfer) {
        FUZZ_CHECK(model.finishing == transfer);
        model.finishing.reset();
        // As the faces do once the end is shown: the board is asked for its new version.
        if (transfer == TransferKind::Firmware)
            link.startReidentify();
    });
    QObject::connect(&link, &BoardLink::failed, [&](TransferFailure failure, const QString& text) {
        FUZZ_CHECK(!text.isEmpty());
        if (failure == TransferFailure::PortLost) {
            model.portLost();
        } else if (failure == TransferFailure::EndedEarly) {
            FUZZ_CHECK(model.endingEarly);
            model.endingEarly = false;
        } else if (failure == TransferFailure::OutOfStep) {
            FUZZ_CHECK(model.phase == Model::Phase::Reading && port.incoming.size() > 1);
            model.toIdle();
        } else {
            FUZZ_CHECK(model.phase == Model::Phase::Idle); // set by the stall step below
        }
    });
    QObject::connect(&link, &BoardLink::noBoard, [&] { noBoard = true; });

    const auto connectBoard = [&] {
        port.reopen();
        model.portOpen = true;
        model.expected.push_back(frame({0x01, 0x04}));
        // A new attempt starts afresh: a reply begun before it is no answer to its command.
        model.toIdle();
        model.phase = Model::Phase::Identify;
        link.beginConnect();
        link.sendIdentify();
    };
    // The data of an upload, as the connection holds it for the link: chosen while no
    // transfer runs, given to the link as bytes when the upload starts.
    const auto openFile = [&](bool firmware, std::uint8_t choice) {
        const std::size_t index = choice % kFileSizes.size();
        if (model.phase == Model::Phase::Idle || model.phase == Model::Phase::Reidentify)
            (firmware ? model.firmwareFile : model.pictureFile) = fileContents[index];
    };
    const auto startUpload = [&](bool firmware) {
        const std::optional<QByteArray>& file = firmware ? model.firmwareFile : model.pictureFile;
        if (!file)
            return;
        const bool allowed = model.linked() && model.phase == Model::Phase::Idle;
        if (allowed) {
            const auto n = std::uint32_t(file->size());
            model.expected.push_back(firmware
                                         ? frame({0x01, 0x03, int(n >> 24), int(n >> 16 & 0xFF),
                                                  int(n >> 8 & 0xFF), int(n & 0xFF)})
                                         : frame({0x01, 0x08, int(n >> 8 & 0xFF), int(n & 0xFF)}));
            model.phase = Model::Phase::Uploading;
            model.firmware = firmware;
            model.upload = *file;
            model.sent = 0;
        }
        const RequestOutcome outcome =
            firmware ? link.startFirmwareUpload(*file) : link.startPictureUpload(*file);
        FUZZ_CHECK(bool(outcome) == allowed);
    };
    const auto boardSends = [&](const Bytes& bytes) {
        port.incoming.insert(port.incoming.end(), bytes.begin(), bytes.end());
        link.received();
    };

    const auto stallTimeout = [&] {
        if (model.phase == Model::Phase::Reading || model.phase == Model::Phase::WritingRecord ||
            model.phase == Model::Phase::Uploading)
            model.toIdle();
        link.stallTimeout();
    };
    const auto identifyTimeout = [&] {
        if (model.phase == Model::Phase::Reidentify) {
            model.toIdle();
            link.reidentifyTimeout();
        }
        link.identifyTimeout();
        if (noBoard) { // the user dismisses "не подключен": the port closes
            noBoard = false;
            FUZZ_CHECK(model.phase == Model::Phase::Identify && !model.answered);
            link.noBoardDismissed();
            model.portOpen = false;
            model.toIdle();
        }
    };

    Script script(data, size);
    connectBoard();
    bool disconnected = false;
    while (!script.done() && !disconnected) {
        const std::uint8_t op = script.next();
        switch (op % 12) {
        case 0:
        case 1:
        case 2: { // the board sends a few bytes of any value
            Bytes bytes;
            for (int n = script.next() % 8 + 1; n > 0; --n)
                bytes.append(char(script.next()));
            boardSends(bytes);
            break;
        }
        case 3: // the board asks for many units
            boardSends(Bytes(script.next(), char(rpNext)));
            break;
        case 4: { // the user writes a record (any bytes: what they mean is the connection's)
            ConfigRecord record{};
            for (std::uint8_t& b : record)
                b = script.next();
            const bool allowed = model.linked() && model.phase == Model::Phase::Idle;
            if (allowed) {
                model.expected.push_back(frame({0x01, 0x02, 0x00, 0x29}));
                model.phase = Model::Phase::WritingRecord;
                model.record = record;
                model.count = 0;
            }
            FUZZ_CHECK(bool(link.startConfigWrite(record)) == allowed);
            break;
        }
        case 5:
            openFile(true, script.next());
            break;
        case 6:
            openFile(false, script.next());
            break;
        case 7:
            startUpload(script.next() % 2 == 0);
            break;
        case 8: // the stall time-out fires
            stallTimeout();
            break;
        case 9: // the identify time-out fires
            identifyTimeout();
            break;
        case 10: // the device goes away on the next write, or the user sets up the port again
            if (script.next() % 2 == 0)
                port.failNextWrite = true;
            else if (!model.linked())
                connectBoard();
            break;
        case 11: // the window closes: an identified board is let go, unless the device is gone
            if (model.linked() && !port.failNextWrite)
                model.expected.push_back(frame({0x01, 0x09}));
            link.disconnect();
            FUZZ_CHECK(model.expected.empty());
            FUZZ_CHECK(!port.isOpen());
            model.portOpen = false;
            model.toIdle();
            disconnected = true;
            break;
        }
        FUZZ_CHECK(model.expected.empty());
        FUZZ_CHECK(!model.finishing && !model.endingEarly);
        FUZZ_CHECK(link.state() == model.state());
    }

    // Whatever ran: the stall time-out, then the identify time-out, bring the link back to idle.
    port.failNextWrite = false;
    stallTimeout();
    identifyTimeout();
    FUZZ_CHECK(model.expected.empty());
    FUZZ_CHECK(link.state() == lkIdle);
    return 0;
}
