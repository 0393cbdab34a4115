#include "UserSettings.h"

namespace kv3 {

// $XDG_CONFIG_HOME/kv3-tools/<program>.conf (~/.config when it is unset).
QSettings userSettings(const QString& program) {
    return QSettings(QStringLiteral("kv3-tools"), program);
}

} // namespace kv3
