#include "BoardConnection.h"

#include "BoardLink.h"
#include "BoardTexts.h"
#include "PortMemory.h"

#include <QDir>

namespace kv3 {

namespace {

bool writes(LinkState state) {
    return state == lkWriteConfig || state == lkWriteFirmware || state == lkWritePictures;
}

} // namespace

BoardConnection::BoardConnection(SerialIo* io, QObject* parent)
    : BoardConnection(io, nullptr, parent) {}

BoardConnection::BoardConnection(const PortSettings& settings, QObject* parent)
    : BoardConnection(nullptr, &settings, parent) {}

BoardConnection::BoardConnection(SerialIo* io, const PortSettings* settings, QObject* parent)
    : QObject(parent), port_(settings ? *settings : PortSettings::defaults()),
      io_(io ? *io : static_cast<SerialIo&>(port_)), link_(std::make_unique<BoardLink>(io_)) {
    if (!io) {
        connect(&port_, &ComPort::readyRead, link_.get(), &BoardLink::received);
        connect(&port_, &ComPort::failed, link_.get(), &BoardLink::portFailed);
    }
    // What the board holds.
    connect(link_.get(), &BoardLink::versionRead, this, [this](std::uint8_t version) {
        boardRecord_.reset();
        held_.reset();
        writing_.reset();
        boardVersion_ = version;
    });
    connect(link_.get(), &BoardLink::recordRead, this, [this](const ConfigRecord& record) {
        held_ = record;
        writing_.reset();
        if (recordValid(record))
            boardRecord_ = record;
        // Only the read that follows identification offers the default files; a read asked for
        // later (after new firmware, after a write) shows the record and opens nothing.
        else if (link_->lastReadFollowedIdentify())
            openDefaultFiles();
    });
    connect(link_.get(), &BoardLink::finished, this, [this](TransferKind transfer) {
        if (transfer != TransferKind::Record)
            return;
        boardRecord_ = link_->record();
        held_ = link_->record();
        writing_.reset();
    });
    connect(link_.get(), &BoardLink::stateChanged, this, &BoardConnection::linkStateChanged);
    connect(link_.get(), &BoardLink::progress, this, &BoardConnection::linkProgress);
    connect(link_.get(), &BoardLink::finished, this, [this](TransferKind transfer) {
        transferDone_ = transferTotal_;
        // The file that went up is done with; one that failed stays open for another try.
        if (transfer == TransferKind::Firmware)
            firmwareFile_.close();
        else if (transfer == TransferKind::Pictures)
            pictureFile_.close();
    });
    // writeRecordVerified(): the write reported, then the read back.
    connect(link_.get(), &BoardLink::finished, this, [this](TransferKind transfer) {
        if (check_ != Check::Writing || transfer != TransferKind::Record)
            return;
        if (!verify_) {
            check_ = Check::None;
            emit recordWriteChecked(result_);
            return;
        }
        check_ = Check::Reading;
        // Once the link's step has returned: the read starts from an idle link.
        QTimer::singleShot(0, this, [this] {
            if (check_ == Check::Reading && !link_->startConfigRead()) {
                // Nothing could be read back: nothing is confirmed.
                check_ = Check::None;
                result_.differing.set();
                emit recordWriteChecked(result_);
            }
        });
    });
    connect(link_.get(), &BoardLink::recordRead, this, [this] {
        if (check_ != Check::Reading)
            return;
        check_ = Check::None;
        result_.verified = true;
        result_.readBack = link_->record();
        result_.differing = differingFields(result_.written, result_.readBack);
        emit recordWriteChecked(result_);
    });
    connect(link_.get(), &BoardLink::failed, this, [this] { check_ = Check::None; });

    replugWatch_.setInterval(kReplugPollMs);
    // Watched from the moment it is lost, not once the failure has been shown; what the board
    // held then is kept to check the one that comes back.
    connect(link_.get(), &BoardLink::failed, this, [this](TransferFailure failure) {
        returning_ = false;
        if (!watchesForReplug_ || failure != TransferFailure::PortLost || !link_->isIdentified() ||
            watching())
            return;
        // Lost again before the returned board's record was read: still the first that left.
        if (!departed_) {
            ReturnCheck left;
            left.versionBefore = boardVersion_;
            left.recordBefore = held_;
            left.recordWritten = writing_;
            departed_ = left;
        }
        watchForReplug();
    });
    connect(&replugWatch_, &QTimer::timeout, this, &BoardConnection::lookForPort);
    connect(link_.get(), &BoardLink::versionRead, this, [this](std::uint8_t version) {
        if (!reconnecting_)
            return;
        replugWatch_.stop();
        reconnecting_ = false;
        if (!departed_)
            return;
        departed_->versionNow = version;
        returning_ = true;
        if (!link_->readsRecordOnIdentify())
            finishReturn(std::nullopt);
    });
    connect(link_.get(), &BoardLink::recordRead, this, [this] {
        if (returning_)
            finishReturn(link_->record());
    });
    // A returned port without a board (yet): quietly, and the watch goes on. Queued: the port
    // is not closed from inside the link's own signal.
    connect(
        link_.get(), &BoardLink::noBoard, this,
        [this] {
            if (!reconnecting_)
                return;
            reconnecting_ = false;
            link_->noBoardDismissed();
        },
        Qt::QueuedConnection);
    // The faces hear the link through the connection only, after the connection's own handlers.
    connect(link_.get(), &BoardLink::versionRead, this, &BoardConnection::versionRead);
    // A record that is not valid is shown as the factory defaults.
    connect(link_.get(), &BoardLink::recordRead, this, [this](const ConfigRecord& record) {
        const bool valid = recordValid(record);
        emit recordRead(valid ? record : kFactoryDefaults, valid);
    });
    connect(link_.get(), &BoardLink::progress, this, &BoardConnection::progressed);
    connect(link_.get(), &BoardLink::logged, this, &BoardConnection::logged);
    connect(link_.get(), &BoardLink::finished, this, &BoardConnection::finished);
    connect(link_.get(), &BoardLink::failed, this, &BoardConnection::failed);
    connect(link_.get(), &BoardLink::noBoard, this, &BoardConnection::noBoard);
    connect(link_.get(), &BoardLink::reidentifyFailed, this, &BoardConnection::reidentifyFailed);
    connect(link_.get(), &BoardLink::stateChanged, this, &BoardConnection::stateChanged);
}

BoardConnection::~BoardConnection() = default;

// The link's enables, with the uploads' own condition: their file is open.
ControlEnables BoardConnection::enables() const {
    ControlEnables e = link_->enables();
    e.writeFirmware = e.writeConfig && firmwareFile_.isOpen();
    e.writePictures = e.writeConfig && pictureFile_.isOpen();
    return e;
}

Activity BoardConnection::activity() const {
    switch (link_->state()) {
    case lkIdle:
        return Activity::Idle;
    case lkIdentify:
        return Activity::Connecting;
    case lkReadConfig:
        return Activity::ReadingRecord;
    case lkWriteConfig:
        return Activity::WritingRecord;
    case lkWriteFirmware:
        return Activity::UploadingFirmware;
    case lkWritePictures:
        return Activity::UploadingPictures;
    case lkReidentify:
        return Activity::AskingVersion;
    }
    return Activity::Idle;
}

bool BoardConnection::identified() const {
    return link_->isIdentified();
}

bool BoardConnection::awaitingAnswer() const {
    return link_->identifyTimerActive();
}

bool BoardConnection::writing() const {
    return writes(link_->state());
}

const ConfigRecord& BoardConnection::lastRecord() const {
    return link_->record();
}

void BoardConnection::setDefaultFilesFolder(const QString& folder) {
    defaultFolder_ = folder;
}

// "default.kv3" and "default.pct" in the folder set, for a board that holds no valid record;
// each that will not open is told.
void BoardConnection::openDefaultFiles() {
    if (defaultFolder_.isEmpty())
        return;
    const QDir folder(defaultFolder_);
    for (const auto& [file, name, failText] :
         {std::tuple{&firmwareFile_, "default.kv3", texts::kDefaultFirmwareFailed},
          std::tuple{&pictureFile_, "default.pct", texts::kDefaultPicturesFailed}}) {
        if (const RequestOutcome opened =
                file->open(folder.filePath(QString::fromLatin1(name)), texts::text(failText)))
            emit stateChanged();
        else
            emit message(opened.message);
    }
}

void BoardConnection::setIdentifyTimeout(int ms) {
    link_->setIdentifyTimeout(ms);
}

void BoardConnection::setStallTimeout(int ms) {
    link_->setStallTimeout(ms);
}

void BoardConnection::setReidentifyTimeout(int ms) {
    link_->setReidentifyTimeout(ms);
}

int BoardConnection::identifyTimeoutMs() const {
    return link_->identifyTimeoutMs();
}

int BoardConnection::stallTimeoutMs() const {
    return link_->stallTimeoutMs();
}

int BoardConnection::reidentifyTimeoutMs() const {
    return link_->reidentifyTimeoutMs();
}

void BoardConnection::setReadRecordOnIdentify(bool read) {
    link_->setReadRecordOnIdentify(read);
}

void BoardConnection::setReidentifyAtFirmwareDone(bool atOnce) {
    link_->setReidentifyAtFirmwareDone(atOnce);
}

void BoardConnection::noBoardDismissed() {
    link_->noBoardDismissed();
}

RequestOutcome BoardConnection::writeRecord(const ConfigRecord& record) {
    if (!link_->enables().writeConfig)
        return RequestOutcome::refused();
    if (!recordValid(record))
        return RequestOutcome::refused(
            texts::text(texts::kInvalidRecordRefused).arg(record[offset::display]));
    return link_->startConfigWrite(record);
}

RequestOutcome BoardConnection::readRecord() {
    return link_->startConfigRead();
}

// The data of a running upload never changes, and no file opens during a record transfer.
bool BoardConnection::filesMayOpen() const {
    const Activity now = activity();
    return now == Activity::Idle || now == Activity::AskingVersion;
}

RequestOutcome BoardConnection::openFirmware(const QString& path) {
    if (!filesMayOpen())
        return RequestOutcome::refused();
    const RequestOutcome opened = firmwareFile_.open(path, texts::text(texts::kFirmwareOpenFailed));
    if (opened)
        emit stateChanged();
    return opened;
}

RequestOutcome BoardConnection::openFirmware(const UploadFile& opened) {
    if (!filesMayOpen() || opened.kind() != UploadFile::Kind::Firmware || !opened.isOpen())
        return RequestOutcome::refused();
    firmwareFile_ = opened;
    emit stateChanged();
    return {};
}

RequestOutcome BoardConnection::openPictures(const QString& path) {
    if (!filesMayOpen())
        return RequestOutcome::refused();
    const RequestOutcome opened = pictureFile_.open(path, texts::text(texts::kPicturesOpenFailed));
    if (opened)
        emit stateChanged();
    return opened;
}

RequestOutcome BoardConnection::uploadFirmware() {
    return uploadFile(firmwareFile_, enables().writeFirmware);
}

RequestOutcome BoardConnection::uploadPictures() {
    return uploadFile(pictureFile_, enables().writePictures);
}

// The file is read whole before anything is announced; one that no longer reads is closed.
RequestOutcome BoardConnection::uploadFile(UploadFile& file, bool enabled) {
    if (!enabled)
        return RequestOutcome::refused();
    QString refusal;
    const std::optional<QByteArray> bytes = file.readWhole(refusal);
    if (!bytes) {
        emit stateChanged();
        return RequestOutcome::refused(refusal);
    }
    return &file == &firmwareFile_ ? link_->startFirmwareUpload(*bytes)
                                   : link_->startPictureUpload(*bytes);
}

RequestOutcome BoardConnection::uploadPictures(const QByteArray& pictures) {
    return link_->startPictureUpload(pictures);
}

RequestOutcome BoardConnection::checkVersion() {
    return link_->startVersionCheck();
}

void BoardConnection::bytesArrived() {
    link_->received();
}

void BoardConnection::portFailed(const QString& text) {
    link_->portFailed(text);
}

void BoardConnection::beginConnect() {
    link_->beginConnect();
}

std::optional<QString> BoardConnection::openAndIdentify() {
    try {
        if (!io_.isOpen())
            io_.open();
    } catch (const PortError& e) {
        return QString::fromUtf8(e.what());
    }
    link_->sendIdentify();
    return std::nullopt;
}

void BoardConnection::reidentify() {
    link_->startReidentify();
}

RequestOutcome BoardConnection::writeRecordVerified(const ConfigRecord& record, bool verify) {
    result_ = RecordCheck{};
    result_.written = record;
    verify_ = verify;
    check_ = Check::Writing;
    const RequestOutcome started = writeRecord(record);
    if (!started)
        check_ = Check::None;
    return started;
}

void BoardConnection::release(bool asked) {
    check_ = Check::None;
    stopWatching();
    link_->disconnect(asked);
    firmwareFile_.close();
    pictureFile_.close();
}

void BoardConnection::watchForReplug() {
    replugWatch_.start();
}

void BoardConnection::stopWatching() {
    replugWatch_.stop();
    reconnecting_ = false;
    // A board connected otherwise (the user set the port up) is no board coming back.
    departed_.reset();
    returning_ = false;
}

bool BoardConnection::ReturnCheck::sameBoard() const {
    if (versionNow != versionBefore)
        return false;
    if (!recordBefore && !recordWritten)
        return true;
    return recordNow && (recordNow == recordBefore || recordNow == recordWritten);
}

void BoardConnection::finishReturn(const std::optional<ConfigRecord>& record) {
    returning_ = false;
    ReturnCheck check = *departed_;
    departed_.reset();
    check.recordNow = record;
    if (const auto& before = check.recordBefore ? check.recordBefore : check.recordWritten;
        before && record)
        check.differing = differingFields(*before, *record);
    emit returned(check);
}

// Once a second while the port is gone. A port that never went (the failure was not an
// unplug) is tried at once; an attempt that finds no board leaves the watch running.
void BoardConnection::lookForPort() {
    if (reconnecting_ || link_->enables().config)
        return;
    if (!portPresent(port_.settings().portName))
        return;
    link_->beginConnect();
    try {
        port_.open();
    } catch (const PortError&) {
        return; // not ready yet: the next look tries again
    }
    reconnecting_ = true;
    link_->sendIdentify();
}

void BoardConnection::linkStateChanged() {
    const LinkState state = link_->state();
    if (state == lkWriteConfig) {
        boardRecord_.reset();
        writing_ = link_->record();
    }
    const bool writing = writes(state);
    if (writing && !transferring_) {
        transferring_ = true;
        transferClock_.start();
        transferTotal_ = link_->transferSize();
        transferDone_ = 0;
    } else if (!writing && transferring_) {
        transferring_ = false;
        transferMs_ = transferClock_.elapsed();
    }
    const bool uploading = state == lkWriteFirmware || state == lkWritePictures;
    if (uploading != uploading_) {
        uploading_ = uploading;
        if (uploading)
            estimate_.start(transferTotal_, 0);
        emit uploadingChanged(uploading);
    }
}

void BoardConnection::linkProgress() {
    if (!transferring_ || !writes(link_->state()))
        return;
    transferDone_ = link_->state() == lkWriteConfig ? link_->configCount() : link_->sentBytes();
    if (uploading_ && estimate_.update(transferDone_, transferClock_.elapsed()))
        emit estimateChanged();
}

BoardConnection::Progress BoardConnection::progress() const {
    Progress p;
    p.started = transferClock_.isValid();
    p.running = transferring_;
    p.done = transferDone_;
    p.total = transferTotal_;
    p.elapsedMs = transferring_ ? transferClock_.elapsed() : transferMs_;
    return p;
}

} // namespace kv3
