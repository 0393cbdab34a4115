#include "FirmwareUpdate.h"

#include "ConfigBackups.h"

#include <QTimer>

namespace kv3 {

FirmwareUpdate::FirmwareUpdate(BoardConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    connect(&connection_, &BoardConnection::finished, this, &FirmwareUpdate::onFinished);
    connect(&connection_, &BoardConnection::failed, this, &FirmwareUpdate::onFailed);
    connect(&connection_, &BoardConnection::versionRead, this,
            [this](std::uint8_t version) { onVersion(version); });
    connect(&connection_, &BoardConnection::reidentifyFailed, this, [this] {
        if (phase_ == Phase::Restarting || phase_ == Phase::Confirming)
            end(End::NoNewVersion);
    });
    connect(&connection_, &BoardConnection::recordRead, this, &FirmwareUpdate::onRecord);
    connect(&connection_, &BoardConnection::recordWriteChecked, this,
            &FirmwareUpdate::onRecordWriteChecked);
}

FirmwareUpdate::~FirmwareUpdate() = default;

std::optional<FirmwareUpdate::Plan> FirmwareUpdate::plan() const {
    const std::optional<OpenFile> file = connection_.firmwareFile();
    if (running() || !file || !connection_.enables().writeFirmware)
        return std::nullopt;
    return Plan{*file, connection_.boardVersion(), connection_.boardRecord().has_value()};
}

bool FirmwareUpdate::start(const QString& path, const QString& port, bool restore) {
    return start(
        [this, path] { return path.isEmpty() ? RequestOutcome{} : connection_.openFirmware(path); },
        port, restore);
}

bool FirmwareUpdate::start(const UploadFile& file, const QString& port, bool restore) {
    return start([this, &file] { return connection_.openFirmware(file); }, port, restore);
}

bool FirmwareUpdate::start(const std::function<RequestOutcome()>& openFile, const QString& port,
                           bool restore) {
    if (running() || !connection_.enables().writeConfig)
        return false;
    result_ = Result{};
    copyInUse_.reset();
    restore_ = restore;
    result_.oldVersion = connection_.boardVersion();
    // The file first: a file that will not open sends nothing and keeps no copy.
    if (const RequestOutcome opened = openFile(); !opened) {
        end(End::Refused, opened.message);
        return false;
    }
    if (!connection_.enables().writeFirmware)
        return false;
    // New firmware may reset the record: a copy of a valid one is kept first, byte for byte as
    // the board holds it. Without it nothing goes up.
    if (const auto& record = connection_.boardRecord()) {
        const ConfigBackups::Saved saved =
            ConfigBackups().save(*record, connection_.boardVersion(), port);
        if (!saved.ok()) {
            end(End::CopyFailed, saved.error);
            return false;
        }
        result_.copy = *record;
        result_.copyPath = saved.path;
        copyInUse_ = saved.inUse;
    }
    emit copyKept(result_.copyPath);
    phase_ = Phase::Uploading;
    if (const RequestOutcome started = connection_.uploadFirmware(); !started) {
        phase_ = Phase::Idle;
        end(End::Refused, started.message);
        return false;
    }
    return true;
}

void FirmwareUpdate::onFinished(TransferKind transfer) {
    if (phase_ == Phase::Restoring && transfer == TransferKind::Record) {
        emit copyWritten();
        return;
    }
    if (phase_ != Phase::Uploading || transfer != TransferKind::Firmware)
        return;
    result_.upload = connection_.progress();
    result_.upload.running = false;
    result_.upload.done = result_.upload.total;
    // The link asks the restarting board for its version from its 09 on.
    phase_ = Phase::Restarting;
    emit uploaded();
}

void FirmwareUpdate::onFailed(TransferFailure failure, const QString& message) {
    if (!running())
        return;
    result_.uploadCut = phase_ == Phase::Uploading;
    result_.failure = failure;
    end(End::LinkFailed, message);
}

void FirmwareUpdate::onVersion(std::uint8_t version) {
    if (phase_ == Phase::Confirming) {
        versionConfirmed(version);
        return;
    }
    if (phase_ != Phase::Restarting)
        return;
    // The board is back. It may still answer a question for its version sent just before this
    // reply reached us, or the reply may be the old firmware's: once the line has settled it is
    // asked again, and what came meanwhile is dropped.
    phase_ = Phase::Settling;
    QTimer::singleShot(kSettleMs, this, [this, version] {
        if (phase_ != Phase::Settling)
            return;
        phase_ = Phase::Confirming;
        // A face that started a transfer meanwhile keeps the link: the first answer stands.
        if (!connection_.checkVersion())
            versionConfirmed(version);
    });
}

void FirmwareUpdate::versionConfirmed(std::uint8_t version) {
    result_.newVersion = version;
    const std::uint8_t before = result_.oldVersion;
    const bool numbered = version >= 1 && version <= 30; // V0.1 … V3.0
    if (versionText(version).isEmpty())
        result_.version = Version::Unreadable;
    else if (version == before)
        result_.version = Version::Same;
    else if (numbered && before >= 1 && before <= 30 && version < before)
        result_.version = Version::Lower;
    else
        result_.version = Version::Newer;
    emit newVersion(version);
    if (!result_.copy) {
        end(End::Done); // nothing to compare with
        return;
    }
    phase_ = Phase::Reading;
    if (const RequestOutcome started = connection_.readRecord(); !started) {
        result_.failure = TransferFailure::PortLost;
        end(End::LinkFailed, started.message);
    }
}

void FirmwareUpdate::onRecord() {
    if (phase_ != Phase::Reading)
        return;
    // Once every other listener has heard of the read: until then the update still runs, so
    // that a face shows nothing of this read before it has been told what it means.
    QTimer::singleShot(0, this, &FirmwareUpdate::compare);
}

void FirmwareUpdate::compare() {
    if (phase_ != Phase::Reading)
        return;
    result_.after = connection_.lastRecord();
    result_.differing = differingFields(*result_.copy, result_.after);
    if (result_.differing.none())
        result_.record = Record::Kept;
    else
        result_.record = recordValid(result_.after) ? Record::Changed : Record::Erased;
    const bool restoring = restore_ && result_.recordLost();
    emit compared(restoring);
    if (!restoring) {
        end(End::Done);
        return;
    }
    phase_ = Phase::Idle; // restoreCopy() takes it from here
    QTimer::singleShot(0, this, [this] {
        if (!restoreCopy())
            end(End::LinkFailed);
    });
}

bool FirmwareUpdate::restoreCopy() {
    if (running() || !result_.copy || !result_.recordLost())
        return false;
    phase_ = Phase::Restoring;
    if (const RequestOutcome started = connection_.writeRecordVerified(*result_.copy); !started) {
        phase_ = Phase::Idle;
        result_.record = Record::NotRestored;
        return false;
    }
    return true;
}

void FirmwareUpdate::onRecordWriteChecked(const BoardConnection::RecordCheck& check) {
    if (phase_ != Phase::Restoring)
        return;
    result_.after = check.readBack;
    result_.differing = check.differing;
    result_.record = check.ok() ? Record::Restored : Record::NotRestored;
    end(End::Done);
}

void FirmwareUpdate::end(End how, const QString& message) {
    phase_ = Phase::Idle;
    result_.end = how;
    result_.message = message;
    // The board holds the copy's record (or was sent nothing): the copy rotates with the
    // others from now on. Any other end leaves it held, for the owner to restore.
    const bool boardHoldsCopy =
        result_.record == Record::Kept || result_.record == Record::Restored || how == End::Refused;
    if (!result_.copyPath.isEmpty() && boardHoldsCopy)
        ConfigBackups().release(result_.copyPath);
    emit ended(result_);
}

} // namespace kv3
