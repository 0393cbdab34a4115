#include "PictureSend.h"

#include "BoardTexts.h"
#include "ConfigFields.h"

#include <iterator>

namespace kv3 {

PictureSend::PictureSend(QObject* parent) : QObject(parent) {
    using kv3::BoardConnection;
    BoardConnection* link = &connection_;
    // The board is let go from these handlers, so they run once the link's step has returned.
    connect(link, &BoardConnection::versionRead, this, [this] { answered_ = running_; });
    connect(
        link, &BoardConnection::recordRead, this,
        [this](const kv3::ConfigRecord& record) { recordRead(record); }, Qt::QueuedConnection);
    connect(
        link, &BoardConnection::finished, this,
        [this](kv3::TransferKind transfer) {
            if (transfer == kv3::TransferKind::Pictures)
                end(End::Done, kv3::texts::text(kv3::texts::kPicturesUpdated));
        },
        Qt::QueuedConnection);
    connect(
        link, &BoardConnection::failed, this,
        [this](kv3::TransferFailure, const QString& message) { end(End::Failed, message); },
        Qt::QueuedConnection);
    connect(
        link, &BoardConnection::noBoard, this,
        [this] { end(End::NoBoard, kv3::texts::text(kv3::texts::kNoBoard)); },
        Qt::QueuedConnection);
    // The pictures' progress only, not the record read's before them.
    connect(link, &BoardConnection::progressed, this, [this](int percent) {
        if (running_ && connection_.activity() == kv3::Activity::UploadingPictures)
            emit progressed(percent);
    });
    connect(&connection_, &kv3::BoardConnection::estimateChanged, this,
            [this] { emit estimateChanged(connection_.estimate().text()); });
}

PictureSend::~PictureSend() {
    if (running_)
        connection_.release();
}

std::optional<QString> PictureSend::start(const kv3::PortSettings& port,
                                          const QByteArray& pictures) {
    if (running_)
        return std::nullopt;
    try {
        connection_.port().setSettings(port);
    } catch (const kv3::PortError& e) {
        return QString::fromUtf8(e.what());
    }
    pictures_ = pictures;
    answered_ = false;
    connection_.beginConnect();
    if (auto error = connection_.openAndIdentify()) {
        connection_.release();
        return error;
    }
    running_ = true;
    return std::nullopt;
}

void PictureSend::cancel() {
    end(End::Cancelled, QString());
}

// A board without a valid record comes with the factory defaults, which name the matrix: it is
// sent the pictures, as the configurator would send them after its defaults.
void PictureSend::recordRead(const kv3::ConfigRecord& record) {
    if (!running_)
        return;
    if (const auto refusal = kv3::picturesRefused(record)) {
        end(End::NoMatrix, *refusal);
        return;
    }
    if (const kv3::RequestOutcome outcome = connection_.uploadPictures(pictures_); !outcome)
        end(End::Failed, outcome.message);
}

void PictureSend::end(End how, const QString& message) {
    if (!running_)
        return;
    running_ = false;
    connection_.release();
    pictures_.clear();
    emit ended(how, message);
}

} // namespace kv3
