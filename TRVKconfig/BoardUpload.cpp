#include "BoardUpload.h"

#include "BoardTexts.h"
#include "ConfigFields.h"
#include "Texts.h"

#include <iterator>

namespace trvk {

namespace {

// The display's name in the board's list, or its byte where the list has no name for it.
QString displayName(std::uint8_t display) {
    if (display < std::size(kv3::values::kDisplayTypes))
        return kv3::texts::text(kv3::values::kDisplayTypes[display]);
    return QString::number(display);
}

} // namespace

BoardUpload::BoardUpload(QObject* parent) : QObject(parent) {
    using kv3::BoardLink;
    BoardLink* link = &connection_.link();
    // The board is let go from these handlers, so they run once the link's step has returned.
    connect(link, &BoardLink::versionRead, this, [this] { answered_ = running_; });
    connect(
        link, &BoardLink::recordRead, this,
        [this](const kv3::TDeviceConfig& record) { recordRead(record); }, Qt::QueuedConnection);
    connect(
        link, &BoardLink::finished, this,
        [this](kv3::LinkTransfer transfer) {
            if (transfer == kv3::LinkTransfer::Pictures)
                end(End::Done, kv3::texts::text(kv3::texts::kPicturesUpdated));
        },
        Qt::QueuedConnection);
    connect(
        link, &BoardLink::failed, this,
        [this](kv3::LinkFailure, const QString& message) { end(End::Failed, message); },
        Qt::QueuedConnection);
    connect(
        link, &BoardLink::noBoard, this,
        [this] { end(End::NoBoard, kv3::texts::text(kv3::texts::kNoBoard)); },
        Qt::QueuedConnection);
    // The pictures' progress only, not the record read's before them.
    connect(link, &BoardLink::progress, this, [this](int percent) {
        if (running_ && connection_.link().LinkState() == kv3::lkWritePictures)
            emit progressed(percent);
    });
    connect(&connection_, &kv3::BoardConnection::estimateChanged, this,
            [this] { emit estimateChanged(connection_.estimate().text()); });
}

BoardUpload::~BoardUpload() {
    if (running_)
        connection_.release();
}

std::optional<QString> BoardUpload::start(const kv3::PortSettings& port,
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

void BoardUpload::cancel() {
    end(End::Cancelled, QString());
}

// A board without a valid record comes with the factory defaults, which name the matrix: it is
// sent the pictures, as the configurator would send them after its defaults.
void BoardUpload::recordRead(const kv3::TDeviceConfig& record) {
    if (!running_)
        return;
    if (!kv3::takesPictures(record)) {
        end(End::NoMatrix,
            texts::text(texts::NoMatrix).arg(displayName(record[kv3::offset::DISPLAY_TYPE])));
        return;
    }
    if (const kv3::LinkOutcome outcome = connection_.link().startPictureUpload(pictures_); !outcome)
        end(End::Failed, outcome.message);
}

void BoardUpload::end(End how, const QString& message) {
    if (!running_)
        return;
    running_ = false;
    connection_.release();
    pictures_.clear();
    emit ended(how, message);
}

} // namespace trvk
