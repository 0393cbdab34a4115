#pragma once

#include <QString>

namespace kv3 {

// The system's reasons for a failed file or device operation, told in the language of the
// texts: our own sentence for each reason a user meets (a full disk, no permission, a
// read-only file system, …), the system's own words after it in brackets
// ("на диске нет места (No space left on device)").

// For an error code of the C library (errno).
QString systemErrorText(int code);
// For the system's words of a failure, as Qt's errorString() gives them; words that name no
// known reason are kept, after a sentence that says they are the system's.
QString systemErrorDetail(const QString& systemWords);

} // namespace kv3
