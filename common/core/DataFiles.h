#pragma once

#include <QString>

namespace kv3 {

// The files the package installs beside the programs (the sample set, the manual): in
// share/kv3-tools/ next to bin/. The build folder holds them in the same place, so a program
// finds them alike in both.

// `relative` in that folder, as found from the program folder `programDir`.
QString installedFile(const QString& relative, const QString& programDir);
// The same from this program's own folder.
QString installedFile(const QString& relative);
// The folder's own name ("kv3-tools"), as the user's and the system's data folders hold it too.
QString dataFolderName();

} // namespace kv3
