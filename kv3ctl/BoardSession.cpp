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
      read_(connection_), write_(connection_), restore_(connection_), pictures_(connection_),
      firmware_(connection_) {
    using kv3::FirmwareUpdate;
    connect(&read_, &kv3::RecordRead::ended, this, &BoardSession::boardRead);
    const auto takeChanges = [this](const QList<kv3::ConfigFile::Change>& changes) {
        changes_ = changes;
        emit changesKnown();
    };
    connect(&write_, &kv3::RecordWrite::changesKnown, this, takeChanges);
    connect(&write_, &kv3::RecordWrite::ended, this, &BoardSession::recordWritten);
    connect(&restore_, &kv3::CopyRestore::changesKnown, this, takeChanges);
    connect(&restore_, &kv3::CopyRestore::ended, this,
            [this](const kv3::CopyRestore::Result& r) { recordWritten(r.write); });
    connect(&pictures_, &kv3::PictureSend::ended, this, &BoardSession::picturesSent);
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
    // The copy written back after new firmware: the connection reads it back.
    connect(&firmware_, &FirmwareUpdate::copyWritten, this,
            [this] { emit step(text(texts::kStepVerifying)); });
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
    read_.start(readRecord);
}

void BoardSession::boardRead(const kv3::RecordRead::Result& r) {
    using End = kv3::RecordRead::End;
    switch (r.end) {
    case End::Done:
        break;
    case End::PortFailed:
        end(Outcome::Kind::PortFailed, r.message);
        return;
    case End::Busy:
        end(Outcome::Kind::Busy, r.message);
        return;
    case End::NoBoard:
        end(Outcome::Kind::NoBoard, text(texts::kNoBoard));
        return;
    case End::Failed:
        failed(r.failure, r.message);
        return;
    }
    version_ = r.version;
    if (r.recordRead) {
        record_ = r.shown;
        recordValid_ = r.valid;
        boardRecord_ = r.bytes;
    }
    // The job starts once the link's step has returned.
    QTimer::singleShot(0, this, [this] {
        if (!ended_)
            emit ready();
    });
}

void BoardSession::failed(kv3::TransferFailure failure, const QString& message) {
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

void BoardSession::runWrite(const kv3::ConfigRecord& record) {
    write_.start(record, dryRun_, verify_);
}

void BoardSession::runRestore(const kv3::CopyRestore::Result& loaded) {
    restore_.write(loaded, dryRun_, verify_);
}

void BoardSession::recordWritten(const kv3::RecordWrite::Result& r) {
    using End = kv3::RecordWrite::End;
    written_ = r.written;
    switch (r.end) {
    case End::Done:
    case End::Unchanged:
    case End::DryRun:
        end(Outcome::Kind::Ok);
        return;
    case End::Refused:
        end(Outcome::Kind::BadInput, r.message);
        return;
    case End::Failed:
        failed(r.failure, r.message);
        return;
    case End::NotVerified:
        break;
    }
    QStringList fields;
    if (r.check.verified) {
        for (const kv3::ConfigFile::Change& c :
             kv3::ConfigFile::changes(r.check.written, r.check.readBack))
            fields << text(texts::kVerifyField)
                          .arg(c.key, kv3::ConfigFile::valueText(c.key, c.before),
                               kv3::ConfigFile::valueText(c.key, c.after));
    } else {
        fields = kv3::fieldKeys(r.check.differing);
    }
    end(Outcome::Kind::Verify, text(texts::kVerifyFailed).arg(fields.join(QStringLiteral(", "))));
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

void BoardSession::runFirmware(const kv3::UploadFile& file, bool keepConfig) {
    firmwareJob_ = true;
    if (!firmware_.start(file, portName_, keepConfig) && !ended_) {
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
        // An upload cut short by a silent line or a lost port: the board may hold part of it.
        failed(r.failure, withCopy(r.uploadCut ? r.message + QStringLiteral(": ") +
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

void BoardSession::runPictures(const QByteArray& pictures) {
    pictures_.send(pictures);
}

void BoardSession::picturesSent(kv3::PictureSend::End how, const QString& message) {
    using End = kv3::PictureSend::End;
    switch (how) {
    case End::Done:
        end(Outcome::Kind::Ok);
        return;
    case End::NoMatrix:
        end(Outcome::Kind::NoMatrix, message);
        return;
    case End::Failed:
        failed(pictures_.failure(), message);
        return;
    case End::NoBoard:
    case End::Refused:
    case End::Cancelled:
        end(Outcome::Kind::BadInput, message);
        return;
    }
}

void BoardSession::release() {
    end(Outcome::Kind::Ok);
}

void BoardSession::interrupt(int signal, const QString& message) {
    if (ended_)
        return;
    // An upload of new firmware stopped half way leaves the board with part of it; after it the
    // copy of the record is named wherever the firmware job stopped.
    const bool firmwareCut = firmwareJob_ && connection_.uploading();
    ended_ = true;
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
    outcome_ = {kind, message};
    QTimer::singleShot(0, this, [this] {
        connection_.release();
        emit ended();
    });
}

} // namespace kv3ctl
