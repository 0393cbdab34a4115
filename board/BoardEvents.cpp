/*
 * Turns a version byte into text, falling back to naming the byte.
 */
#include "BoardEvents.h"

#include "BoardTexts.h"

namespace kv3 {

QString versionText(std::uint8_t version) {
    if (version == 255)
        return QStringLiteral("V_CL");
    // Tens and units split: 7 gives V0.7, 23 gives V2.3.
    if (version >= 1 && version <= 30)
        return QStringLiteral("V%1.%2").arg(version / 10).arg(version % 10);
    return {};
}

QString versionName(std::uint8_t version) {
    const QString known = versionText(version);
    return known.isEmpty() ? texts::text(texts::kUnknownVersion).arg(version) : known;
}

} // namespace kv3
