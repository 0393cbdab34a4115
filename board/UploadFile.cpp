/*
 * Keeps one chosen file open from its choice until its upload and checks its size at both moments.
 * open() replaces the held file only once the new one has passed, and readWhole() checks again
 * because the file may have changed since. Copies share one QFile, and so its read position.
 */
#include "UploadFile.h"

#include "BoardTexts.h"
#include "RegularFile.h"
#include "protocol.h"

#include <QFile>

namespace kv3 {

namespace {

using texts::text;

QString tooLarge(UploadFile::Kind kind) {
    return kind == UploadFile::Kind::Pictures
               ? text(texts::kPicturesTooLarge)
               : text(texts::kFirmwareTooLarge).arg(kMaxFirmwareFileSize);
}

std::int64_t limit(UploadFile::Kind kind) {
    return kind == UploadFile::Kind::Pictures ? kMaxPictureFileSize : kMaxFirmwareFileSize;
}

} // namespace

UploadFile::UploadFile(Kind kind) : kind_(kind) {}

UploadFile::~UploadFile() = default;
UploadFile::UploadFile(const UploadFile&) = default;
UploadFile& UploadFile::operator=(const UploadFile&) = default;

RequestOutcome UploadFile::open(const QString& path, const QString& failText, Opening* found) {
    Opening opening;
    auto file = std::make_shared<QFile>(path);
    if (!openRegularFile(*file, {}, &opening.reason))
        opening.refused = Opening::Refused::Unopenable;
    else if (opening.size = file->size(); opening.size > limit(kind_))
        opening.refused = Opening::Refused::TooLarge;
    // Filled in before the refusals return, so the caller gets the reason or the size of a file
    // that was turned down.
    if (found)
        *found = opening;
    if (opening.refused == Opening::Refused::Unopenable)
        return RequestOutcome::refused(failText);
    if (opening.refused == Opening::Refused::TooLarge)
        return RequestOutcome::refused(tooLarge(kind_));
    file_ = std::move(file);
    path_ = path;
    return {};
}

void UploadFile::close() {
    // Gives up this object's share only: the file stays open while a copy still holds it.
    file_.reset();
    path_.clear();
}

std::optional<OpenFile> UploadFile::info() const {
    if (!file_)
        return std::nullopt;
    return OpenFile{path_, file_->size()};
}

std::optional<QByteArray> UploadFile::readWhole(QString& refusal) {
    const QString unreadable =
        text(kind_ == Kind::Firmware ? texts::kFirmwareOpenFailed : texts::kPicturesOpenFailed);
    // Measured once: the read must give exactly this many bytes and then nothing more, so a file
    // that shrinks or grows in between is refused. The seek to 0 is needed because an earlier read
    // leaves the position at the end.
    const std::int64_t size = file_ ? file_->size() : 0;
    std::optional<QByteArray> bytes;
    if (!file_)
        refusal = unreadable;
    else if (size > limit(kind_))
        refusal = tooLarge(kind_);
    else if (!file_->seek(0))
        refusal = unreadable;
    else if (bytes = file_->read(size); bytes->size() != size || file_->read(1).size() != 0)
        refusal = unreadable;
    // The text doubles as the success flag, so `refusal` must be empty on entry: anything left in
    // it would close a file that read well.
    if (refusal.isEmpty())
        return bytes;
    close();
    return std::nullopt;
}

} // namespace kv3
