#include "ConfigFields.h"

#include "Language.h"

#include <QTranslator>

#include <memory>
#include <vector>

namespace kv3 {

const Field* fieldByKey(QStringView key) {
    for (const Field& f : kFields)
        if (key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

QStringList shownEntries(std::span<const char* const> entries) {
    QStringList out;
    for (const char* e : entries)
        out << texts::text(e);
    return out;
}

namespace {

// The board's texts of every language but the source one, loaded once whatever language is
// shown, so that a value is understood in each of them.
const std::vector<std::unique_ptr<QTranslator>>& translations() {
    static const auto loaded = [] {
        std::vector<std::unique_ptr<QTranslator>> out;
        for (const LanguageEntry& language : kLanguages) {
            if (QLatin1String(language.code) == QLatin1String(kSourceLanguage))
                continue;
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(
                    QStringLiteral(":/i18n/%1_%2.qm")
                        .arg(QLatin1String(texts::kCatalogue), QLatin1String(language.code))))
                out.push_back(std::move(translator));
        }
        return out;
    }();
    return loaded;
}

// The texts an entry may be given as: its source text first, then its translations.
QStringList namesOf(const char* entry) {
    QStringList out{QString::fromUtf8(entry)};
    for (const auto& t : translations()) {
        const QString translated = t->translate(texts::kCatalogue, entry);
        if (!translated.isEmpty() && !out.contains(translated))
            out << translated;
    }
    return out;
}

} // namespace

namespace {

// A text with only its letters and digits, in lower case: "S/PDIF - 3" and "spdif 3" alike.
// Empty for a text with a character that cannot be seen (a no-break or zero-width space, a
// soft hyphen, a control character): such a value is refused and its characters named.
QString looseForm(QStringView text) {
    QString out;
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Format || category == QChar::Other_Control ||
            (c.isSpace() && c != QLatin1Char(' ')))
            return {};
        if (c.isLetterOrNumber())
            out += c.toCaseFolded();
    }
    return out;
}

} // namespace

int entryPosition(std::span<const char* const> entries, QStringView value) {
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (const QString& name : namesOf(entries[i]))
                if (value.compare(name, cs) == 0)
                    return int(i);
    // Without regard to spaces and punctuation only where that leaves one entry.
    const QString loose = looseForm(value);
    if (loose.isEmpty())
        return -1;
    int found = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (const QString& name : namesOf(entries[i]))
            if (looseForm(name) == loose) {
                if (found >= 0 && found != int(i))
                    return -1;
                found = int(i);
            }
    return found;
}

QStringList acceptedValues(const Field& field) {
    QStringList out;
    if (field.kind == FieldKind::Check)
        return {QStringLiteral("true"), QStringLiteral("false")};
    for (const auto entries : {field.values, field.nosValues})
        for (const char* e : entries)
            for (const QString& name : namesOf(e))
                if (!out.contains(name))
                    out << name;
    if (field.kind == FieldKind::List)
        out << QStringLiteral("null");
    return out;
}

std::optional<QString> picturesRefused(const ConfigRecord& record) {
    if (takesPictures(record))
        return std::nullopt;
    const std::uint8_t display = record[offset::display];
    const QString name = display < std::size(values::kDisplayTypes)
                             ? texts::text(values::kDisplayTypes[display])
                             : QString::number(display);
    return texts::text(texts::kNoMatrix).arg(name);
}

} // namespace kv3
