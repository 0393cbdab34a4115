/*
 * Gathers what the board answers to one identify command into result_ and hands it out with
 * ended(). start() sends the command, the signal handlers fill in the fields, and end() closes the
 * operation, ignoring further endings once running_ is down.
 */
#include "RecordRead.h"

namespace kv3 {

RecordRead::RecordRead(BoardConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    BoardConnection* c = &connection_;
    connect(c, &BoardConnection::versionRead, this, [this](std::uint8_t version) {
        if (!running_)
            return;
        result_.version = version;
        // Without a record to read, the version is the last answer awaited; otherwise the
        // operation stays open until recordRead or a failure.
        if (!readRecord_)
            end(End::Done);
    });
    connect(c, &BoardConnection::recordRead, this, [this](const ConfigRecord& shown, bool valid) {
        if (!running_)
            return;
        result_.recordRead = true;
        result_.shown = shown;
        // `shown` may be the factory defaults, so the board's own bytes are fetched separately.
        result_.bytes = connection_.lastRecord();
        result_.valid = valid;
        end(End::Done);
    });
    connect(c, &BoardConnection::noBoard, this, [this] { end(End::NoBoard); });
    connect(c, &BoardConnection::failed, this,
            [this](TransferFailure failure, const QString& message) {
                result_.failure = failure;
                end(End::Failed, message);
            });
}

RecordRead::~RecordRead() = default;

bool RecordRead::start(bool readRecord) {
    if (running_)
        return false;
    result_ = Result{};
    readRecord_ = readRecord;
    connection_.setReadRecordOnIdentify(readRecord);
    connection_.beginConnect();
    // Set before the open, since the failure branches below report through end(), which needs it.
    running_ = true;
    if (const auto error = connection_.openAndIdentify()) {
        // Held by another program: its name where it can be found, and nothing was sent.
        if (connection_.port().heldElsewhere())
            end(End::Busy, connection_.port().openFailure());
        else
            end(End::PortFailed, *error);
        return false;
    }
    return true;
}

void RecordRead::end(End how, const QString& message) {
    if (!running_)
        return;
    running_ = false;
    result_.end = how;
    result_.message = message;
    emit ended(result_);
}

} // namespace kv3
