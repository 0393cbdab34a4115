#include "SafeSave.h"
#include "SystemErrors.h"

#include "CommonTexts.h"

#include "RegularFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kv3 {

SaveStatus saveFileSafely(const QString& path, const QByteArray& bytes, QString* reason) {
    const auto fail = [reason](SaveStatus status, const QString& why) {
        if (reason)
            *reason = why;
        return status;
    };
    if (path.isEmpty())
        return fail(SaveStatus::OpenFailed, commonTexts::text(commonTexts::kNoFileName));
    if (isSpecialFile(path) || QFileInfo(path).isDir())
        return fail(SaveStatus::OpenFailed, commonTexts::text(commonTexts::kNotRegularFile));
    QSaveFile file(path);
    // Unbuffered, so that a write the disk cuts short is seen here: a buffered small file
    // that fails at its final flush is still committed, cut short.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(SaveStatus::OpenFailed, systemErrorDetail(file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        const QString why = systemErrorDetail(file.errorString());
        file.cancelWriting();
        return fail(SaveStatus::WriteFailed, why);
    }
    if (!file.commit())
        return fail(SaveStatus::WriteFailed, systemErrorDetail(file.errorString()));
    return SaveStatus::Ok;
}

} // namespace kv3
