#pragma once

#include <QFile>
#include <QString>

namespace kv3 {

// Opens `file` (its name already set) for reading, but only when the name is a regular file:
// opening a FIFO waits for a writer for ever, and a device, socket or folder is no file to read.
// `extra` may add flags such as QIODevice::Unbuffered. On failure the file stays closed and
// `reason`, when given, says why in the system's words.
bool openRegularFile(QFile& file, QIODevice::OpenMode extra = {}, QString* reason = nullptr);

// True when `path` names something that exists and is neither a regular file nor a folder
// (a FIFO, socket or device): writing a file in its place would replace it.
bool isSpecialFile(const QString& path);

} // namespace kv3
