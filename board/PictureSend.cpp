/*
 * Runs one picture upload at a time, driven by the connection's signals. start() leaves the upload
 * waiting for the record read, while send() and sendOpenFile() go into upload() at once with the
 * record the connection already holds. Whatever ends a running upload passes through end(), which
 * does nothing unless running_ is set, so of several endings that arrive the first one counts.
 */
#include "PictureSend.h"

#include "BoardTexts.h"
#include "ConfigFields.h"

#include <utility>

namespace kv3 {

PictureSend::PictureSend(BoardConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    BoardConnection* c = &connection_;
    // The board is let go from these handlers, so they run once the link's step has returned.
    connect(c, &BoardConnection::versionRead, this, [this] { answered_ = running_; });
    connect(
        c, &BoardConnection::recordRead, this,
        [this](const ConfigRecord& record) { recordRead(record); }, Qt::QueuedConnection);
    connect(
        c, &BoardConnection::finished, this,
        [this](TransferKind transfer) {
            // The signal carries the kind of transfer, and only a finished picture upload may end
            // this one.
            if (transfer == TransferKind::Pictures)
                end(End::Done, texts::text(texts::kPicturesUpdated));
        },
        Qt::QueuedConnection);
    connect(
        c, &BoardConnection::failed, this,
        [this](TransferFailure failure, const QString& message) {
            // Tested before failure_ is set: a break while nothing runs here leaves the last
            // upload's reason as it was.
            if (!running_)
                return;
            failure_ = failure;
            end(End::Failed, message);
        },
        Qt::QueuedConnection);
    connect(
        c, &BoardConnection::noBoard, this,
        [this] { end(End::NoBoard, texts::text(texts::kNoBoard)); }, Qt::QueuedConnection);
    // The pictures' progress only, not the record read's before them.
    connect(c, &BoardConnection::progressed, this, [this](int percent) {
        if (running_ && connection_.activity() == Activity::UploadingPictures)
            emit progressed(percent);
    });
    connect(c, &BoardConnection::estimateChanged, this,
            [this] { emit estimateChanged(connection_.estimate().text()); });
}

PictureSend::~PictureSend() {
    // Destruction in the middle of an upload still lets go a board taken by start(), but emits no
    // ended().
    if (running_ && releases_)
        connection_.release();
}

std::optional<QString> PictureSend::start(const PortSettings& port, const QByteArray& pictures) {
    if (running_)
        return std::nullopt;
    // The PortOpen can be a temporary: only its result is needed, as the board's answers reach
    // this object through its own connections.
    return start(PortOpen(connection_).open(port), pictures);
}

std::optional<QString> PictureSend::start(const PortOpen::Result& opened,
                                          const QByteArray& pictures) {
    if (running_)
        return std::nullopt;
    if (!opened.opened()) {
        connection_.release();
        return opened.message;
    }
    pictures_ = pictures;
    fromFile_ = false;
    answered_ = false;
    releases_ = true;
    // Nothing goes up yet: the record's arrival takes this flag down and begins the upload, in
    // recordRead().
    awaitsRecord_ = true;
    running_ = true;
    return std::nullopt;
}

bool PictureSend::send(const QByteArray& pictures) {
    if (running_)
        return false;
    fromFile_ = false;
    pictures_ = pictures;
    answered_ = true;
    releases_ = false;
    awaitsRecord_ = false;
    // Set before upload(), because a refusal in there is told by end(), which is silent while
    // running_ is false.
    running_ = true;
    // A board without a valid record is shown the factory defaults, which name the matrix.
    upload(connection_.boardRecord().value_or(kFactoryDefaults));
    // A refusal inside upload() has already cleared running_ through end(), so this returns false
    // for it.
    return running_;
}

bool PictureSend::sendOpenFile() {
    if (running_)
        return false;
    fromFile_ = true;
    pictures_.clear();
    answered_ = true;
    releases_ = false;
    awaitsRecord_ = false;
    running_ = true;
    upload(connection_.boardRecord().value_or(kFactoryDefaults));
    return running_;
}

void PictureSend::cancel() {
    end(End::Cancelled, QString());
}

// A board without a valid record comes with the factory defaults, which name the matrix: it is
// sent the pictures, as the configurator would send them after its defaults.
void PictureSend::recordRead(const ConfigRecord& record) {
    // The exchange lets one record through for each start(); a record read again later, or during
    // send(), begins no second upload.
    if (running_ && std::exchange(awaitsRecord_, false))
        upload(record);
}

void PictureSend::upload(const ConfigRecord& record) {
    if (const auto refusal = picturesRefused(record)) {
        end(End::NoMatrix, *refusal);
        return;
    }
    if (const RequestOutcome outcome =
            fromFile_ ? connection_.uploadPictures() : connection_.uploadPictures(pictures_);
        !outcome)
        end(End::Refused, outcome.message);
}

void PictureSend::end(End how, const QString& message) {
    if (!running_)
        return;
    // Cleared before the release and the signal, so that an ending raised by either finds nothing
    // running, and a slot of ended() may start the next upload.
    running_ = false;
    if (releases_)
        connection_.release();
    pictures_.clear();
    emit ended(how, message);
}

} // namespace kv3
