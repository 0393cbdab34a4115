#include "PortAnnouncement.h"

#include "Board.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace kv3sim {

QString PortAnnouncement::directory() {
    return QDir::tempPath() + QStringLiteral("/kv3sim-") + QString::number(::getuid());
}

PortAnnouncement::PortAnnouncement(const QString& devicePath, const QString& description) {
    const QString dir = directory();
    QDir().mkpath(dir);
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Announcements of simulators that were killed outright are tidied away.
    for (const QFileInfo& info : QDir(dir).entryInfoList({QStringLiteral("*.port")}, QDir::Files)) {
        bool ok = false;
        const long pid = info.completeBaseName().toLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(info.filePath());
    }
    file_ = dir + QStringLiteral("/%1.port").arg(::getpid());
    const QString error = saveFile(
        file_, (devicePath + QLatin1Char('\n') + description + QLatin1Char('\n')).toUtf8());
    if (!error.isEmpty()) {
        // The board still works; it is only not offered in the setup dialog.
        std::fprintf(stderr, "kv3sim: cannot announce the port: %s\n", error.toUtf8().constData());
        file_.clear();
    }
}

PortAnnouncement::~PortAnnouncement() {
    withdraw();
}

void PortAnnouncement::withdraw() {
    if (!file_.isEmpty())
        QFile::remove(file_);
    file_.clear();
}

} // namespace kv3sim
