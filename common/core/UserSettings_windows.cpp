#include "UserSettings.h"

namespace kv3 {

// %APPDATA%\kv3-tools\<program>.ini: a file the user can read, copy and delete, as on Linux,
// never the registry.
QSettings userSettings(const QString& program) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kv3-tools"),
                     program);
}

} // namespace kv3
