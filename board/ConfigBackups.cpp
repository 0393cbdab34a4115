#include "ConfigBackups.h"

#include "BoardEvents.h"
#include "BoardTexts.h"
#include "ConfigFields.h"
#include "ConfigFile.h"
#include "SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <tuple>

namespace kv3 {

namespace {

using texts::text;

constexpr const char* kTimeFormat = "yyyy-MM-ddTHH-mm-ss.zzz";
constexpr const char* kOldTimeFormat = "yyyy-MM-ddTHH-mm-ss";
constexpr QFile::Permissions kUserOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
// Beside the copies: the marks of held copies and the locks of the runs that use them.
constexpr const char* kHeldFolder = ".held";
constexpr const char* kFolderLock = ".lock";
// Another program saving or pruning holds the folder for a few milliseconds; a lock held longer
// than this belongs to a program that hangs.
constexpr int kFolderLockWaitMs = 10000;

// "000042_2026-12-17T14-05-33.120_ttyUSB0_V1.1.json"; copies of older tools are named
// "2026-12-17T14-05-33.120_ttyUSB0_V1.1.json", "…_V1.1-2.json" for a second copy of the same
// millisecond and port, and "2026-12-17T14-05-33_V1.0.json".
const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{1,15})_)?(\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d)"
                       "(?:\\.(\\d{3})_([A-Za-z0-9.-]+))?_([A-Za-z0-9._]+?)(?:-(\\d+))?\\.%1$")
            .arg(QLatin1String(ConfigFile::kExtension)));
    return pattern;
}

struct Named {
    ConfigBackups::Entry entry;
    int copy = 1; // the number after the version in older names of one millisecond
};

std::optional<Named> parseName(const QFileInfo& file) {
    const QRegularExpressionMatch m = namePattern().match(file.fileName());
    if (!m.hasMatch())
        return std::nullopt;
    const bool millis = !m.captured(3).isEmpty();
    const QDateTime taken =
        millis ? QDateTime::fromString(m.captured(2) + QLatin1Char('.') + m.captured(3),
                                       QString::fromLatin1(kTimeFormat))
               : QDateTime::fromString(m.captured(2), QString::fromLatin1(kOldTimeFormat));
    if (!taken.isValid())
        return std::nullopt;
    Named n;
    n.entry.number = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    n.entry.taken = taken;
    n.entry.version = m.captured(5);
    n.entry.path = file.filePath();
    n.entry.port = m.captured(4);
    n.entry.millis = millis;
    n.copy = m.captured(6).isEmpty() ? 1 : m.captured(6).toInt();
    return n;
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

// Whether a run still holds the lock at `path`: the lock of a run that ended, or of a program
// that is gone, is taken (and so removed).
bool runGoingOn(const QString& path) {
    if (!QFileInfo::exists(path))
        return false;
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return lock.error() == QLockFile::LockFailedError;
    lock.unlock();
    return false;
}

// The folder's lock: every save, release and clean-up changes the folder under it.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : lock_(QDir(folder).filePath(QLatin1String(kFolderLock))) {
        lock_.setStaleLockTime(0); // only a lock whose program is gone is stale
        locked_ = lock_.tryLock(kFolderLockWaitMs);
    }
    bool locked() const { return locked_; }
    // Why it could not be taken, as a detail of the message.
    QString failure() const {
        switch (lock_.error()) {
        case QLockFile::LockFailedError:
            return text(texts::kBackupFolderBusy);
        case QLockFile::PermissionError:
            return systemErrorText(EACCES);
        default:
            return text(texts::kBackupFolderLockFailed);
        }
    }

private:
    QLockFile lock_;
    bool locked_ = false;
};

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

QString ConfigBackups::heldMarker(const QString& path) const {
    return QDir(folder_).filePath(QLatin1String(kHeldFolder) + QLatin1Char('/') +
                                  QFileInfo(path).fileName());
}

QString ConfigBackups::runLock(const QString& path) const {
    return heldMarker(path) + QStringLiteral(".lock");
}

std::vector<ConfigBackups::Entry> ConfigBackups::list() const {
    std::vector<Named> named;
    const QFileInfoList files =
        QDir(folder_).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& file : files)
        if (file.isFile() && !file.isSymLink())
            if (auto n = parseName(file)) {
                n->entry.held = QFileInfo::exists(heldMarker(n->entry.path));
                n->entry.inUse = n->entry.held && runGoingOn(runLock(n->entry.path));
                named.push_back(std::move(*n));
            }
    // By the number they were made with; copies of older tools, which have none, come after,
    // by the time in their names.
    std::sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return std::tie(a.entry.number, a.entry.taken, a.copy, a.entry.path) >
               std::tie(b.entry.number, b.entry.taken, b.copy, b.entry.path);
    });
    std::vector<Entry> out;
    out.reserve(named.size());
    for (Named& n : named)
        out.push_back(std::move(n.entry));
    return out;
}

std::optional<ConfigBackups::Entry> ConfigBackups::copyAt(const QString& path) const {
    const QFileInfo file(path);
    if (!file.isFile() || file.isSymLink() ||
        QFileInfo(file.absolutePath()).canonicalFilePath() !=
            QFileInfo(folder_).canonicalFilePath())
        return std::nullopt;
    for (const Entry& e : list())
        if (QFileInfo(e.path).fileName() == file.fileName())
            return e;
    return std::nullopt;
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
        QDir().mkdir(folder_, kUserOnly);
    }
    if (!plainFolder())
        return error;
    if ((QFileInfo(folder_).permissions() & ~kUserOnly).toInt() != 0 &&
        !QFile::setPermissions(folder_, kUserOnly))
        return error;
    const QString held = QDir(folder_).filePath(QLatin1String(kHeldFolder));
    if (!QFileInfo(held).isDir() && !QDir().mkdir(held, kUserOnly))
        return error;
    return std::nullopt;
}

QString ConfigBackups::portTag(const QString& port) {
    QString name =
        port.startsWith(QLatin1String("/dev/")) ? port.mid(5) : QFileInfo(port).fileName();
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
        return {{}, *error, {}};
    const QString stemTail = QLatin1Char('_') + taken.toString(QString::fromLatin1(kTimeFormat)) +
                             QLatin1Char('_') + portTag(port) + QLatin1Char('_') +
                             versionTag(version) + QLatin1Char('.') +
                             QLatin1String(ConfigFile::kExtension);
    const QDir dir(folder_);
    FolderLock folderLock(folder_);
    if (!folderLock.locked())
        return {{},
                text(texts::kBackupFailed)
                    .arg(dir.filePath(QLatin1Char('*') + stemTail), folderLock.failure()),
                {}};
    qint64 number = 1;
    for (const Entry& e : list())
        number = std::max(number, e.number + 1);
    const QByteArray bytes = ConfigFile::toBytes(record);
    QString path;
    QString reason;
    for (int tries = 0;; ++tries, ++number) {
        path = dir.filePath(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')) + stemTail);
        bool nameTaken = false;
        if (createNew(path, bytes, nameTaken, reason))
            break;
        if (!nameTaken || tries > 1000)
            return {{}, text(texts::kBackupFailed).arg(path, systemErrorDetail(reason)), {}};
    }
    // Held from the start: the run that made it has not ended.
    QFile marker(heldMarker(path));
    if (!marker.open(QIODevice::WriteOnly)) {
        reason = marker.errorString();
        QFile::remove(path);
        return {{}, text(texts::kBackupFailed).arg(path, systemErrorDetail(reason)), {}};
    }
    marker.close();
    auto inUse = std::make_shared<QLockFile>(runLock(path));
    inUse->setStaleLockTime(0);
    if (!inUse->tryLock(0))
        inUse.reset(); // held all the same; only an owner's prune may let it go sooner
    rotate();
    return {path, {}, std::move(inUse)};
}

int ConfigBackups::rotate() const {
    int kept = 0;
    int removed = 0;
    for (const Entry& e : list()) {
        if (kept < kKept) {
            ++kept;
            continue;
        }
        if (e.held)
            continue;
        if (QFile::remove(e.path))
            ++removed;
    }
    return removed;
}

void ConfigBackups::release(const QString& path) const {
    const std::optional<Entry> copy = copyAt(path);
    if (!copy || !copy->held)
        return;
    FolderLock folderLock(folder_);
    if (folderLock.locked())
        QFile::remove(heldMarker(copy->path));
}

ConfigBackups::Pruned ConfigBackups::prune() const {
    if (!QFileInfo(folder_).isDir())
        return {};
    FolderLock folderLock(folder_);
    if (!folderLock.locked())
        return {0, text(texts::kBackupFailed).arg(folder_, folderLock.failure())};
    for (const Entry& e : list())
        if (e.held && !e.inUse)
            QFile::remove(heldMarker(e.path));
    return {rotate(), {}};
}

bool ConfigBackups::remove(const QString& path) const {
    const std::optional<Entry> copy = copyAt(path);
    if (!copy)
        return false;
    FolderLock folderLock(folder_);
    if (!folderLock.locked() || !QFile::remove(copy->path))
        return false;
    QFile::remove(heldMarker(copy->path));
    return true;
}

} // namespace kv3
