#include "ConfigBackups.h"

#include "BoardLink.h"
#include "BoardTexts.h"
#include "ConfigFields.h"
#include "ConfigFile.h"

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

constexpr const char* kTimeFormat = "yyyy-MM-ddTHH-mm-ss.zzz";
constexpr const char* kOldTimeFormat = "yyyy-MM-ddTHH-mm-ss";
constexpr QFile::Permissions kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

// "2026-12-17T14-05-33.120_ttyUSB0_V1.1.json", and "…_V1.1-2.json" for a second copy of the same
// millisecond and port; older copies are named "2026-12-17T14-05-33_V1.1.json".
const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d)(?:\\.(\\d{3})_([A-Za-z0-9.-]+))?"
                       "_([A-Za-z0-9._]+?)(?:-(\\d+))?\\.%1$")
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
    const bool millis = !m.captured(2).isEmpty();
    const QDateTime taken =
        millis ? QDateTime::fromString(m.captured(1) + QLatin1Char('.') + m.captured(2),
                                       QString::fromLatin1(kTimeFormat))
               : QDateTime::fromString(m.captured(1), QString::fromLatin1(kOldTimeFormat));
    if (!taken.isValid())
        return std::nullopt;
    return Named{{taken, m.captured(4), file.filePath(), m.captured(3), file.lastModified()},
                 m.captured(5).isEmpty() ? 1 : m.captured(5).toInt()};
}

// Writes a new file at `path`, failing when one is there: a copy never replaces another.
bool createNew(const QString& path, const QByteArray& bytes, bool& taken, QString& reason) {
    QFile file(path);
    taken = false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        taken = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        reason = file.errorString();
        return false;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        reason = file.errorString();
        file.close();
        QFile::remove(path);
        return false;
    }
    file.close();
    if (file.error() != QFile::NoError) {
        reason = file.errorString();
        QFile::remove(path);
        return false;
    }
    return true;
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
    // By the order they were made: a clock that ran ahead for a while puts later times into
    // some names, not later files.
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return std::tie(a.entry.made, a.entry.taken, a.copy, a.entry.path) >
               std::tie(b.entry.made, b.entry.taken, b.copy, b.entry.path);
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
    const auto plainFolder = [this] {
        const QFileInfo info(folder_);
        return info.isDir() && !info.isSymLink();
    };
    const QString error = text(texts::kBackupNoFolder).arg(folder_);
    if (!QFileInfo(folder_).isSymLink() && !QFileInfo::exists(folder_)) {
        // Another kv3ctl or window may make it at the same moment: a folder there afterwards
        // is as good, once it passes the checks below.
        if (!QDir().mkpath(QFileInfo(folder_).absolutePath()))
            return error;
        if (QDir().mkdir(folder_, kUserOnly))
            return std::nullopt;
    }
    if (!plainFolder())
        return error;
    if ((QFileInfo(folder_).permissions() & ~kUserOnly).toInt() != 0 &&
        !QFile::setPermissions(folder_, kUserOnly))
        return error;
    return std::nullopt;
}

QString ConfigBackups::portTag(const QString& port) {
    QString name = port.startsWith(QLatin1String("/dev/")) ? port.mid(5) : QFileInfo(port).fileName();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-')
            c = u'-';
    return name.isEmpty() ? QStringLiteral("port") : name;
}

ConfigBackups::Saved ConfigBackups::save(const ConfigRecord& record, std::uint8_t version,
                                         const QString& port, const QDateTime& taken) const {
    if (!recordValid(record))
        return {};
    if (const auto error = makeFolder())
        return {{}, *error};
    const QString stem = taken.toString(QString::fromLatin1(kTimeFormat)) + QLatin1Char('_') +
                         portTag(port) + QLatin1Char('_') + versionTag(version);
    const QString extension = QLatin1Char('.') + QLatin1String(ConfigFile::kExtension);
    const QDir dir(folder_);
    const QByteArray bytes = ConfigFile::toBytes(record);
    QString path = dir.filePath(stem + extension);
    QString reason;
    for (int copy = 2;; ++copy) {
        bool nameTaken = false;
        if (createNew(path, bytes, nameTaken, reason))
            break;
        if (!nameTaken || copy > 1000)
            return {{}, text(texts::kBackupFailed).arg(path, reason)};
        path = dir.filePath(stem + QStringLiteral("-%1").arg(copy) + extension);
    }
    prune(kKept, path);
    return {path, {}};
}

void ConfigBackups::prune(int keep, const QString& spared) const {
    const std::vector<Entry> all = list();
    int kept = spared.isEmpty() ? 0 : 1;
    for (const Entry& e : all) {
        if (e.path == spared)
            continue;
        if (kept < keep)
            ++kept;
        else
            QFile::remove(e.path);
    }
}

} // namespace kv3
