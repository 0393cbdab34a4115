#pragma once

#include <QSettings>
#include <QString>

namespace kv3 {

// What a user expects to be remembered (the language, the last port, the editor's view) for
// one of the programs: in the user's configuration folder, one file per program of the
// "kv3-tools" family, in the form the user's system keeps such settings in.
// One file per system: UserSettings_posix.cpp, UserSettings_windows.cpp.
QSettings userSettings(const QString& program);

} // namespace kv3
