#pragma once

#include <QByteArray>
#include <QString>

namespace kv3 {

enum class SaveStatus {
    Ok,
    OpenFailed,  // no new file could be made there
    WriteFailed, // the new file could not be written whole (a full disk, a size limit)
};

// Writes `bytes` as the file `path` so that a failure never leaves a half-written file: the
// old file stays as it was until the new one is complete. A FIFO, socket or device of that
// name is refused and left alone (the save would replace it), and so is a folder. `reason`,
// when given, says why a save failed in the system's words.
SaveStatus saveFileSafely(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

} // namespace kv3
