#include "ConfigFields.h"

namespace kv3 {

const Field* fieldByKey(QStringView key) {
    for (const Field& f : kFields)
        if (key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

QStringList sourceEntries(std::span<const char* const> entries) {
    QStringList out;
    for (const char* e : entries)
        out << QString::fromUtf8(e);
    return out;
}

QStringList shownEntries(std::span<const char* const> entries) {
    QStringList out;
    for (const char* e : entries)
        out << texts::text(e);
    return out;
}

} // namespace kv3
