#include "RecordWrite.h"

#include "BoardTexts.h"

#include <QJsonValue>

namespace kv3 {

RecordWrite::RecordWrite(BoardConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    connect(&connection_, &BoardConnection::recordWriteChecked, this, &RecordWrite::checked);
    connect(&connection_, &BoardConnection::failed, this,
            [this](TransferFailure failure, const QString& message) {
                result_.failure = failure;
                end(End::Failed, message);
            });
}

RecordWrite::~RecordWrite() = default;

bool RecordWrite::start(const ConfigRecord& record, bool dryRun, bool verify, bool skipWhenEqual) {
    if (running_)
        return false;
    result_ = Result{};
    running_ = true;
    if (!recordValid(record)) {
        // Refused as the connection refuses it, also in a dry run.
        end(End::Refused, texts::text(texts::kInvalidRecordRefused).arg(record[offset::display]));
        return false;
    }
    // What the board holds, as it was read: a board without a valid record has no "before",
    // and every field of the record is new to it.
    const std::optional<ConfigRecord>& held = connection_.boardRecord();
    result_.changes = ConfigFile::changes(held.value_or(connection_.lastRecord()), record);
    if (!held)
        for (ConfigFile::Change& c : result_.changes)
            c.before = QJsonValue();
    emit changesKnown(result_.changes);
    if (dryRun) {
        end(End::DryRun);
        return false;
    }
    if (skipWhenEqual && held == record) {
        end(End::Unchanged);
        return false;
    }
    result_.written = true;
    if (const RequestOutcome started = connection_.writeRecordVerified(record, verify); !started) {
        result_.written = false;
        end(End::Refused, started.message);
        return false;
    }
    return true;
}

void RecordWrite::checked(const BoardConnection::RecordCheck& check) {
    if (!running_)
        return;
    result_.check = check;
    end(check.ok() ? End::Done : End::NotVerified);
}

void RecordWrite::end(End how, const QString& message) {
    if (!running_)
        return;
    running_ = false;
    result_.end = how;
    result_.message = message;
    emit ended(result_);
}

} // namespace kv3
