/*
 * Publishes the running simulator as a small file in a private folder, and reads such files back
 * as ports to offer. announce() makes the folder, checks it with ownFolder(), clears out files of
 * dead processes and writes its own. list() makes the same check and leaves the reading to
 * announcements(), which does not check the folder itself. The process id in the file name joins
 * both sides: it tells whether the writer still runs.
 */
#include "SimulatedPorts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kv3 {

namespace {

QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// The folder, itself and not a link, belongs to this user alone. `why` says otherwise.
bool ownFolder(const QString& dir, QString& why) {
    struct stat info {};
    if (::lstat(QFile::encodeName(dir).constData(), &info) != 0) {
        why = QStringLiteral("%1: %2").arg(dir, systemText(errno));
        return false;
    }
    // The mask takes in the set-id and sticky bits too, so mode 1700 is refused just as 0755 is.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 07777) != 0700) {
        why = QStringLiteral("%1 is not a folder of this user alone (owner %2, mode %3); "
                             "remove it, or set XDG_RUNTIME_DIR")
                  .arg(dir)
                  .arg(info.st_uid)
                  .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

// A regular file of `user`, not a link.
bool fileOf(const QString& path, unsigned long user) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == user;
}

} // namespace

QString SimulatedPorts::directory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/kv3sim");
    return QDir::tempPath() + QStringLiteral("/kv3sim-") + QString::number(::getuid());
}

std::vector<SimulatedPort> SimulatedPorts::list() {
    QString why;
    if (!ownFolder(directory(), why))
        return {};
    return announcements(directory(), ::getuid());
}

std::vector<SimulatedPort> SimulatedPorts::announcements(const QString& folder,
                                                         unsigned long user) {
    std::vector<SimulatedPort> out;
    const QDir dir(folder);
    const auto files = dir.entryInfoList({QStringLiteral("*.port")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        bool ok = false;
        const qint64 pid = info.completeBaseName().toLongLong(&ok);
        // The sign is tested before kill(), where 0 or a negative number would mean a process
        // group. Signal 0 delivers nothing and only asks whether the process exists; EPERM means
        // it does, under another user.
        if (!ok || pid <= 0 || !fileOf(info.filePath(), user) ||
            (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
            continue;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList lines = QString::fromUtf8(f.read(4096)).split(QLatin1Char('\n'));
        // Splitting an empty file still gives one empty line, which is refused here. The device
        // must exist as well, since a process id can be taken over by an unrelated process.
        if (lines.isEmpty() || lines[0].isEmpty() || !QFileInfo::exists(lines[0]))
            continue;
        // value(1) gives an empty description when the file has no second line.
        out.push_back({lines[0], lines.value(1)});
    }
    return out;
}

QString SimulatedPorts::announce(const QString& devicePath, const QString& description,
                                 QString& error) {
    const QString dir = directory();
    // Made with mode 0700 from the start; one that is there already must be this user's alone.
    const QByteArray name = QFile::encodeName(dir);
    if (::mkdir(name.constData(), 0700) == 0) {
        ::chmod(name.constData(), 0700); // whatever the umask took away
    } else if (errno != EEXIST) {
        error = QStringLiteral("%1: %2").arg(dir, systemText(errno));
        return {};
    }
    // EEXIST also comes for a plain file or a link of that name, so this check decides, and it
    // comes before anything is removed or written.
    if (!ownFolder(dir, error))
        return {};
    for (const QFileInfo& info : QDir(dir).entryInfoList({QStringLiteral("*.port")}, QDir::Files)) {
        bool ok = false;
        const long pid = info.completeBaseName().toLong(&ok);
        // Only ESRCH proves the process gone; after EPERM the file stays.
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(info.filePath());
    }
    const QString file = dir + QStringLiteral("/%1.port").arg(::getpid());
    // QSaveFile puts the file in place at commit(), so a reader never finds a half-written
    // announcement.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write((devicePath + QLatin1Char('\n') + description + QLatin1Char('\n')).toUtf8()) <
            0 ||
        !out.commit()) {
        error = QStringLiteral("%1: %2").arg(file, out.errorString());
        return {};
    }
    return file;
}

} // namespace kv3
