#include "BoardSession.h"

#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "Texts.h"

#include <QJsonValue>
#include <QTimer>

namespace kv3ctl {

namespace {

using texts::text;

kv3::PortSettings settingsFor(const QString& port, qint32 baudRate) {
    kv3::PortSettings settings;
    settings.portName = port;
    settings.baudRate = baudRate;
    return settings;
}

} // namespace

QString versionWords(std::uint8_t version) {
    return kv3::versionText(version).isEmpty()
               ? kv3::versionName(version)
               : text(texts::kNewVersion).arg(kv3::versionName(version));
}

int Outcome::exitCode() const {
    switch (kind) {
    case Kind::Ok:
        return 0;
    case Kind::NoBoard:
        return 3;
    case Kind::BadInput:
        return 2;
    case Kind::NotNewer:
        return 4;
    case Kind::Interrupted:
        return 128 + signal;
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
    case Kind::Busy:
        return "busy";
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
    case Kind::OutOfStep:
        return "out-of-step";
    case Kind::Output:
        return "output";
    case Kind::NotKept:
        return "config-not-kept";
    case Kind::Verify:
        return "verify";
    case Kind::Interrupted:
        return "interrupted";
    case Kind::NoMatrix:
        return "no-matrix";
    case Kind::NotNewer:
        return "version-not-newer";
    }
    return "";
}

BoardSession::BoardSession(const QString& port, qint32 baudRate, QObject* parent)
    : QObject(parent), portName_(port), connection_(settingsFor(port, baudRate)),
      firmware_(connection_) {
    using kv3::BoardConnection;
    using kv3::FirmwareUpdate;
    connect(&connection_, &BoardConnection::versionRead, this,
            [this](std::uint8_t version, const QString&) { onVersion(version); });
    connect(&connection_, &BoardConnection::recordRead, this, &BoardSession::onRecord);
    connect(&connection_, &BoardConnection::finished, this, &BoardSession::onFinished);
    connect(&connection_, &BoardConnection::failed, this, &BoardSession::onFailed);
    connect(&connection_, &BoardConnection::noBoard, this,
            [this] { end(Outcome::Kind::NoBoard, text(texts::kNoBoard)); });
    connect(&connection_, &BoardConnection::recordWriteChecked, this,
            &BoardSession::onRecordWriteChecked);
    // The firmware job's steps, told as they happen.
    connect(&firmware_, &FirmwareUpdate::copyKept, this, [this](const QString& path) {
        if (!path.isEmpty())
            emit step(text(texts::kStepBackedUp).arg(path));
        else
            emit step(text(texts::kStepNoBackup));
    });
    connect(&firmware_, &FirmwareUpdate::newVersion, this, [this](std::uint8_t version) {
        newVersion_ = version;
        if (firmware_.result().copy)
            emit step(text(texts::kStepFlashed).arg(versionWords(version)));
    });
    connect(&firmware_, &FirmwareUpdate::compared, this, [this](bool restoring) {
        const FirmwareUpdate::Result& r = firmware_.result();
        if (r.record == FirmwareUpdate::Record::Kept)
            emit step(text(texts::kStepKept));
        else if (restoring)
            emit step(r.record == FirmwareUpdate::Record::Erased
                          ? text(texts::kStepWiped)
                          : text(texts::kStepChanged)
                                .arg(kv3::fieldKeys(r.differing).join(QStringLiteral(", "))));
    });
    connect(&firmware_, &FirmwareUpdate::ended, this, &BoardSession::firmwareEnded);
}

BoardSession::~BoardSession() {
    connection_.release();
}

void BoardSession::start(int stallTimeoutMs, bool readRecord) {
    connection_.setStallTimeout(stallTimeoutMs);
    // Tests shorten the wait for a board after new firmware through this variable; users get
    // the configurator's 10 seconds.
    bool shorter = false;
    const int returnMs = qEnvironmentVariableIntValue("KV3CTL_TEST_RETURN_TIMEOUT_MS", &shorter);
    if (shorter && returnMs > 0)
        connection_.setReidentifyTimeout(returnMs);
    connection_.setReadRecordOnIdentify(readRecord);
    readRecord_ = readRecord;
    connection_.beginConnect();
    phase_ = Phase::Identifying;
    if (const auto error = connection_.openAndIdentify()) {
        // Held by another program: its name where it can be found, and nothing was sent.
        if (connection_.port().heldElsewhere())
            end(Outcome::Kind::Busy, connection_.port().openFailure());
        else
            end(Outcome::Kind::PortFailed, *error);
    }
}

void BoardSession::onVersion(std::uint8_t version) {
    if (phase_ != Phase::Identifying)
        return;
    version_ = version;
    if (!readRecord_)
        becomeReady();
}

void BoardSession::onRecord(const kv3::ConfigRecord& record, bool valid) {
    if (phase_ != Phase::Identifying)
        return;
    record_ = record;
    recordValid_ = valid;
    boardRecord_ = connection_.lastRecord();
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

void BoardSession::onFinished(kv3::TransferKind transfer) {
    if (phase_ == Phase::Firmware) {
        // The copy written back after new firmware: the connection reads it back.
        if (transfer == kv3::TransferKind::Record)
            emit step(text(texts::kStepVerifying));
        return;
    }
    // A record write ends with the connection's check (onRecordWriteChecked).
    if (phase_ != Phase::Transfer || transfer == kv3::TransferKind::Record)
        return;
    end(Outcome::Kind::Ok);
}

void BoardSession::onRecordWriteChecked(const kv3::BoardConnection::RecordCheck& check) {
    if (phase_ != Phase::Transfer)
        return;
    if (check.ok()) {
        end(Outcome::Kind::Ok);
        return;
    }
    QStringList fields;
    if (check.verified) {
        for (const kv3::ConfigFile::Change& c :
             kv3::ConfigFile::changes(check.written, check.readBack))
            fields << text(texts::kVerifyField)
                          .arg(c.key, kv3::ConfigFile::valueText(c.key, c.before),
                               kv3::ConfigFile::valueText(c.key, c.after));
    } else {
        fields = kv3::fieldKeys(check.differing);
    }
    end(Outcome::Kind::Verify, text(texts::kVerifyFailed).arg(fields.join(QStringLiteral(", "))));
}

void BoardSession::onFailed(kv3::TransferFailure failure, const QString& message) {
    if (phase_ == Phase::Firmware)
        return; // the firmware job ends with it
    Outcome::Kind kind = Outcome::Kind::PortLost;
    switch (failure) {
    case kv3::TransferFailure::PortLost:
        kind = Outcome::Kind::PortLost;
        break;
    case kv3::TransferFailure::Stalled:
        kind = Outcome::Kind::Stalled;
        break;
    case kv3::TransferFailure::EndedEarly:
        kind = Outcome::Kind::EndedEarly;
        break;
    case kv3::TransferFailure::OutOfStep:
        kind = Outcome::Kind::OutOfStep;
        break;
    }
    end(kind, message);
}

void BoardSession::runIdentify() {
    end(Outcome::Kind::Ok);
}

void BoardSession::runRead() {
    if (!recordValid_) {
        end(Outcome::Kind::InvalidRecord,
            text(texts::kInvalidRecord)
                .arg(QString::number(boardRecord_[0], 16).toUpper().rightJustified(2, u'0')));
        return;
    }
    end(Outcome::Kind::Ok);
}

void BoardSession::beginTransfer() {
    phase_ = Phase::Transfer;
}

void BoardSession::runWrite(const kv3::ConfigRecord& record) {
    if (!kv3::recordValid(record)) {
        // Refused as the link refuses it, also in a dry run.
        end(Outcome::Kind::BadInput,
            kv3::texts::text(kv3::texts::kInvalidRecordRefused).arg(record[kv3::offset::display]));
        return;
    }
    // A board without a valid record has no "before": every field of the file is new to it.
    changes_ = kv3::ConfigFile::changes(boardRecord_, record);
    if (!recordValid_)
        for (kv3::ConfigFile::Change& c : *changes_)
            c.before = QJsonValue();
    emit changesKnown();
    // The board holds these very bytes already: no write command goes out.
    if (dryRun_ || record == boardRecord_) {
        end(Outcome::Kind::Ok);
        return;
    }
    beginTransfer();
    written_ = true;
    if (const kv3::RequestOutcome started = connection_.writeRecordVerified(record, verify_);
        !started)
        end(Outcome::Kind::BadInput, started.message);
}

void BoardSession::runChanges(const QList<QPair<QString, QString>>& changes) {
    if (!recordValid_) {
        runRead(); // ends with the same message
        return;
    }
    // The changes the window's controls make, with the same rules, all as one edit.
    // Byte for byte as the board holds it: the fields no change touches keep their bytes, those
    // past their entries included.
    kv3::ConfigModel model;
    model.load(boardRecord_);
    if (const auto error = kv3::ConfigFile::setAll(model, changes)) {
        end(Outcome::Kind::BadInput, *error);
        return;
    }
    runWrite(model.record());
}

void BoardSession::runFirmware(const QString& path, bool keepConfig) {
    phase_ = Phase::Firmware;
    firmwareJob_ = true;
    if (!firmware_.start(path, portName_, keepConfig) && !ended_) {
        const kv3::FirmwareUpdate::Result& r = firmware_.result();
        end(r.end == kv3::FirmwareUpdate::End::CopyFailed ? Outcome::Kind::Output
                                                          : Outcome::Kind::BadInput,
            r.message);
    }
}

// What the board holds after new firmware decides the end: a record the firmware changed and
// that was not put back is a success with a warning (firmwareResult()), as is one kept.
void BoardSession::firmwareEnded(const kv3::FirmwareUpdate::Result& r) {
    using kv3::FirmwareUpdate;
    switch (r.end) {
    case FirmwareUpdate::End::Done:
        break;
    case FirmwareUpdate::End::CopyFailed:
        end(Outcome::Kind::Output, r.message);
        return;
    case FirmwareUpdate::End::Refused:
        end(Outcome::Kind::BadInput, r.message);
        return;
    case FirmwareUpdate::End::NoNewVersion:
        end(Outcome::Kind::NoNewVersion, withCopy(text(texts::kNoNewVersion)));
        return;
    case FirmwareUpdate::End::LinkFailed:
        phase_ = Phase::Transfer;
        // An upload cut short by a silent line or a lost port: the board may hold part of it.
        onFailed(r.failure, withCopy(r.uploadCut ? r.message + QStringLiteral(": ") +
                                                       text(texts::kFirmwareCut).arg(portName_)
                                                 : r.message));
        return;
    }
    if (r.record == FirmwareUpdate::Record::NotRestored) {
        end(Outcome::Kind::NotKept,
            text(texts::kNotRestored)
                .arg(kv3::fieldKeys(r.differing).join(QStringLiteral(", ")), r.copyPath));
        return;
    }
    if (r.record == FirmwareUpdate::Record::Restored)
        emit step(text(texts::kStepRestored));
    if (r.versionNotNewer()) {
        const char* how = r.version == FirmwareUpdate::Version::Same    ? texts::kVersionSame
                          : r.version == FirmwareUpdate::Version::Lower ? texts::kVersionLower
                                                                        : texts::kVersionUnreadable;
        end(Outcome::Kind::NotNewer,
            text(how).arg(versionWords(*r.newVersion), versionWords(r.oldVersion), portName_));
        return;
    }
    end(Outcome::Kind::Ok);
}

QString BoardSession::withCopy(const QString& message) const {
    const QString& copy = firmware_.result().copyPath;
    if (!firmwareJob_ || copy.isEmpty())
        return message;
    return message + QLatin1Char(' ') + text(texts::kRestoreWith).arg(copy, portName_);
}

void BoardSession::runPictures(const QString& path) {
    upload(false, path);
}

void BoardSession::upload(bool firmware, const QString& path) {
    // A board whose indicator shows no pictures is sent none.
    if (!firmware) {
        if (const auto refusal = kv3::picturesRefused(record_)) {
            end(Outcome::Kind::NoMatrix, *refusal);
            return;
        }
    }
    kv3::RequestOutcome opened =
        firmware ? connection_.openFirmware(path) : connection_.openPictures(path);
    if (!opened) {
        end(Outcome::Kind::BadInput, opened.message);
        return;
    }
    beginTransfer();
    const kv3::RequestOutcome started =
        firmware ? connection_.uploadFirmware() : connection_.uploadPictures();
    if (!started)
        end(Outcome::Kind::BadInput, started.message);
}

void BoardSession::release() {
    end(Outcome::Kind::Ok);
}

void BoardSession::interrupt(int signal, const QString& message) {
    if (ended_)
        return;
    // An upload of new firmware stopped half way leaves the board with part of it; after it the
    // copy of the record is named wherever the firmware job stopped.
    const bool firmwareCut = phase_ == Phase::Firmware && connection_.uploading();
    ended_ = true;
    phase_ = Phase::Done;
    outcome_ = {Outcome::Kind::Interrupted,
                withCopy(firmwareCut ? message + QStringLiteral(": ") +
                                           text(texts::kFirmwareCut).arg(portName_)
                                     : message),
                signal};
    // Not from inside a step of the link (the signal is told by the event loop): the board is
    // let go now, before another byte of the transfer goes out; a board still asked for its
    // version gets 01 09 as well.
    connection_.release(true);
    QTimer::singleShot(0, this, [this] { emit ended(); });
}

// The board is let go (01 09 to an identified board, the port closed) once the link's current
// step has returned, and then whoever waits hears of it.
void BoardSession::end(Outcome::Kind kind, const QString& message) {
    if (ended_)
        return;
    ended_ = true;
    phase_ = Phase::Done;
    outcome_ = {kind, message};
    QTimer::singleShot(0, this, [this] {
        connection_.release();
        emit ended();
    });
}

} // namespace kv3ctl
