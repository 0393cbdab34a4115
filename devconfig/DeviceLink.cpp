#include "DeviceLink.h"

#include "RegularFile.h"

#include <algorithm>

// Which controls are usable follows from the link alone (enables()):
//   linked        = the board on the open port has answered the identify command
//   config        = linked and no write (record write or upload) runs
//   writeConfig   = linked and no transfer runs (LinkState is lkIdle)
//   writeFirmware = writeConfig and a firmware file is open
//   writePictures = writeConfig and a picture file is open
//   openFiles     = linked and LinkState is lkIdle or lkReidentify, so the stream of a running
//                   upload never changes and no file opens during a record transfer
//   setupPort     = not linked: before identification, and again after the port failed
// Every change of what these depend on ends with view_.linkChanged().

namespace kv3 {

namespace {

const QString kIdleText = QStringLiteral("символ не в тему");
const QString kRecordReadText = QStringLiteral("конфигурация полностью прочитана ");
const QString kFlashWrittenText = QStringLiteral("ФЛЕШ ЗАПИСАН!!! ");
const QString kDisplayWrittenText = QStringLiteral("DISPLAY ЗАПИСАН!!! ");
const QString kConfigUpdated = QStringLiteral("Конфигурация успешно обновлена!");
const QString kFirmwareUpdated = QStringLiteral("Прошивка успешно обновлена!");
const QString kPicturesUpdated = QStringLiteral("Изображения успешно обновлены!");
const QString kFirmwareOpenFailed = QStringLiteral("Не удаётся открыть файл прошивки!");
const QString kPicturesOpenFailed = QStringLiteral("Не удаётся открыть файл с изображениями!");
const QString kDefaultFirmwareFailed = QStringLiteral("Не удаётся открыть файл default.kv3!");
const QString kDefaultPicturesFailed = QStringLiteral("Не удаётся открыть файл default.pct!");
const QString kPicturesTooLarge =
    QStringLiteral("Файл с изображениями слишком велик: больше 65535 байт!");
const QString kFirmwareTooLarge =
    QStringLiteral("Файл прошивки слишком велик: больше 4294967295 байт!");

} // namespace

QString versionText(std::uint8_t version) {
    if (version == 255)
        return QStringLiteral("V_CL");
    if (version >= 1 && version <= 30)
        return QStringLiteral("V%1.%2").arg(version / 10).arg(version % 10);
    return {};
}

DeviceLink::DeviceLink(SerialIo& port, LinkView& view) : port_(port), view_(view) {}

bool DeviceLink::transferRunning() const {
    return linkState_ != lkIdle;
}

bool DeviceLink::linked() const {
    return boardAnswered_ && port_.isOpen();
}

ControlEnables DeviceLink::enables() const {
    const bool isLinked = linked();
    const bool writing = linkState_ == lkWriteConfig || linkState_ == lkWriteFirmware ||
                         linkState_ == lkWritePictures;
    ControlEnables e;
    e.config = isLinked && !writing;
    e.writeConfig = isLinked && linkState_ == lkIdle;
    e.writeFirmware = e.writeConfig && FirmwareOpen();
    e.writePictures = e.writeConfig && PicturesOpen();
    e.openFiles = isLinked && (linkState_ == lkIdle || linkState_ == lkReidentify);
    e.setupPort = !isLinked;
    return e;
}

// ---------------------------------------------------------------- receive handler

void DeviceLink::received() {
    if (!port_.isOpen())
        return;
    try {
        dispatch();
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
    }
}

void DeviceLink::dispatch() {
    // The tests run in this fixed order, each seeing the state the ones before it left: the
    // end of a firmware upload sets lkReidentify, and a reply already waiting is taken at once.
    if (linkState_ == lkIdle) {
        dropIdleBytes();
        return;
    }
    if (linkState_ == lkReadConfig) {
        readConfigStep();
        return;
    }
    if (linkState_ == lkWriteConfig) {
        writeConfigStep();
        return;
    }
    if (linkState_ == lkWritePictures) {
        uploadStep(FileKind::Pictures);
        return;
    }
    if (linkState_ == lkWriteFirmware)
        uploadStep(FileKind::Firmware);
    if (linkState_ == lkIdentify) {
        identifyStep(false);
        return;
    }
    if (linkState_ == lkReidentify)
        identifyStep(true);
}

bool DeviceLink::readByte(std::uint8_t& byte) {
    return port_.read(&byte, 1) == 1;
}

void DeviceLink::dropIdleBytes() {
    // Read and dropped, so that they are never taken as the answer of a later transfer.
    std::array<std::uint8_t, 64> sink;
    while (port_.read(sink.data(), std::int64_t(sink.size())) > 0) {
    }
    view_.appendLog(kIdleText);
}

void DeviceLink::readConfigStep() {
    std::uint8_t byte = 0;
    if (!readByte(byte))
        return;
    configRecord_[std::size_t(configCount_)] = byte;
    ++configCount_;
    view_.setProgress(configCount_ * 100 / kRecordLength);
    port_.write(&byte, 1);
    if (configCount_ < kRecordLength)
        return;
    view_.appendLog(kRecordReadText);
    view_.setProgress(0);
    view_.decodeConfig();
    linkState_ = lkIdle;
    configCount_ = 0;
    view_.linkChanged();
}

void DeviceLink::writeConfigStep() {
    std::uint8_t byte = 0;
    if (!readByte(byte))
        return;
    if (byte == rpNext) {
        // The board asks for exactly the announced bytes; a request beyond them gets nothing.
        if (configCount_ >= kRecordLength)
            return;
        port_.write(&configRecord_[std::size_t(configCount_)], 1);
        view_.setProgress(configCount_ * 100 / kRecordLength);
        ++configCount_;
    } else if (byte == rpDone) {
        view_.appendLog(kFlashWrittenText);
        view_.showMessage(kConfigUpdated);
        view_.setProgress(0);
        linkState_ = lkIdle;
        configCount_ = 0;
        view_.linkChanged();
    }
}

void DeviceLink::uploadStep(FileKind kind) {
    std::uint8_t byte = 0;
    if (!readByte(byte))
        return;
    const bool firmware = kind == FileKind::Firmware;
    QFile* stream = firmware ? firmware_.get() : pictures_.get();
    if (byte == rpNext && stream)
        sendChunk(*stream, firmware ? firmwareSize_ : pictureSize_);
    else if (byte == rpDone)
        firmware ? firmwareDone() : picturesDone();
}

void DeviceLink::sendChunk(QFile& file, std::int64_t size) {
    // Never more than announced, even if the file grew since the upload started.
    const std::int64_t wanted = std::min<std::int64_t>(kChunkSize, size - sentBytes_);
    std::int64_t n = 0;
    if (wanted > 0)
        n = std::max<std::int64_t>(0, file.read(reinterpret_cast<char*>(chunk_.data()), wanted));
    sentBytes_ += n;
    // An empty file is complete from its first request on.
    view_.setProgress(size > 0 ? int(sentBytes_ * 100 / size) : 100);
    if (n > 0)
        port_.write(chunk_.data(), n);
}

void DeviceLink::firmwareDone() {
    view_.appendLog(kFlashWrittenText);
    view_.setProgress(0);
    view_.showMessage(kFirmwareUpdated);
    sentBytes_ = 0;
    firmware_.reset();
    // The port failed while the message was open: that was reported and ended the transfer,
    // and there is no board to ask for its new version.
    if (linkState_ != lkWriteFirmware) {
        view_.linkChanged();
        return;
    }
    linkState_ = lkReidentify;
    view_.linkChanged();
    send(TCommandFrame::plain(cmdIdentify));
    // Guarded like the first identification, so the buttons are not held forever by a board
    // that does not answer; the time-out then keeps the old version text.
    view_.startIdentifyTimer();
}

void DeviceLink::picturesDone() {
    view_.appendLog(kDisplayWrittenText);
    view_.setProgress(0);
    view_.showMessage(kPicturesUpdated);
    sentBytes_ = 0;
    linkState_ = lkIdle;
    pictures_.reset();
    view_.linkChanged();
}

void DeviceLink::identifyStep(bool reidentify) {
    // The reply is two bytes that may arrive apart: read nothing until both are there.
    if (port_.bytesWaiting() < 2)
        return;
    std::array<std::uint8_t, 2> reply{};
    if (port_.read(reply.data(), 2) != 2 || reply[0] != rpIdentify)
        return;
    if (!reidentify) {
        identified(reply[1]);
        return;
    }
    view_.stopIdentifyTimer();
    linkState_ = lkIdle;
    if (const QString text = versionText(reply[1]); !text.isEmpty())
        view_.showVersion(text);
    view_.linkChanged();
}

void DeviceLink::identified(std::uint8_t version) {
    linkState_ = lkIdle;
    identified_ = true;
    boardAnswered_ = true;
    view_.stopIdentifyTimer();
    if (const QString text = versionText(version); !text.isEmpty())
        view_.showVersion(text);
    send(TCommandFrame::withLength16(cmdReadConfig, kRecordLength));
    linkState_ = lkReadConfig;
    configCount_ = 0;
    view_.linkChanged();
}

void DeviceLink::send(const TCommandFrame& frame) {
    commandFrame_ = frame;
    port_.write(commandFrame_.bytes.data(), commandFrame_.size);
}

// ---------------------------------------------------------------- connection

void DeviceLink::beginConnect() {
    if (linked())
        return;
    // A new attempt replaces the one before: its time-out must not fire while the setup dialog
    // is open and close the port the user is choosing.
    view_.stopIdentifyTimer();
    linkState_ = lkIdentify;
    view_.linkChanged();
}

void DeviceLink::sendIdentify() {
    if (linkState_ != lkIdentify || !port_.isOpen())
        return;
    try {
        send(TCommandFrame::plain(cmdIdentify));
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
        return;
    }
    view_.startIdentifyTimer();
    view_.linkChanged();
}

bool DeviceLink::identifyTimedOut() {
    view_.stopIdentifyTimer();
    if (linkState_ == lkReidentify) {
        linkState_ = lkIdle;
        view_.linkChanged();
        return false;
    }
    if (boardAnswered_ || linkState_ != lkIdentify)
        return false;
    return true;
}

void DeviceLink::noBoardDismissed() {
    // A reply taken while the message was open identified the board: keep its port.
    if (boardAnswered_ || linkState_ != lkIdentify)
        return;
    port_.close();
    linkState_ = lkIdle;
    view_.linkChanged();
}

void DeviceLink::disconnect() {
    view_.stopIdentifyTimer();
    if (boardAnswered_ && port_.isOpen()) {
        try {
            send(TCommandFrame::plain(cmdDisconnect));
        } catch (const PortError&) {
            // The window is closing; the port and files are released all the same.
        }
    }
    port_.close();
    firmware_.reset();
    pictures_.reset();
    linkState_ = lkIdle;
    configCount_ = 0;
    sentBytes_ = 0;
}

void DeviceLink::portFailed(const QString& text) {
    view_.stopIdentifyTimer();
    port_.close();
    endTransfer();
    boardAnswered_ = false;
    view_.showError(text);
    view_.linkChanged();
}

void DeviceLink::endTransfer() {
    linkState_ = lkIdle;
    configCount_ = 0;
    sentBytes_ = 0;
    view_.setProgress(0);
}

// ---------------------------------------------------------------- transfers

// The controls are locked, and the window told so, before the frame goes out: the board asks
// for the first unit as soon as it has the frame, and should not wait while the window repaints.
// A frame that cannot be sent ends the transfer at once.
void DeviceLink::beginTransfer(TLinkState state, const TCommandFrame& frame) {
    linkState_ = state;
    configCount_ = 0;
    view_.linkChanged();
    try {
        send(frame);
    } catch (const PortError& e) {
        portFailed(QString::fromUtf8(e.what()));
    }
}

void DeviceLink::startConfigWrite() {
    if (!enables().writeConfig)
        return;
    beginTransfer(lkWriteConfig, TCommandFrame::withLength16(cmdWriteConfig, kRecordLength));
}

void DeviceLink::startFirmwareUpload() {
    if (!enables().writeFirmware)
        return;
    const std::int64_t size = firmware_->size();
    if (size > kMaxFirmwareFileSize || !firmware_->seek(0)) {
        view_.showMessage(size > kMaxFirmwareFileSize ? kFirmwareTooLarge : kFirmwareOpenFailed);
        return;
    }
    firmwareSize_ = size;
    sentBytes_ = 0;
    beginTransfer(lkWriteFirmware,
                  TCommandFrame::withLength32(cmdWriteFirmware, std::uint32_t(size)));
}

void DeviceLink::startPictureUpload() {
    if (!enables().writePictures)
        return;
    const std::int64_t size = pictures_->size();
    if (size > kMaxPictureFileSize || !pictures_->seek(0)) {
        // Grown past what the length field carries since it was opened, or unreadable: the
        // board must never be told a length other than what it is sent.
        view_.showMessage(size > kMaxPictureFileSize ? kPicturesTooLarge : kPicturesOpenFailed);
        pictures_.reset();
        view_.linkChanged();
        return;
    }
    pictureSize_ = size;
    sentBytes_ = 0;
    beginTransfer(lkWritePictures,
                  TCommandFrame::withLength16(cmdWritePictures, std::uint16_t(size)));
}

// ---------------------------------------------------------------- files

bool DeviceLink::openFile(FileKind kind, const QString& path, const QString& failText) {
    // Unbuffered: each chunk is read straight into the chunk buffer, with no allocation.
    // Only a regular file: a FIFO would hold the window in the open for good.
    auto file = std::make_unique<QFile>(path);
    if (!openRegularFile(*file, QIODevice::Unbuffered)) {
        view_.showMessage(failText);
        return false;
    }
    const std::int64_t limit =
        kind == FileKind::Pictures ? kMaxPictureFileSize : kMaxFirmwareFileSize;
    if (file->size() > limit) {
        view_.showMessage(kind == FileKind::Pictures ? kPicturesTooLarge : kFirmwareTooLarge);
        return false;
    }
    (kind == FileKind::Firmware ? firmware_ : pictures_) = std::move(file);
    view_.linkChanged();
    return true;
}

bool DeviceLink::openFirmware(const QString& path) {
    if (linkState_ != lkIdle && linkState_ != lkReidentify)
        return false;
    return openFile(FileKind::Firmware, path, kFirmwareOpenFailed);
}

bool DeviceLink::openPictures(const QString& path) {
    if (linkState_ != lkIdle && linkState_ != lkReidentify)
        return false;
    return openFile(FileKind::Pictures, path, kPicturesOpenFailed);
}

void DeviceLink::openDefaultFiles() {
    // Called while the record just read is decoded, so not refused for the running read.
    openFile(FileKind::Firmware, QStringLiteral("default.kv3"), kDefaultFirmwareFailed);
    openFile(FileKind::Pictures, QStringLiteral("default.pct"), kDefaultPicturesFailed);
}

} // namespace kv3
