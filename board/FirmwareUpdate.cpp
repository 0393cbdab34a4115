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
        if (phase_ == Phase::Restarting)
            end(End::NoNewVersion);
    });
    connect(&connection_, &BoardConnection::recordRead, this, &FirmwareUpdate::onRecord);
    connect(&connection_, &BoardConnection::recordWriteChecked, this,
            &FirmwareUpdate::onRecordWriteChecked);
}

FirmwareUpdate::~FirmwareUpdate() = default;

bool FirmwareUpdate::start(const QString& path, const QString& port, bool restore) {
    if (running() || !connection_.enables().writeConfig)
        return false;
    result_ = Result{};
    restore_ = restore;
    // The file first: a file that will not open sends nothing and keeps no copy.
    if (!path.isEmpty()) {
        if (const LinkOutcome opened = connection_.openFirmware(path); !opened) {
            end(End::Refused, opened.message);
            return false;
        }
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
    }
    emit copyKept(result_.copyPath);
    phase_ = Phase::Uploading;
    if (const LinkOutcome started = connection_.uploadFirmware(); !started) {
        phase_ = Phase::Idle;
        end(End::Refused, started.message);
        return false;
    }
    return true;
}

void FirmwareUpdate::onFinished(LinkTransfer transfer) {
    if (phase_ != Phase::Uploading || transfer != LinkTransfer::Firmware)
        return;
    result_.upload = connection_.progress();
    result_.upload.running = false;
    result_.upload.done = result_.upload.total;
    // The link asks the restarting board for its version from its 09 on.
    phase_ = Phase::Restarting;
    emit uploaded();
}

void FirmwareUpdate::onFailed(LinkFailure failure, const QString& message) {
    if (!running())
        return;
    result_.failure = failure;
    end(End::LinkFailed, message);
}

void FirmwareUpdate::onVersion(std::uint8_t version) {
    if (phase_ != Phase::Restarting)
        return;
    result_.newVersion = version;
    emit newVersion(version);
    if (!result_.copy) {
        end(End::Done); // nothing to compare with
        return;
    }
    phase_ = Phase::Reading;
    // The board may still answer a question for its version sent just before this reply
    // reached us: the line is left to settle first, and the read drops what came meanwhile.
    QTimer::singleShot(kSettleMs, this, [this] {
        if (phase_ != Phase::Reading)
            return;
        if (const LinkOutcome started = connection_.readRecord(); !started) {
            result_.failure = LinkFailure::PortLost;
            end(End::LinkFailed, started.message);
        }
    });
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
    if (const LinkOutcome started = connection_.writeRecordVerified(*result_.copy); !started) {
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
    emit ended(result_);
}

} // namespace kv3
