/*
 * Tests for special files; a missing name or dangling link is not one.
 */
#include "RegularFile.h"

#include <QFileInfo>

namespace kv3 {

bool isSpecialFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

} // namespace kv3
