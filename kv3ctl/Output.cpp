#include "Output.h"
#include "SystemErrors.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kv3ctl::output {

namespace {

// The system's words for each stream's first failure.
QString stdoutReason;
QString stderrReason;

QString& reasonOf(std::FILE* stream) {
    return stream == stdout ? stdoutReason : stderrReason;
}

void remember(std::FILE* stream, int code) {
    QString& reason = reasonOf(stream);
    if (reason.isEmpty())
        reason = kv3::systemErrorText(code != 0 ? code : EIO);
}

} // namespace

void holdStandardStreams() {
#ifdef Q_OS_UNIX
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
#endif
}

void write(std::FILE* stream, const QByteArray& bytes) {
    errno = 0;
    const std::size_t put = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    if (put != std::size_t(bytes.size())) {
        remember(stream, errno);
        return;
    }
    errno = 0;
    if (std::fflush(stream) != 0)
        remember(stream, errno);
}

Failure check() {
    Failure f;
    for (std::FILE* stream : {stdout, stderr}) {
        errno = 0;
        const bool flushed = std::fflush(stream) == 0;
        if (flushed && !std::ferror(stream) && reasonOf(stream).isEmpty())
            continue;
        remember(stream, errno);
        (stream == stdout ? f.onStdout : f.onStderr) = true;
    }
    if (f.onStdout) {
        f.stream = QStringLiteral("stdout");
        f.reason = stdoutReason;
    } else if (f.onStderr) {
        f.stream = QStringLiteral("stderr");
        f.reason = stderrReason;
    }
    return f;
}

} // namespace kv3ctl::output
