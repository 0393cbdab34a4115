/*
 * Prepares descriptors 0 to 2 once, then works through stdio streams; both output calls clear
 * errno first, so that failed() words their own error and not a stale one.
 */
#include "Console.h"
#include "SystemErrors.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kv3::console {

namespace {

bool failed(QString* reason) {
    if (reason)
        *reason = systemErrorText(errno != 0 ? errno : EIO);
    return false;
}

} // namespace

void prepare() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() takes the lowest free number: as the loop climbs from 0, that is normally fd
        // itself, and dup2() covers the other case.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

bool isTerminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) == 1;
}

int terminalColumns(std::FILE* stream) {
    winsize size{};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

bool write(std::FILE* stream, const QByteArray& utf8, QString* reason) {
    errno = 0;
    const std::size_t put = std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream);
    if (put != std::size_t(utf8.size()))
        return failed(reason);
    errno = 0;
    if (std::fflush(stream) != 0)
        return failed(reason);
    return true;
}

bool flush(std::FILE* stream, QString* reason) {
    errno = 0;
    const bool flushed = std::fflush(stream) == 0;
    // The stream's error flag outlasts the write that failed; errno is then usually still 0, which
    // failed() turns into EIO.
    if (flushed && !std::ferror(stream))
        return true;
    return failed(reason);
}

} // namespace kv3::console
