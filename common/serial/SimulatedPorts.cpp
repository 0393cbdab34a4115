#include "SimulatedPorts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace kv3 {

QString SimulatedPorts::directory() {
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    return QDir::tempPath() + QStringLiteral("/kv3sim-") + user;
}

std::vector<SimulatedPort> SimulatedPorts::list() {
    std::vector<SimulatedPort> out;
#ifdef Q_OS_UNIX
    const QDir dir(directory());
    const auto files = dir.entryInfoList({QStringLiteral("*.port")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        bool ok = false;
        const qint64 pid = info.completeBaseName().toLongLong(&ok);
        if (!ok || pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
            continue;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList lines = QString::fromUtf8(f.read(4096)).split(QLatin1Char('\n'));
        if (lines.isEmpty() || lines[0].isEmpty() || !QFileInfo::exists(lines[0]))
            continue;
        out.push_back({lines[0], lines.value(1)});
    }
#endif
    return out;
}

QString SimulatedPorts::announce(const QString& devicePath, const QString& description,
                                 QString& error) {
#ifdef Q_OS_UNIX
    const QString dir = directory();
    QDir().mkpath(dir);
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const QFileInfo& info : QDir(dir).entryInfoList({QStringLiteral("*.port")}, QDir::Files)) {
        bool ok = false;
        const long pid = info.completeBaseName().toLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(info.filePath());
    }
    const QString file = dir + QStringLiteral("/%1.port").arg(::getpid());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write((devicePath + QLatin1Char('\n') + description + QLatin1Char('\n')).toUtf8()) <
            0 ||
        !out.commit()) {
        error = QStringLiteral("%1: %2").arg(file, out.errorString());
        return {};
    }
    return file;
#else
    Q_UNUSED(devicePath);
    Q_UNUSED(description);
    error = QStringLiteral("simulated boards are announced on Unix only");
    return {};
#endif
}

void SimulatedPorts::withdraw(const QString& file) {
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace kv3
