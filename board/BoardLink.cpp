#include "BoardLink.h"

#include "BoardTexts.h"
#include "ConfigModel.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// Which controls are usable follows from the link alone (enables()):
//   linked        = the board on the open port has answered the identify command
//   config        = linked and no write (record write or upload) runs
//   writeConfig   = linked and no transfer runs (its state is lkIdle)
//   writeFirmware = writeConfig and a firmware file is open
//   writePictures = writeConfig and a picture file is open
//   openFiles     = linked and its state is lkIdle or lkReidentify, so the data of a running
//                   upload never changes and no file opens during a record transfer
//   setupPort     = not linked: before identification, and again after the port failed
// Every change of what these depend on ends with stateChanged().

namespace kv3 {

namespace {

using texts::text;

} // namespace

QString versionText(std::uint8_t version) {
    if (version == 255)
        return QStringLiteral("V_CL");
    if (version >= 1 && version <= 30)
        return QStringLiteral("V%1.%2").arg(version / 10).arg(version % 10);
    return {};
}

QString versionName(std::uint8_t version) {
    const QString known = versionText(version);
    return known.isEmpty() ? text(texts::kUnknownVersion).arg(version) : known;
}

BoardLink::BoardLink(SerialIo& port, QObject* parent) : QObject(parent), port_(port) {
    identifyTimer_.setSingleShot(true);
    identifyTimer_.setInterval(kIdentifyTimeoutMs);
    connect(&identifyTimer_, &QTimer::timeout, this, &BoardLink::identifyTimeout);
    stallTimer_.setSingleShot(true);
    connect(&stallTimer_, &QTimer::timeout, this, &BoardLink::stallTimeout);
    reidentifyRetry_.setInterval(kReidentifyRetryMs);
    connect(&reidentifyRetry_, &QTimer::timeout, this, [this] {
        try {
            send(CommandFrame::plain(cmdIdentify));
        } catch (const PortError& e) {
            portFailed(QString::fromUtf8(e.what()));
        }
    });
    reidentifyDeadline_.setSingleShot(true);
    reidentifyDeadline_.setTimerType(Qt::PreciseTimer);
    reidentifyDeadline_.setInterval(kReidentifyTimeoutMs);
    connect(&reidentifyDeadline_, &QTimer::timeout, this, &BoardLink::reidentifyTimeout);
}

BoardLink::~BoardLink() = default;

std::int64_t BoardLink::transferSize() const {
    switch (linkState_) {
    case lkReadConfig:
    case lkWriteConfig:
        return kRecordLength;
    case lkWriteFirmware:
    case lkWritePictures:
        return upload_.size();
    default:
        return 0;
    }
}

bool BoardLink::linked() const {
    return boardAnswered_ && port_.isOpen();
}

ControlEnables BoardLink::enables() const {
    const bool isLinked = linked();
    const bool writing = linkState_ == lkWriteConfig || linkState_ == lkWriteFirmware ||
                         linkState_ == lkWritePictures;
    ControlEnables e;
    e.config = isLinked && !writing;
    e.writeConfig = isLinked && linkState_ == lkIdle;
    e.writeFirmware = e.writeConfig && firmwareOpen();
    e.writePictures = e.writeConfig && picturesOpen();
    e.openFiles = isLinked && (linkState_ == lkIdle || linkState_ == lkReidentify);
    e.setupPort = !isLinked;
    return e;
}

// ---------------------------------------------------------------- the port's side

void BoardLink::received() {
    // A write inside a step may deliver further arrivals; the loop below takes them.
    if (handling_)
        return;
    handling_ = true;
    struct Done {
        ~Done() { link->handling_ = false; }
        BoardLink* link;
    } done{this};
    try {
        while (port_.isOpen() && port_.bytesWaiting() > 0 && step()) {
        }
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
    }
}

// One unit of the board's bytes for the state the link is in. Returns false when the unit is
// not complete yet (the identify reply's second byte has not come).
bool BoardLink::step() {
    switch (linkState_) {
    case lkIdle:
        dropIdleBytes();
        return true;
    case lkReadConfig:
        return readConfigStep();
    case lkWriteConfig:
        return writeConfigStep();
    case lkWritePictures:
        return uploadStep(FileKind::Pictures);
    case lkWriteFirmware:
        return uploadStep(FileKind::Firmware);
    case lkIdentify:
        return identifyStep(false);
    case lkReidentify:
        return identifyStep(true);
    }
    return false;
}

bool BoardLink::readByte(std::uint8_t& byte) {
    return port_.read(&byte, 1) == 1;
}

void BoardLink::dropIdleBytes() {
    // Read and dropped, so that they are never taken as the answer of a later transfer; one
    // log text for all that waited.
    dropWaitingBytes();
    emit logged(text(texts::kIdleByte));
}

void BoardLink::dropWaitingBytes() {
    std::array<std::uint8_t, 64> sink;
    while (port_.read(sink.data(), std::int64_t(sink.size())) > 0) {
    }
}

void BoardLink::boardActive() {
    lastActivity_.start();
}

// The board sends each record byte only once the echo of the one before has come back, so
// at most one byte ever waits. A second one (noise, a stray reply, a board sending ahead or
// past the 41) means the bytes can no longer be told apart: the read ends as an error and
// nothing is decoded.
bool BoardLink::readConfigStep() {
    if (port_.bytesWaiting() > 1) {
        stop(LinkFailure::OutOfStep, text(texts::kOutOfStep).arg(configCount_));
        return true;
    }
    std::uint8_t byte = 0;
    if (!readByte(byte))
        return false;
    boardActive();
    configRecord_[std::size_t(configCount_)] = byte;
    ++configCount_;
    emit progress(configCount_ * 100 / kRecordLength);
    port_.write(&byte, 1);
    if (configCount_ == kRecordLength)
        recordComplete();
    return true;
}

// A record read with no valid first byte: the factory defaults are shown for it and the default
// files are opened for upload.
void BoardLink::recordComplete() {
    emit logged(text(texts::kRecordRead));
    emit progress(0);
    stallTimer_.stop();
    const bool valid = recordValid(configRecord_);
    // Only the read that follows identification offers the default files; a read asked for
    // later (after new firmware, after a write) shows the record and opens nothing.
    if (!valid && readAfterIdentify_)
        openDefaultFiles();
    readAfterIdentify_ = false;
    linkState_ = lkIdle;
    configCount_ = 0;
    emit recordRead(valid ? configRecord_ : kFactoryDefaults, valid);
    emit stateChanged();
}

bool BoardLink::writeConfigStep() {
    std::uint8_t byte = 0;
    if (!readByte(byte))
        return false;
    if (byte == rpNext || byte == rpDone)
        boardActive();
    if (byte == rpNext) {
        // The board asks for exactly the announced bytes; a request beyond them gets nothing.
        if (configCount_ >= kRecordLength)
            return true;
        port_.write(&configRecord_[std::size_t(configCount_)], 1);
        emit progress(configCount_ * 100 / kRecordLength);
        ++configCount_;
    } else if (byte == rpDone) {
        if (configCount_ < kRecordLength) {
            stop(LinkFailure::EndedEarly,
                 text(texts::kRecordEndedEarly).arg(configCount_).arg(kRecordLength));
            return true;
        }
        emit logged(text(texts::kFlashWritten));
        emit progress(0);
        stallTimer_.stop();
        linkState_ = lkIdle;
        configCount_ = 0;
        emit finished(LinkTransfer::Record);
        emit stateChanged();
    }
    return true;
}

bool BoardLink::uploadStep(FileKind kind) {
    std::uint8_t byte = 0;
    if (!readByte(byte))
        return false;
    if (byte == rpNext || byte == rpDone)
        boardActive();
    if (byte == rpNext)
        sendChunk();
    else if (byte == rpDone)
        uploadDone(kind);
    return true;
}

void BoardLink::sendChunk() {
    const std::int64_t size = upload_.size();
    const std::int64_t n = std::min<std::int64_t>(kChunkSize, size - sentBytes_);
    if (n <= 0) {
        // A request after the last byte is answered with nothing; an empty file is complete
        // from its first request on.
        if (size == 0)
            emit progress(100);
        return;
    }
    const auto* chunk = reinterpret_cast<const std::uint8_t*>(upload_.constData()) + sentBytes_;
    sentBytes_ += n;
    emit progress(int(sentBytes_ * 100 / size));
    port_.write(chunk, n);
}

void BoardLink::uploadDone(FileKind kind) {
    const std::int64_t size = upload_.size();
    if (sentBytes_ < size) {
        // Not a success: the board has not taken the whole file. The file stays open, so the
        // user can try again.
        stop(LinkFailure::EndedEarly, text(texts::kEndedEarly).arg(sentBytes_).arg(size));
        return;
    }
    const bool firmware = kind == FileKind::Firmware;
    emit logged(text(firmware ? texts::kFlashWritten : texts::kDisplayWritten));
    emit progress(0);
    stallTimer_.stop();
    sentBytes_ = 0;
    upload_.clear();
    (firmware ? firmware_ : pictures_).reset();
    if (!firmware) {
        linkState_ = lkIdle;
        emit finished(LinkTransfer::Pictures);
        emit stateChanged();
        return;
    }
    // The board writes its flash and restarts: it is asked for its new version from now on (or
    // from startReidentify()), for kReidentifyTimeoutMs by the clock.
    linkState_ = lkReidentify;
    emit finished(LinkTransfer::Firmware);
    emit stateChanged();
    if (reidentifyAtDone_)
        startReidentify();
}

void BoardLink::startReidentify() {
    if (linkState_ != lkReidentify || !port_.isOpen() || reidentifyDeadline_.isActive())
        return;
    reidentifyDeadline_.start(reidentifyTimeoutMs_);
    reidentifyClock_.start();
    reidentifyRetry_.start();
    identifyReply_.reset();
    lastReply_.reset();
    try {
        send(CommandFrame::plain(cmdIdentify));
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
    }
}

LinkOutcome BoardLink::startVersionCheck() {
    if (!identified_ || linkState_ != lkIdle || !port_.isOpen())
        return LinkOutcome::refused({});
    dropWaitingBytes();
    linkState_ = lkReidentify;
    emit stateChanged();
    startReidentify();
    return {};
}

void BoardLink::stopReidentify() {
    reidentifyRetry_.stop();
    reidentifyDeadline_.stop();
}

void BoardLink::reidentifyTimeout() {
    // A timer may fire a little early: the wait is measured by the clock.
    if (reidentifyClock_.isValid() && reidentifyDeadline_.isActive() == false &&
        linkState_ == lkReidentify) {
        const qint64 left = reidentifyTimeoutMs_ - reidentifyClock_.elapsed();
        if (left > 0) {
            reidentifyDeadline_.start(int(left));
            return;
        }
    }
    stopReidentify();
    if (linkState_ != lkReidentify)
        return;
    // No new version: the label keeps the old one.
    linkState_ = lkIdle;
    emit reidentifyFailed();
    emit stateChanged();
}

bool BoardLink::identifyStep(bool reidentify) {
    std::uint8_t byte = 0;
    if (!readByte(byte))
        return false;
    if (const std::optional<std::uint8_t> version = identifyReply_.take(byte)) {
        if (!reidentify) {
            identified(*version);
            return true;
        }
        lastReply_ = version;
    }
    // After new firmware, of the replies that came together the last one is the board's: the
    // ones before it are answers of the old firmware (or noise) that were still on the line.
    if (!reidentify || !lastReply_ || port_.bytesWaiting() > 0)
        return true;
    const std::uint8_t version = *lastReply_;
    lastReply_.reset();
    stopReidentify();
    linkState_ = lkIdle;
    emit versionRead(version, versionText(version));
    emit stateChanged();
    return true;
}

void BoardLink::identified(std::uint8_t version) {
    linkState_ = lkIdle;
    identified_ = true;
    boardAnswered_ = true;
    identifyTimer_.stop();
    emit versionRead(version, versionText(version));
    if (!readRecordOnIdentify_) {
        emit stateChanged();
        return;
    }
    readAfterIdentify_ = true;
    readRecord();
}

// The board sends nothing until it is asked: what waits is no part of the record.
void BoardLink::readRecord() {
    dropWaitingBytes();
    beginTransfer(lkReadConfig, CommandFrame::withLength16(cmdReadConfig, kRecordLength));
}

void BoardLink::send(const CommandFrame& frame) {
    commandFrame_ = frame;
    port_.write(commandFrame_.bytes.data(), commandFrame_.size);
}

// ---------------------------------------------------------------- time-outs

void BoardLink::identifyTimeout() {
    identifyTimer_.stop();
    if (boardAnswered_ || linkState_ != lkIdentify)
        return;
    emit noBoard();
}

void BoardLink::stallTimeout() {
    if (linkState_ != lkReadConfig && linkState_ != lkWriteConfig &&
        linkState_ != lkWriteFirmware && linkState_ != lkWritePictures)
        return;
    const qint64 quiet = lastActivity_.isValid() ? lastActivity_.elapsed() : stallTimeoutMs_;
    if (quiet < stallTimeoutMs_) {
        stallTimer_.start(int(stallTimeoutMs_ - quiet));
        return;
    }
    stop(LinkFailure::Stalled, text(texts::kStalled));
}

// Ends the running transfer without success; the port stays open and the board linked.
void BoardLink::stop(LinkFailure failure, const QString& message) {
    stallTimer_.stop();
    endTransfer();
    upload_.clear();
    emit failed(failure, message);
    emit stateChanged();
}

// ---------------------------------------------------------------- connection

void BoardLink::beginConnect() {
    if (linked())
        return;
    // A new attempt replaces the one before: its time-out must not fire while the setup dialog
    // is open and close the port the user is choosing.
    identifyTimer_.stop();
    linkState_ = lkIdentify;
    identifyReply_.reset();
    emit stateChanged();
}

void BoardLink::sendIdentify() {
    if (linkState_ != lkIdentify || !port_.isOpen())
        return;
    try {
        send(CommandFrame::plain(cmdIdentify));
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
        return;
    }
    identifyTimer_.start();
    emit stateChanged();
}

void BoardLink::noBoardDismissed() {
    // A reply taken while the message was open identified the board: keep its port.
    if (boardAnswered_ || linkState_ != lkIdentify)
        return;
    port_.close();
    linkState_ = lkIdle;
    emit stateChanged();
}

void BoardLink::disconnect(bool asked) {
    identifyTimer_.stop();
    stopReidentify();
    stallTimer_.stop();
    const bool identifying = asked && linkState_ == lkIdentify;
    if ((boardAnswered_ || identifying) && port_.isOpen()) {
        try {
            send(CommandFrame::plain(cmdDisconnect));
        } catch (const PortError&) {
            // Closing all the same; the port and the files are released.
        }
    }
    port_.close();
    firmware_.reset();
    pictures_.reset();
    upload_.clear();
    linkState_ = lkIdle;
    configCount_ = 0;
    sentBytes_ = 0;
}

void BoardLink::portFailed(const QString& message) {
    identifyTimer_.stop();
    stopReidentify();
    stallTimer_.stop();
    port_.close();
    endTransfer();
    upload_.clear();
    boardAnswered_ = false;
    emit failed(LinkFailure::PortLost, message);
    emit stateChanged();
}

void BoardLink::endTransfer() {
    linkState_ = lkIdle;
    identifyReply_.reset();
    configCount_ = 0;
    sentBytes_ = 0;
    emit progress(0);
}

// ---------------------------------------------------------------- transfers

// The controls are locked, and the world told so, before the frame goes out: the board asks
// for the first unit as soon as it has the frame, and should not wait while a window repaints.
// A frame that cannot be sent ends the transfer at once.
void BoardLink::beginTransfer(LinkState state, const CommandFrame& frame) {
    linkState_ = state;
    configCount_ = 0;
    sentBytes_ = 0;
    emit stateChanged();
    lastActivity_.start();
    stallTimer_.start(stallTimeoutMs_);
    try {
        send(frame);
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
    }
}

LinkOutcome BoardLink::startConfigWrite(const ConfigRecord& record) {
    if (!enables().writeConfig)
        return LinkOutcome::refused();
    if (!recordValid(record))
        return LinkOutcome::refused(
            text(texts::kInvalidRecordRefused).arg(record[offset::display]));
    configRecord_ = record;
    beginTransfer(lkWriteConfig, CommandFrame::withLength16(cmdWriteConfig, kRecordLength));
    return {};
}

LinkOutcome BoardLink::startConfigRead() {
    if (!enables().writeConfig)
        return LinkOutcome::refused();
    readAfterIdentify_ = false;
    try {
        readRecord();
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
    }
    return {};
}

LinkOutcome BoardLink::startFirmwareUpload() {
    if (!enables().writeFirmware)
        return LinkOutcome::refused();
    return startUpload(FileKind::Firmware);
}

LinkOutcome BoardLink::startPictureUpload() {
    if (!enables().writePictures)
        return LinkOutcome::refused();
    return startUpload(FileKind::Pictures);
}

// The file is read whole before anything is announced, so that the board is told exactly the
// number of bytes it will be sent, and a file that changes or fails to read meanwhile cannot
// stall the transfer halfway.
LinkOutcome BoardLink::startUpload(FileKind kind) {
    const bool firmware = kind == FileKind::Firmware;
    std::unique_ptr<QFile>& file = firmware ? firmware_ : pictures_;
    const std::int64_t limit = firmware ? kMaxFirmwareFileSize : kMaxPictureFileSize;
    const std::int64_t size = file->size();
    QString refusal;
    if (size > limit)
        refusal = firmware ? text(texts::kFirmwareTooLarge).arg(kMaxFirmwareFileSize)
                           : text(texts::kPicturesTooLarge);
    else if (!file->seek(0))
        refusal = text(firmware ? texts::kFirmwareOpenFailed : texts::kPicturesOpenFailed);
    else {
        upload_ = file->read(size);
        if (upload_.size() != size || file->read(1).size() != 0)
            refusal = text(firmware ? texts::kFirmwareOpenFailed : texts::kPicturesOpenFailed);
    }
    if (!refusal.isEmpty()) {
        upload_.clear();
        file.reset();
        emit stateChanged();
        return LinkOutcome::refused(refusal);
    }
    announceUpload(kind);
    return {};
}

LinkOutcome BoardLink::startPictureUpload(const QByteArray& pictures) {
    if (!enables().writeConfig)
        return LinkOutcome::refused();
    if (pictures.size() > kMaxPictureFileSize)
        return LinkOutcome::refused(text(texts::kPicturesTooLarge));
    upload_ = pictures;
    announceUpload(FileKind::Pictures);
    return {};
}

// The board is told exactly the number of bytes it will be sent.
void BoardLink::announceUpload(FileKind kind) {
    const std::uint32_t length = std::uint32_t(upload_.size());
    if (kind == FileKind::Firmware)
        beginTransfer(lkWriteFirmware, CommandFrame::withLength32(cmdWriteFirmware, length));
    else
        beginTransfer(lkWritePictures,
                      CommandFrame::withLength16(cmdWritePictures, std::uint16_t(length)));
}

// ---------------------------------------------------------------- files

LinkOutcome BoardLink::openFile(FileKind kind, const QString& path, const QString& failText) {
    // Only a regular file: a FIFO would hold the program in the open for good.
    auto file = std::make_unique<QFile>(path);
    if (!openRegularFile(*file))
        return LinkOutcome::refused(failText);
    const bool pictures = kind == FileKind::Pictures;
    if (file->size() > (pictures ? kMaxPictureFileSize : kMaxFirmwareFileSize))
        return LinkOutcome::refused(pictures
                                        ? text(texts::kPicturesTooLarge)
                                        : text(texts::kFirmwareTooLarge).arg(kMaxFirmwareFileSize));
    (pictures ? pictures_ : firmware_) = std::move(file);
    (pictures ? picturesPath_ : firmwarePath_) = path;
    emit stateChanged();
    return {};
}

std::optional<OpenFile> BoardLink::openFile(const std::unique_ptr<QFile>& file,
                                            const QString& path) {
    if (!file)
        return std::nullopt;
    return OpenFile{path, file->size()};
}

LinkOutcome BoardLink::openFirmware(const QString& path) {
    // The data of a running upload never changes, and no file opens during a record transfer.
    if (linkState_ != lkIdle && linkState_ != lkReidentify)
        return LinkOutcome::refused();
    return openFile(FileKind::Firmware, path, text(texts::kFirmwareOpenFailed));
}

LinkOutcome BoardLink::openPictures(const QString& path) {
    // The data of a running upload never changes, and no file opens during a record transfer.
    if (linkState_ != lkIdle && linkState_ != lkReidentify)
        return LinkOutcome::refused();
    return openFile(FileKind::Pictures, path, text(texts::kPicturesOpenFailed));
}

void BoardLink::openDefaultFiles() {
    if (defaultFolder_.isEmpty())
        return;
    const QDir folder(defaultFolder_);
    for (const auto& [kind, name, failText] :
         {std::tuple{FileKind::Firmware, "default.kv3", texts::kDefaultFirmwareFailed},
          std::tuple{FileKind::Pictures, "default.pct", texts::kDefaultPicturesFailed}}) {
        if (const LinkOutcome outcome =
                openFile(kind, folder.filePath(QString::fromLatin1(name)), text(failText));
            !outcome)
            emit message(outcome.message);
    }
}

} // namespace kv3
