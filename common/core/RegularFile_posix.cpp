#include "RegularFile.h"
#include "SystemErrors.h"

#include "CommonTexts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv3 {

bool openRegularFile(QFile& file, QIODevice::OpenMode extra, QString* reason) {
    QString why;
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat info {};
    if (name.isEmpty()) {
        why = QString::fromLocal8Bit(std::strerror(ENOENT));
    } else if (::stat(name.constData(), &info) != 0) {
        why = systemErrorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        // not opened at all: even a non-blocking open can wake a device
        why = commonTexts::text(commonTexts::kNotRegularFile);
    } else {
        // Without waiting, in case a FIFO took the name's place since the look above; what
        // was opened must itself be a regular file.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            why = systemErrorText(errno);
        } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            why = commonTexts::text(commonTexts::kNotRegularFile);
            ::close(fd);
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            if (file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle))
                return true;
            why = systemErrorDetail(file.errorString());
            ::close(fd);
        }
    }
    if (reason)
        *reason = why;
    return false;
}

} // namespace kv3
