/*
 * Builds paths to installed data from a program folder and KV3_DATA_DIR, without checking that
 * anything exists there.
 */
#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kv3 {

QString installedFile(const QString& relative, const QString& programDir) {
    // cleanPath() folds the "..": from /usr/bin, "a.txt" becomes /usr/share/kv3-tools/a.txt.
    return QDir::cleanPath(QStringLiteral("%1/../%2/%3")
                               .arg(programDir, QString::fromUtf8(KV3_DATA_DIR), relative));
}

QString installedFile(const QString& relative) {
    return installedFile(relative, QCoreApplication::applicationDirPath());
}

QString dataFolderName() {
    return QFileInfo(QString::fromUtf8(KV3_DATA_DIR)).fileName();
}

} // namespace kv3
