#pragma once

#include <QString>

namespace kv3 {

// The system's reasons for a failed file or device operation, told in the language of the
// texts: our own sentence for each reason a user meets (a full disk, no permission, a
// read-only file system, …), the system's own words after it in brackets
// ("на диске нет места (No space left on device)").

// For an error code of the C library (errno).
QString systemErrorText(int code);
// For a reason known by its C library code (0: none a user can mend), told in other words of
// the system's.
QString systemErrorText(int code, const QString& systemWords);
// For an error code of the system's own calls: errno on Linux, GetLastError() on Windows, the
// reasons a user meets told with the same sentences. One file per system:
// SystemErrors_posix.cpp, SystemErrors_windows.cpp.
QString systemCallErrorText(unsigned long code);
// The system's own words for such a code.
QString systemCallWords(unsigned long code);
// For the system's words of a failure, as Qt's errorString() gives them; words that name no
// known reason are kept, after a sentence that says they are the system's.
QString systemErrorDetail(const QString& systemWords);

} // namespace kv3
