#include "BoardSession.h"

#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "Texts.h"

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

// The keys of the fields marked in `fields`.
QStringList keysOf(const kv3::MovedFields& fields) {
    QStringList out;
    for (const kv3::Field& f : kv3::kFields)
        if (fields.test(f.offset))
            out << QString::fromLatin1(f.key);
    return out;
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
    }
    return "";
}

BoardSession::BoardSession(const QString& port, qint32 baudRate, QObject* parent)
    : QObject(parent), portName_(port), connection_(settingsFor(port, baudRate)),
      link_(connection_.link()) {
    using kv3::BoardLink;
    connect(&link_, &BoardLink::versionRead, this,
            [this](std::uint8_t version, const QString&) { onVersion(version); });
    connect(&link_, &BoardLink::recordRead, this, &BoardSession::onRecord);
    connect(&link_, &BoardLink::finished, this, &BoardSession::onFinished);
    connect(&link_, &BoardLink::failed, this, &BoardSession::onFailed);
    connect(&link_, &BoardLink::reidentifyFailed, this,
            [this] { end(Outcome::Kind::NoNewVersion, text(texts::kNoNewVersion)); });
    connect(&link_, &BoardLink::noBoard, this,
            [this] { end(Outcome::Kind::NoBoard, text(texts::kNoBoard)); });
    connect(&connection_, &kv3::BoardConnection::recordWriteChecked, this,
            &BoardSession::onRecordWriteChecked);
}

BoardSession::~BoardSession() {
    connection_.release();
}

void BoardSession::start(int stallTimeoutMs, bool readRecord) {
    link_.setStallTimeout(stallTimeoutMs);
    link_.setReadRecordOnIdentify(readRecord);
    readRecord_ = readRecord;
    connection_.beginConnect();
    phase_ = Phase::Identifying;
    if (const auto error = connection_.openAndIdentify())
        end(Outcome::Kind::PortFailed, *error);
}

void BoardSession::onVersion(std::uint8_t version) {
    if (phase_ == Phase::Reidentifying) {
        newVersion_ = version;
        if (!keepConfig_ || !backup_) {
            end(Outcome::Kind::Ok);
            return;
        }
        emit step(text(texts::kStepFlashed).arg(kv3::versionName(version)));
        readBack();
        return;
    }
    version_ = version;
    if (phase_ == Phase::Identifying && !readRecord_)
        becomeReady();
}

void BoardSession::onRecord(const kv3::TDeviceConfig& record, bool valid) {
    if (phase_ == Phase::ReadingBack) {
        afterReadBack();
        return;
    }
    if (phase_ != Phase::Identifying)
        return;
    record_ = record;
    recordValid_ = valid;
    boardRecord_ = link_.ConfigRecord();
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
    if (phase_ == Phase::Restoring && transfer == kv3::LinkTransfer::Record) {
        // The connection reads it back (onRecordWriteChecked).
        emit step(text(texts::kStepVerifying));
        return;
    }
    if (transfer == kv3::LinkTransfer::Firmware) {
        firmwareDone_ = connection_.progress();
        firmwareDone_->running = false;
        firmwareDone_->done = firmwareDone_->total;
        // The board restarts with its new firmware; it is asked until it tells its version.
        phase_ = Phase::Reidentifying;
        connection_.reidentify();
        return;
    }
    // A record write ends with the connection's check (onRecordWriteChecked).
    if (transfer == kv3::LinkTransfer::Record)
        return;
    end(Outcome::Kind::Ok);
}

void BoardSession::onRecordWriteChecked(const kv3::BoardConnection::RecordCheck& check) {
    if (phase_ == Phase::Restoring) {
        if (!check.ok()) {
            end(Outcome::Kind::NotKept,
                text(texts::kNotRestored).arg(keysOf(check.differing).join(QStringLiteral(", "))));
            return;
        }
        restored_ = true;
        emit step(text(texts::kStepRestored));
        end(Outcome::Kind::Ok);
        return;
    }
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
        fields = keysOf(check.differing);
    }
    end(Outcome::Kind::Verify, text(texts::kVerifyFailed).arg(fields.join(QStringLiteral(", "))));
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
    case kv3::LinkFailure::OutOfStep:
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
}

void BoardSession::runWrite(const kv3::TDeviceConfig& record) {
    if (!kv3::recordValid(record)) {
        // Refused as the link refuses it, also in a dry run.
        end(Outcome::Kind::BadInput, kv3::texts::text(kv3::texts::kInvalidRecordRefused)
                                         .arg(record[kv3::offset::DISPLAY_TYPE]));
        return;
    }
    changes_ = kv3::ConfigFile::changes(boardRecord_, record);
    emit changesKnown();
    if (dryRun_) {
        end(Outcome::Kind::Ok);
        return;
    }
    beginTransfer();
    if (const kv3::LinkOutcome started = connection_.writeRecordVerified(record, verify_); !started)
        end(Outcome::Kind::BadInput, started.message);
}

void BoardSession::runChanges(const QList<QPair<QString, QString>>& changes) {
    if (!recordValid_) {
        runRead(); // ends with the same message
        return;
    }
    // The changes the window's controls make, with the same rules.
    kv3::ConfigModel model;
    model.show(record_);
    for (const auto& [key, value] : changes) {
        if (const auto error = kv3::ConfigFile::set(model, key, value)) {
            end(Outcome::Kind::BadInput, *error);
            return;
        }
    }
    runWrite(model.record());
}

void BoardSession::runFirmware(const QString& path, bool keepConfig) {
    keepConfig_ = keepConfig;
    // The record as the board holds it, bytes that no entry stands for included.
    const kv3::TDeviceConfig record = link_.ConfigRecord();
    const kv3::ConfigBackups::Saved saved = kv3::ConfigBackups().save(record, version_);
    if (!saved.ok()) {
        end(Outcome::Kind::Output, saved.error);
        return;
    }
    if (saved.path.isEmpty()) {
        if (keepConfig_)
            emit step(text(texts::kStepNoBackup));
    } else {
        backup_ = record;
        backupPath_ = saved.path;
        if (keepConfig_)
            emit step(text(texts::kStepBackedUp).arg(saved.path));
    }
    upload(true, path);
}

void BoardSession::readBack() {
    phase_ = Phase::ReadingBack;
    if (const kv3::LinkOutcome started = link_.startConfigRead(); !started)
        end(Outcome::Kind::PortLost, started.message);
}

// The record after new firmware: when it is not the copy, the copy is written back and checked.
void BoardSession::afterReadBack() {
    const kv3::TDeviceConfig& got = link_.ConfigRecord();
    const QStringList differ = keysOf(kv3::differingFields(*backup_, got));
    if (differ.isEmpty()) {
        emit step(text(texts::kStepKept));
        end(Outcome::Kind::Ok);
        return;
    }
    emit step(kv3::recordValid(got)
                  ? text(texts::kStepChanged).arg(differ.join(QStringLiteral(", ")))
                  : text(texts::kStepWiped));
    phase_ = Phase::Restoring;
    if (const kv3::LinkOutcome started = connection_.writeRecordVerified(*backup_); !started)
        end(Outcome::Kind::NotKept, started.message);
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
    if (!started)
        end(Outcome::Kind::BadInput, started.message);
}

void BoardSession::release() {
    end(Outcome::Kind::Ok);
}

void BoardSession::interrupt(int signal, const QString& message) {
    if (ended_)
        return;
    ended_ = true;
    phase_ = Phase::Done;
    outcome_ = {Outcome::Kind::Interrupted, message, signal};
    // Not from inside a step of the link (the signal is told by the event loop): the board is
    // let go now, before another byte of the transfer goes out.
    connection_.release();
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
