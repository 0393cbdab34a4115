#include "Console.h"
#include "SystemErrors.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace kv3::console {

namespace {

HANDLE handleOf(std::FILE* stream) {
    return ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

// A console window, where text goes as UTF-16 and shows in every language whatever the
// console's code page; through a pipe or into a file the bytes go as they are (UTF-8).
bool onConsole(std::FILE* stream) {
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

bool failedErrno(QString* reason) {
    if (reason)
        *reason = systemErrorText(errno != 0 ? errno : EIO);
    return false;
}

bool failedSystem(QString* reason) {
    const DWORD code = ::GetLastError();
    if (reason)
        *reason = systemCallErrorText(code);
    return false;
}

} // namespace

// A closed standard stream has no number here that a port could take; a write to it fails.
// A reader that went away makes a write fail (no signal on Windows).
void prepare() {
    for (std::FILE* stream : {stdout, stderr}) {
        if (onConsole(stream)) {
            // The progress lines move the cursor with the terminal's escape sequences.
            const HANDLE handle = handleOf(stream);
            DWORD mode = 0;
            if (::GetConsoleMode(handle, &mode))
                ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        } else if (const int fd = _fileno(stream); fd >= 0) {
            // The same bytes as on Linux: no "\r" put before each "\n".
            _setmode(fd, _O_BINARY);
        }
    }
}

// A console that follows the terminal's escape sequences (Windows 10 and later, once prepare()
// switched them on): the progress lines are redrawn in place only there; an older console gets
// plain lines, as a pipe does.
bool isTerminal(std::FILE* stream) {
    DWORD mode = 0;
    return onConsole(stream) && ::GetConsoleMode(handleOf(stream), &mode) &&
           (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

int terminalColumns(std::FILE* stream) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleScreenBufferInfo(handleOf(stream), &info)) {
        const int columns = info.srWindow.Right - info.srWindow.Left + 1;
        if (columns > 0)
            return columns;
    }
    return 80;
}

bool write(std::FILE* stream, const QByteArray& utf8, QString* reason) {
    errno = 0;
    if (!onConsole(stream)) {
        const std::size_t put = std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stream);
        if (put != std::size_t(utf8.size()))
            return failedErrno(reason);
        errno = 0;
        if (std::fflush(stream) != 0)
            return failedErrno(reason);
        return true;
    }
    // Whatever waits in the stream's buffer goes first.
    if (std::fflush(stream) != 0)
        return failedErrno(reason);
    const QString text = QString::fromUtf8(utf8);
    const auto* next = reinterpret_cast<const wchar_t*>(text.utf16());
    qsizetype left = text.size();
    const HANDLE handle = handleOf(stream);
    while (left > 0) {
        qsizetype chunk = std::min<qsizetype>(left, 8192);
        if (chunk < left && QChar::isHighSurrogate(next[chunk - 1]))
            --chunk; // a character of two units stays whole
        DWORD put = 0;
        if (!::WriteConsoleW(handle, next, DWORD(chunk), &put, nullptr))
            return failedSystem(reason);
        if (put == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return failedSystem(reason);
        }
        next += put;
        left -= qsizetype(put);
    }
    return true;
}

bool flush(std::FILE* stream, QString* reason) {
    errno = 0;
    const bool flushed = std::fflush(stream) == 0;
    if (flushed && !std::ferror(stream))
        return true;
    return failedErrno(reason);
}

} // namespace kv3::console
