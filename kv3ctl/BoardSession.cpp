#include "BoardSession.h"

#include "ConfigFile.h"
#include "Texts.h"

#include <QTimer>

namespace kv3ctl {

namespace {

QString text(const char* source) {
    return texts::text(source);
}

kv3::PortSettings settingsFor(const QString& port, qint32 baudRate) {
    kv3::PortSettings settings;
    settings.portName = port;
    settings.baudRate = baudRate;
    return settings;
}

} // namespace

int Outcome::exitCode() const {
    switch (kind) {
    case Kind::Ok:
        return 0;
    case Kind::NoBoard:
        return 3;
    case Kind::BadInput:
        return 2;
    default:
        return 1;
    }
}

const char* Outcome::errorName() const {
    switch (kind) {
    case Kind::Ok:
        return "";
    case Kind::NoBoard:
        return "no-board";
    case Kind::PortFailed:
        return "port-open";
    case Kind::Stalled:
        return "stalled";
    case Kind::EndedEarly:
        return "ended-early";
    case Kind::PortLost:
        return "port-lost";
    case Kind::InvalidRecord:
        return "invalid-record";
    case Kind::NoNewVersion:
        return "no-new-version";
    case Kind::BadInput:
        return "input";
    }
    return "";
}

BoardSession::BoardSession(const QString& port, qint32 baudRate, QObject* parent)
    : QObject(parent), portName_(port), port_(settingsFor(port, baudRate)), link_(port_) {

    using kv3::BoardLink;
    connect(&port_, &kv3::ComPort::readyRead, &link_, &BoardLink::received);
    connect(&port_, &kv3::ComPort::failed, &link_, &BoardLink::portFailed);
    connect(&link_, &BoardLink::versionRead, this,
            [this](std::uint8_t version, const QString&) { onVersion(version); });
    connect(&link_, &BoardLink::recordRead, this, &BoardSession::onRecord);
    connect(&link_, &BoardLink::finished, this, &BoardSession::onFinished);
    connect(&link_, &BoardLink::failed, this, &BoardSession::onFailed);
    connect(&link_, &BoardLink::stateChanged, this, &BoardSession::onStateChanged);
    // Kept here, since a failed transfer's counters are reset before the failure is told.
    connect(&link_, &BoardLink::progress, this, [this] {
        if (phase_ == Phase::Transfer && link_.transferRunning())
            transferDone_ =
                link_.LinkState() == kv3::lkWriteConfig ? link_.ConfigCount() : link_.SentBytes();
    });
    connect(&link_, &BoardLink::noBoard, this, [this] {
        link_.noBoardDismissed();
        end(Outcome::Kind::NoBoard, text(texts::kNoBoard));
    });
}

BoardSession::~BoardSession() {
    link_.disconnect();
}

void BoardSession::start(int stallTimeoutMs, bool readRecord) {
    link_.setStallTimeout(stallTimeoutMs);
    link_.setReadRecordOnIdentify(readRecord);
    readRecord_ = readRecord;
    link_.beginConnect();
    phase_ = Phase::Identifying;
    try {
        port_.open();
    } catch (const kv3::PortError& e) {
        end(Outcome::Kind::PortFailed, QString::fromUtf8(e.what()));
        return;
    }
    link_.sendIdentify();
}

void BoardSession::onVersion(std::uint8_t version) {
    if (phase_ == Phase::Reidentifying) {
        newVersion_ = version;
        end(Outcome::Kind::Ok);
        return;
    }
    version_ = version;
    if (phase_ == Phase::Identifying && !readRecord_)
        becomeReady();
}

void BoardSession::onRecord(const kv3::TDeviceConfig& record, bool valid) {
    if (phase_ != Phase::Identifying)
        return;
    record_ = record;
    recordValid_ = valid;
    becomeReady();
}

void BoardSession::becomeReady() {
    phase_ = Phase::Ready;
    // The job starts once the link's step has returned.
    QTimer::singleShot(0, this, [this] {
        if (phase_ == Phase::Ready)
            emit ready();
    });
}

void BoardSession::onFinished(kv3::LinkTransfer transfer) {
    transferMs_ = transferClock_.elapsed();
    transferDone_ = transferTotal_;
    if (transfer == kv3::LinkTransfer::Firmware) {
        // The link asks the board for its new version at once.
        phase_ = Phase::Reidentifying;
        return;
    }
    end(Outcome::Kind::Ok);
}

void BoardSession::onFailed(kv3::LinkFailure failure, const QString& message) {
    Outcome::Kind kind = Outcome::Kind::PortLost;
    switch (failure) {
    case kv3::LinkFailure::PortLost:
        kind = Outcome::Kind::PortLost;
        break;
    case kv3::LinkFailure::Stalled:
        kind = Outcome::Kind::Stalled;
        break;
    case kv3::LinkFailure::EndedEarly:
        kind = Outcome::Kind::EndedEarly;
        break;
    }
    if (transferClock_.isValid())
        transferMs_ = transferClock_.elapsed();
    end(kind, message);
}

void BoardSession::onStateChanged() {
    // The identify time-out after new firmware: the link is idle without a version.
    if (phase_ == Phase::Reidentifying && link_.LinkState() == kv3::lkIdle)
        end(Outcome::Kind::NoNewVersion, text(texts::kNoNewVersion));
}

void BoardSession::runIdentify() {
    end(Outcome::Kind::Ok);
}

void BoardSession::runRead() {
    if (!recordValid_) {
        end(Outcome::Kind::InvalidRecord, text(texts::kInvalidRecord)
                                              .arg(QString::number(link_.ConfigRecord()[0], 16)
                                                       .toUpper()
                                                       .rightJustified(2, u'0')));
        return;
    }
    end(Outcome::Kind::Ok);
}

void BoardSession::beginTransfer() {
    phase_ = Phase::Transfer;
    transferClock_.start();
    transferDone_ = 0;
}

void BoardSession::runWrite(const kv3::TDeviceConfig& record) {
    beginTransfer();
    transferTotal_ = kv3::kRecordLength;
    link_.startConfigWrite(record);
}

void BoardSession::runChanges(const QList<QPair<QString, QString>>& changes) {
    if (!recordValid_) {
        runRead(); // ends with the same message
        return;
    }
    kv3::TDeviceConfig record = record_;
    for (const auto& [key, value] : changes) {
        if (const auto error = kv3::ConfigFile::set(record, key, value)) {
            end(Outcome::Kind::BadInput, *error);
            return;
        }
    }
    runWrite(record);
}

void BoardSession::runFirmware(const QString& path) {
    upload(true, path);
}

void BoardSession::runPictures(const QString& path) {
    upload(false, path);
}

void BoardSession::upload(bool firmware, const QString& path) {
    kv3::LinkOutcome opened = firmware ? link_.openFirmware(path) : link_.openPictures(path);
    if (!opened) {
        end(Outcome::Kind::BadInput, opened.message);
        return;
    }
    beginTransfer();
    const kv3::LinkOutcome started =
        firmware ? link_.startFirmwareUpload() : link_.startPictureUpload();
    if (!started) {
        end(Outcome::Kind::BadInput, started.message);
        return;
    }
    transferTotal_ = link_.transferSize();
}

void BoardSession::release() {
    end(Outcome::Kind::Ok);
}

BoardSession::Progress BoardSession::progress() const {
    Progress p;
    p.transferring = transferClock_.isValid();
    p.running = phase_ == Phase::Transfer && link_.transferRunning();
    p.total = transferTotal_;
    p.done = transferDone_;
    p.elapsedMs = p.running ? transferClock_.elapsed() : transferMs_;
    return p;
}

// The board is let go at once (01 09 to an identified board, the port closed); whoever waits
// hears of it once the current step has returned.
void BoardSession::end(Outcome::Kind kind, const QString& message) {
    if (ended_)
        return;
    ended_ = true;
    phase_ = Phase::Done;
    outcome_ = {kind, message};
    link_.disconnect();
    QTimer::singleShot(0, this, &BoardSession::ended);
}

} // namespace kv3ctl
