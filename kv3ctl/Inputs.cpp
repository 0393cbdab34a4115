#include "Inputs.h"

#include "ConfigFile.h"
#include "RegularFile.h"
#include "Texts.h"

#include <QFile>
#include <QFileInfo>

namespace kv3ctl {

namespace {

constexpr qint64 kPictureFileSize = 23234; // 66 images of 352 bytes and two option bytes

using texts::text;

// Why a file the user named cannot be read: it is missing, no regular file (a FIFO or a device
// would block or never end), or the system's reason.
QString unopenable(const QString& path, const QString& reason) {
    const QFileInfo info(path);
    if (!info.exists())
        return text(texts::kNoSuchFile).arg(path);
    if (!info.isFile())
        return text(texts::kNotRegularFile).arg(path);
    return text(texts::kCannotRead).arg(path, reason);
}

std::optional<QString> openInput(QFile& file) {
    QString reason;
    if (kv3::openRegularFile(file, {}, &reason))
        return std::nullopt;
    return unopenable(file.fileName(), reason);
}

std::optional<QString> wrongExtension(const QString& path, const QString& suffix) {
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text(texts::kWrongExtension).arg(path, QStringLiteral(".") + suffix);
}

} // namespace

std::optional<QString> checkPictureFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (auto error = openInput(file))
        return error;
    if (auto error = wrongExtension(path, QStringLiteral("pct")))
        return error;
    const qint64 size = file.size();
    if (size == 0)
        return text(texts::kEmptyFile).arg(path);
    if (size != kPictureFileSize)
        return text(texts::kPicturesWrongSize).arg(path).arg(size).arg(kPictureFileSize);
    bytes = file.read(size);
    if (bytes.size() != size)
        return text(texts::kCannotRead).arg(path, file.errorString());
    return std::nullopt;
}

std::optional<QString> checkFirmwareFile(const QString& path, kv3::UploadFile& file) {
    using Refused = kv3::UploadFile::Opening::Refused;
    kv3::UploadFile::Opening found;
    file.open(path, {}, &found);
    std::optional<QString> error;
    if (found.refused == Refused::Unopenable)
        error = unopenable(path, found.reason);
    else if (auto wrong = wrongExtension(path, QStringLiteral("kv3")))
        error = wrong;
    else if (found.size == 0)
        error = text(texts::kEmptyFile).arg(path);
    else if (found.refused == Refused::TooLarge)
        error =
            text(texts::kFirmwareTooLarge).arg(path).arg(found.size).arg(kv3::kMaxFirmwareFileSize);
    if (error)
        file.close();
    return error;
}

std::optional<QString> loadConfigFile(const QString& path, kv3::CopyRestore::Result& loaded) {
    // kv3ctl's own words for a file that is missing or no regular file, as for the uploads;
    // the rest (its size, its contents) is the configuration file's one reading.
    {
        QFile file(path);
        if (auto error = openInput(file))
            return error;
    }
    loaded = kv3::CopyRestore::load(path);
    if (loaded.end == kv3::CopyRestore::End::Unreadable)
        return loaded.message;
    return std::nullopt;
}

std::optional<QString> parseChanges(const QStringList& changes,
                                    QList<QPair<QString, QString>>& parsed) {
    parsed.clear();
    for (const QString& change : changes) {
        const qsizetype at = change.indexOf(QLatin1Char('='));
        if (at <= 0)
            return text(texts::kSetSyntax).arg(change);
        parsed.append({change.left(at), change.mid(at + 1)});
    }
    // Tried on a record of each kind of output mode: the format's entries follow it.
    kv3::ConfigRecord nos = kv3::kFactoryDefaults;
    nos[kv3::offset::i2sOutput] = std::uint8_t(kv3::kOutputModeNos);
    std::optional<QString> firstError;
    for (const kv3::ConfigRecord& record : {kv3::kFactoryDefaults, nos}) {
        kv3::ConfigModel model;
        model.show(record);
        const std::optional<QString> error = kv3::ConfigFile::setAll(model, parsed);
        if (!error)
            return std::nullopt;
        if (!firstError)
            firstError = error;
    }
    return firstError;
}

std::optional<QString> checkOutputFile(const QString& path) {
    const QFileInfo info(path);
    if (kv3::isSpecialFile(path) || info.isDir())
        return text(texts::kNotRegularFile).arg(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return text(texts::kNoOutputFolder).arg(path, info.absolutePath());
    return std::nullopt;
}

} // namespace kv3ctl
