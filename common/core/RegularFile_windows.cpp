#include "RegularFile.h"
#include "SystemErrors.h"

#include "CommonTexts.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace kv3 {

namespace {

// The full path the system would open for `path`. A device's name (CON, NUL, COM1, in any
// folder and with any ending: "C:\x\com1.txt") comes back in the device namespace, "\\.\COM1".
std::wstring fullPath(const std::wstring& path) {
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return {};
    std::wstring full(needed, L'\0');
    const DWORD written = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (written == 0 || written >= needed)
        return {};
    full.resize(written);
    return full;
}

// A name of a file on a drive or a share, not of a device, a pipe or a console.
bool namesAFile(const std::wstring& full) {
    if (full.rfind(L"\\\\.\\", 0) == 0 || full.rfind(L"\\\\?\\GLOBALROOT", 0) == 0)
        return false;
    if (full.rfind(L"\\\\?\\", 0) == 0) // a long path: a drive's or a share's only
        return full.size() > 6 && (full[5] == L':' || full.rfind(L"\\\\?\\UNC\\", 0) == 0);
    return true;
}

} // namespace

// A device name or a pipe is never opened (opening a port would set its lines, a pipe may wait
// for its writer); what was opened must be a file on a disk.
bool openRegularFile(QFile& file, QIODevice::OpenMode extra, QString* reason) {
    QString why;
    const QString name = file.fileName();
    const std::wstring path = QDir::toNativeSeparators(name).toStdWString();
    const std::wstring full = name.isEmpty() ? std::wstring() : fullPath(path);
    if (name.isEmpty()) {
        why = QString::fromLocal8Bit(std::strerror(ENOENT));
    } else if (full.empty()) {
        why = systemCallErrorText(::GetLastError());
    } else if (!namesAFile(full) || QFileInfo(name).isDir()) {
        why = commonTexts::text(commonTexts::kNotRegularFile);
    } else {
        const HANDLE handle = ::CreateFileW(full.c_str(), GENERIC_READ,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        BY_HANDLE_FILE_INFORMATION info{};
        if (handle == INVALID_HANDLE_VALUE) {
            why = systemCallErrorText(::GetLastError());
        } else if (::GetFileType(handle) != FILE_TYPE_DISK ||
                   !::GetFileInformationByHandle(handle, &info) ||
                   (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            why = commonTexts::text(commonTexts::kNotRegularFile);
            ::CloseHandle(handle);
        } else {
            const int fd = ::_open_osfhandle(intptr_t(handle), _O_RDONLY | _O_BINARY);
            if (fd < 0) {
                why = systemErrorText(errno != 0 ? errno : EMFILE);
                ::CloseHandle(handle);
            } else if (file.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
                return true;
            } else {
                why = systemErrorDetail(file.errorString());
                ::_close(fd);
            }
        }
    }
    if (reason)
        *reason = why;
    return false;
}

} // namespace kv3
