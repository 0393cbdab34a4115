#include "ConfigBackups.h"

#include "BoardLink.h"
#include "BoardTexts.h"
#include "ConfigFields.h"
#include "ConfigFile.h"
#include "SafeSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <tuple>

namespace kv3 {

namespace {

using texts::text;

constexpr const char* kTimeFormat = "yyyy-MM-ddTHH-mm-ss";
constexpr QFile::Permissions kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

// "2026-12-17T14-05-33_V1.1.json", and "…_V1.1-2.json" for a second copy in the same second
// (several boards flashed at once).
const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d)_([A-Za-z0-9._]+?)(?:-(\\d+))?"
                       "\\.%1$")
            .arg(QLatin1String(ConfigFile::kExtension)));
    return pattern;
}

struct Named {
    ConfigBackups::Entry entry;
    int copy = 1;
};

std::optional<Named> parseName(const QFileInfo& file) {
    const QRegularExpressionMatch m = namePattern().match(file.fileName());
    if (!m.hasMatch())
        return std::nullopt;
    const QDateTime taken = QDateTime::fromString(m.captured(1), QString::fromLatin1(kTimeFormat));
    if (!taken.isValid())
        return std::nullopt;
    return Named{{taken, m.captured(2), file.filePath()},
                 m.captured(3).isEmpty() ? 1 : m.captured(3).toInt()};
}

} // namespace

ConfigBackups::ConfigBackups()
    : ConfigBackups(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/kv3-tools/backups")) {}

ConfigBackups::ConfigBackups(QString folder) : folder_(std::move(folder)) {}

QString ConfigBackups::versionTag(std::uint8_t version) {
    const QString known = versionText(version);
    return known.isEmpty()
               ? QStringLiteral("0x") +
                     QStringLiteral("%1").arg(version, 2, 16, QLatin1Char('0')).toUpper()
               : known;
}

std::vector<ConfigBackups::Entry> ConfigBackups::list() const {
    std::vector<Named> named;
    const QFileInfoList files =
        QDir(folder_).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& file : files)
        if (file.isFile() && !file.isSymLink())
            if (auto n = parseName(file))
                named.push_back(std::move(*n));
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return std::tie(a.entry.taken, a.copy, a.entry.path) >
               std::tie(b.entry.taken, b.copy, b.entry.path);
    });
    std::vector<Entry> out;
    out.reserve(named.size());
    for (Named& n : named)
        out.push_back(std::move(n.entry));
    return out;
}

// The folder holds the user's configurations: made for the user alone, and one found open to
// others is closed to them.
std::optional<QString> ConfigBackups::makeFolder() const {
    const QFileInfo info(folder_);
    if (info.exists() && (!info.isDir() || info.isSymLink()))
        return text(texts::kBackupNoFolder).arg(folder_);
    if (!info.exists()) {
        const QString parent = info.absolutePath();
        if (!QDir().mkpath(parent) || !QDir().mkdir(folder_, kUserOnly))
            return text(texts::kBackupNoFolder).arg(folder_);
    } else if ((info.permissions() & ~kUserOnly).toInt() != 0 &&
               !QFile::setPermissions(folder_, kUserOnly)) {
        return text(texts::kBackupNoFolder).arg(folder_);
    }
    return std::nullopt;
}

ConfigBackups::Saved ConfigBackups::save(const TDeviceConfig& record, std::uint8_t version,
                                         const QDateTime& taken) const {
    if (!recordValid(record))
        return {};
    if (const auto error = makeFolder())
        return {{}, *error};
    const QString stem =
        taken.toString(QString::fromLatin1(kTimeFormat)) + QLatin1Char('_') + versionTag(version);
    const QString extension = QLatin1Char('.') + QLatin1String(ConfigFile::kExtension);
    const QDir dir(folder_);
    QString path = dir.filePath(stem + extension);
    for (int copy = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++copy)
        path = dir.filePath(stem + QStringLiteral("-%1").arg(copy) + extension);
    QString reason;
    if (saveFileSafely(path, ConfigFile::toBytes(record), &reason) != SaveStatus::Ok)
        return {{}, text(texts::kBackupFailed).arg(path, reason)};
    prune();
    return {path, {}};
}

void ConfigBackups::prune(int keep) const {
    const std::vector<Entry> all = list();
    for (std::size_t i = std::size_t(std::max(keep, 0)); i < all.size(); ++i)
        QFile::remove(all[i].path);
}

} // namespace kv3
