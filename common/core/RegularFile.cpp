#include "RegularFile.h"
#include "SystemErrors.h"

#include "CommonTexts.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kv3 {

namespace {

QString notRegular() {
    return commonTexts::text(commonTexts::kNotRegularFile);
}

} // namespace

bool openRegularFile(QFile& file, QIODevice::OpenMode extra, QString* reason) {
    QString why;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat info {};
    if (name.isEmpty()) {
        why = QString::fromLocal8Bit(std::strerror(ENOENT));
    } else if (::stat(name.constData(), &info) != 0) {
        why = systemErrorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = notRegular(); // not opened at all: even a non-blocking open can wake a device
    } else {
        // Without waiting, in case a FIFO took the name's place since the look above; what
        // was opened must itself be a regular file.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            why = systemErrorText(errno);
        } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            why = notRegular();
            ::close(fd);
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            if (file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle))
                return true;
            why = systemErrorDetail(file.errorString());
            ::close(fd);
        }
    }
#else
    if (!QFileInfo(file.fileName()).isFile())
        why = notRegular();
    else if (file.open(QIODevice::ReadOnly | extra))
        return true;
    else
        why = systemErrorDetail(file.errorString());
#endif
    if (reason)
        *reason = why;
    return false;
}

bool isSpecialFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

} // namespace kv3
