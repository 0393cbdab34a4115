/*
 * Maps GetLastError() codes to the errno codes that the shared sentences are keyed by, and fetches
 * Windows' own message for the same code. systemCallErrorText() joins the two: ERROR_DISK_FULL
 * becomes ENOSPC, which selects the no-space sentence, with Windows' words after it.
 */
#include "SystemErrors.h"

#include <cerrno>

#include <windows.h>

namespace kv3 {

namespace {

// The reasons a user can do something about, as the C library's codes whose sentences tell them.
int reasonOf(unsigned long code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return EIO;
    default:
        // 0 has no row in the shared table, so the general sentence is used and Windows' words
        // alone tell the cause.
        return 0;
    }
}

} // namespace

// The system's message in the user's language, without its closing line break.
QString systemCallWords(unsigned long code) {
    wchar_t* buffer = nullptr;
    // The system allocates the text and stores its address in buffer, hence the cast and the
    // LocalFree() below; inserts are ignored because no arguments are passed for them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString words;
    if (length > 0 && buffer)
        words = QString::fromWCharArray(buffer, int(length)).trimmed();
    if (buffer)
        ::LocalFree(buffer);
    // A code without a message still gets its number shown.
    if (words.isEmpty())
        words = QStringLiteral("system error %1").arg(code);
    return words;
}

QString systemCallErrorText(unsigned long code) {
    return systemErrorText(reasonOf(code), systemCallWords(code));
}

} // namespace kv3
