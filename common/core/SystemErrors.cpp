/*
 * Turns an errno code, or the system's message for one, into a translated sentence followed by the
 * system's own words. Both lookups scan one table, kReasons. A message is traced back to its code
 * by comparing it with strerror()'s text, then told as that code would be.
 */
#include "SystemErrors.h"

#include "CommonTexts.h"

#include <cerrno>
#include <cstring>

namespace kv3 {

namespace {

using commonTexts::text;

struct Reason {
    int code;
    const char* sentence;
};

// The reasons a user can do something about.
const Reason kReasons[] = {
    {ENOSPC, commonTexts::kErrorNoSpace},
#ifdef EDQUOT
    {EDQUOT, commonTexts::kErrorQuota},
#endif
    {EACCES, commonTexts::kErrorPermission},
    {EPERM, commonTexts::kErrorPermission},
    {EROFS, commonTexts::kErrorReadOnly},
    {ENOENT, commonTexts::kErrorNoSuchFile},
    {ENOTDIR, commonTexts::kErrorNoSuchFile},
    {EISDIR, commonTexts::kErrorIsFolder},
    {EEXIST, commonTexts::kErrorExists},
    {ENAMETOOLONG, commonTexts::kErrorNameTooLong},
    {EIO, commonTexts::kErrorIo},
    {EFBIG, commonTexts::kErrorTooLarge},
    {EMFILE, commonTexts::kErrorTooManyFiles},
    {ENFILE, commonTexts::kErrorTooManyFiles},
};

QString systemWordsOf(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString systemErrorText(int code) {
    return systemErrorText(code, systemWordsOf(code));
}

QString systemErrorText(int code, const QString& words) {
    for (const Reason& r : kReasons)
        if (r.code == code)
            return text(commonTexts::kErrorWithWords).arg(text(r.sentence), words);
    // Codes without a row, 0 among them, end here. Both texts go into one arg() call, so a "%1"
    // inside the system's words is not replaced.
    return text(commonTexts::kErrorWithWords).arg(text(commonTexts::kErrorOther), words);
}

QString systemErrorDetail(const QString& systemWords) {
    if (systemWords.isEmpty())
        return text(commonTexts::kErrorOther);
    // The match is exact: a message worded differently from strerror()'s falls through to the
    // general sentence.
    for (const Reason& r : kReasons)
        if (systemWords == systemWordsOf(r.code))
            return systemErrorText(r.code);
    return text(commonTexts::kErrorWithWords).arg(text(commonTexts::kErrorOther), systemWords);
}

} // namespace kv3
