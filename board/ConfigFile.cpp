#include "ConfigFile.h"
#include "SystemErrors.h"

#include "BoardTexts.h"
#include "RegularFile.h"

#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <vector>

namespace kv3 {

namespace {

using texts::text;

QString quoted(const QString& value) {
    return text(texts::kQuoted).arg(value);
}

QString allowedText(const Field& field, std::span<const char* const> entries) {
    if (field.kind == FieldKind::Check)
        return QStringLiteral("true, false");
    // In the language of the moment: each is accepted in every language.
    QStringList out;
    for (const QString& e : shownEntries(entries))
        out << QStringLiteral("\"%1\"").arg(e);
    // An option group always shows one of its entries: no selection would be 0xFF on the
    // board, and for the display type that is a record the board calls invalid.
    if (field.kind != FieldKind::Group)
        out << QStringLiteral("null");
    return out.join(QStringLiteral(", "));
}

// A value as it stands in the file.
QString jsonText(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// A refused value as the file holds it; characters that cannot be told from others by looking
// (a no-break space, a zero-width space, a soft hyphen, a control character) are named by code
// point after it, so that "STEREO" and "STEREO\u200B" do not look the same.
QString refusedText(const QJsonValue& value) {
    QString out = jsonText(value);
    if (!value.isString())
        return out;
    QStringList unusual;
    for (const QChar c : value.toString()) {
        const QChar::Category category = c.category();
        const bool hidden = category == QChar::Other_Format || category == QChar::Other_Control ||
                            (c.isSpace() && c != QLatin1Char(' '));
        const QString code = QStringLiteral("U+") +
                             QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        if (hidden && !unusual.contains(code))
            unusual << code;
    }
    if (!unusual.isEmpty())
        out += QLatin1Char(' ') +
               text(texts::kUnusualCharacters).arg(unusual.join(QStringLiteral(", ")));
    return out;
}

// The known keys nearest to an unknown one (by edits of single letters, or holding it), for a
// hint; empty when none is near.
QStringList nearestKeys(const QString& key) {
    const QString k = key.toLower();
    const auto distance = [](const QString& a, const QString& b) {
        std::vector<int> row(std::size_t(b.size()) + 1);
        for (std::size_t j = 0; j < row.size(); ++j)
            row[j] = int(j);
        for (qsizetype i = 1; i <= a.size(); ++i) {
            int diagonal = row[0];
            row[0] = int(i);
            for (qsizetype j = 1; j <= b.size(); ++j) {
                const int above = row[std::size_t(j)];
                row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1,
                                                diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
                diagonal = above;
            }
        }
        return row.back();
    };
    int best = std::max<int>(2, int(k.size()) / 3) + 1;
    QStringList out;
    for (const Field& f : kFields) {
        const QString candidate = QString::fromLatin1(f.key);
        int d = distance(k, candidate);
        if (k.size() >= 3 && candidate.contains(k))
            d = std::min(d, 1);
        if (d < best) {
            best = d;
            out = QStringList{candidate};
        } else if (d == best) {
            out << candidate;
        }
    }
    return out.size() <= 4 ? out : out.mid(0, 4);
}

QString unknownKeyText(const char* message, const QString& prefix, const QString& key) {
    QString out = text(message).arg(prefix, quoted(key));
    if (const QStringList near = nearestKeys(key); !near.isEmpty())
        out += text(texts::kNearestKeys).arg(near.join(QStringLiteral(", ")));
    return out;
}

// The position of a value among the entries of the field; -1 when it is none of them.
int positionOf(const QJsonValue& value, std::span<const char* const> entries) {
    if (!value.isString())
        return -1;
    return entryPosition(entries, value.toString());
}

// Whether `byte` of the field is one no entry stands for, and kept as it is in a file: so that
// a record read from a board and written back is the same, byte for byte. The display type
// never takes a byte that makes the record invalid.
bool keptRaw(const Field& f, int byte, std::size_t entries) {
    switch (f.kind) {
    case FieldKind::Check:
        return byte > 1;
    case FieldKind::List:
        return byte >= int(entries) && byte != kNoSelection;
    case FieldKind::Group:
        return byte >= int(entries) &&
               (f.offset != offset::display || byte <= kLastDisplayType);
    }
    return false;
}

// The position an option group's value shows: its entry, or for a byte no entry stands for
// the last entry, as the window shows such a byte.
int shownPosition(const QJsonValue& value, const Field& f) {
    if (value.isDouble())
        return std::min(value.toInt(), int(f.values.size()) - 1);
    return positionOf(value, f.values);
}

// The first key that the top-level object of valid JSON `bytes` gives twice (QJsonDocument keeps
// the last one silently), or nothing.
std::optional<QString> repeatedKey(const QByteArray& bytes) {
    QStringList seen;
    int depth = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            const qsizetype start = i;
            for (++i; i < bytes.size() && bytes[i] != '"'; ++i)
                if (bytes[i] == '\\')
                    ++i;
            if (depth != 1)
                continue;
            // A string followed by a colon is a key.
            qsizetype next = i + 1;
            while (next < bytes.size() && QChar::isSpace(uchar(bytes[next])))
                ++next;
            if (next >= bytes.size() || bytes[next] != ':')
                continue;
            const QJsonArray decoded =
                QJsonDocument::fromJson('[' + bytes.mid(start, i + 1 - start) + ']').array();
            const QString key = decoded.isEmpty() ? QString() : decoded.first().toString();
            if (seen.contains(key))
                return key;
            seen << key;
        }
    }
    return std::nullopt;
}

} // namespace

QStringList ConfigFile::rawFields(const ConfigRecord& record) {
    ConfigModel model;
    model.show(record);
    QStringList out;
    for (const Field& f : kFields)
        if (keptRaw(f, record[f.offset], model.entriesOf(f).size()))
            out << QStringLiteral("%1=%2").arg(QString::fromLatin1(f.key)).arg(record[f.offset]);
    return out;
}

QJsonObject ConfigFile::toJson(const ConfigRecord& record) {
    ConfigModel model;
    model.show(record);
    QJsonObject o;
    o.insert(QStringLiteral("format"), QString::fromLatin1(kFormat));
    o.insert(QStringLiteral("version"), kVersion);
    for (const Field& f : kFields) {
        const int value = model.value(f.offset);
        const QString key = QString::fromLatin1(f.key);
        if (keptRaw(f, record[f.offset], model.entriesOf(f).size()))
            o.insert(key, int(record[f.offset]));
        else if (f.kind == FieldKind::Check)
            o.insert(key, value == 1);
        else
            o.insert(key, value < 0 ? QJsonValue()
                                    : QJsonValue(QString::fromUtf8(model.entriesOf(f)[value])));
    }
    return o;
}

QByteArray ConfigFile::toBytes(const ConfigRecord& record) {
    return QJsonDocument(toJson(record)).toJson(QJsonDocument::Indented);
}

ConfigFile::Parsed ConfigFile::fromBytes(const QByteArray& bytes, const QString& name) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt,
                text(texts::kNotJson).arg(name, error.errorString()).arg(error.offset)};
    if (!doc.isObject())
        return {std::nullopt, text(texts::kNotAnObject).arg(name)};
    // A key given twice would be taken silently, the last one winning: which was meant is not
    // known, so the file is refused.
    if (const auto key = repeatedKey(bytes))
        return {std::nullopt, text(texts::kRepeatedKey).arg(name, quoted(*key))};
    return fromJson(doc.object(), name);
}

ConfigFile::Parsed ConfigFile::read(const QString& path) {
    QFile file(path);
    QString reason;
    QByteArray bytes;
    if (!openRegularFile(file, {}, &reason) ||
        (bytes = file.read(kLargestFile + 1)).size() > kLargestFile ||
        file.error() != QFile::NoError) {
        if (reason.isEmpty())
            reason = file.error() != QFile::NoError
                         ? systemErrorDetail(file.errorString())
                         : text(texts::kConfigTooLarge).arg(kLargestFile);
        return {std::nullopt, text(texts::kConfigReadFailed).arg(path, reason)};
    }
    return fromBytes(bytes, path);
}

ConfigFile::Parsed ConfigFile::fromJson(const QJsonObject& object, const QString& name) {
    const QString format = QStringLiteral("format");
    const QString version = QStringLiteral("version");
    if (object.value(format).toString() != QLatin1String(kFormat))
        return {
            std::nullopt,
            text(texts::kNotConfigFile).arg(name, quoted(format), QString::fromLatin1(kFormat))};
    // A whole number: anything else is -1, and refused.
    const int fileVersion = object.value(version).toInt(-1);
    if (fileVersion < 0 || fileVersion > kVersion)
        return {std::nullopt, text(texts::kVersionsUpTo).arg(name, quoted(version)).arg(kVersion)};
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() != format && it.key() != version && !fieldByKey(it.key()))
            return {std::nullopt, unknownKeyText(texts::kUnknownKey, name, it.key())};
    // A file of an older version, made before a field was added to the record, lacks its key:
    // the field takes the value the board leaves the factory with, and the reader is told which.
    // A file of this version that lacks a key has lost it.
    ConfigRecord record{};
    QStringList defaulted;
    QStringList defaultedNames;
    for (const Field& f : kFields) {
        const QString key = QString::fromLatin1(f.key);
        if (object.contains(key))
            continue;
        record[f.offset] = f.factory;
        defaulted.append(key);
        defaultedNames.append(QStringLiteral("%1 (%2)").arg(quoted(key), text(f.label)));
    }
    if (fileVersion == kVersion && !defaulted.isEmpty()) {
        QStringList missing;
        for (const QString& key : defaulted)
            missing << quoted(key);
        return {std::nullopt, text(texts::kMissingKeys)
                                  .arg(name, missing.join(QStringLiteral(", ")))
                                  .arg(kVersion)};
    }
    // The output mode first: the entries of the format follow the mode it shows.
    const Field& modeField = kFields[offset::i2sOutput];
    const QJsonValue modeValue = object.value(QLatin1String(modeField.key));
    const bool nos =
        (modeValue.isUndefined() ? int(modeField.factory) : shownPosition(modeValue, modeField)) ==
        kOutputModeNos;
    for (const Field& f : kFields) {
        const QJsonValue value = object.value(QString::fromLatin1(f.key));
        if (value.isUndefined())
            continue;
        const auto entries = nos && !f.nosValues.empty() ? f.nosValues : f.values;
        const auto refuse = [&] {
            return Parsed{std::nullopt, text(texts::kBadValue)
                                            .arg(name, quoted(QString::fromLatin1(f.key)),
                                                 refusedText(value), allowedText(f, entries))};
        };
        if (value.isDouble()) {
            // A byte read from a board that no entry stands for, taken back as it was.
            const double number = value.toDouble();
            if (number != double(int(number)) || number < 0 || number > 255 ||
                !keptRaw(f, int(number), entries.size()))
                return refuse();
            record[f.offset] = std::uint8_t(number);
        } else if (f.kind == FieldKind::Check) {
            if (!value.isBool())
                return refuse();
            record[f.offset] = value.toBool() != f.inverted ? 1 : 0;
        } else if (value.isNull()) {
            if (f.kind == FieldKind::Group)
                return refuse();
            record[f.offset] = kNoSelection;
        } else if (const int position = positionOf(value, entries); position >= 0) {
            record[f.offset] = std::uint8_t(position);
        } else {
            return refuse();
        }
    }
    Parsed parsed{record, {}, defaulted};
    if (!defaulted.isEmpty())
        parsed.notice =
            text(texts::kDefaultedKeys).arg(name, defaultedNames.join(QStringLiteral(", ")));
    return parsed;
}

std::optional<QString> ConfigFile::set(ConfigModel& model, const QString& key,
                                       const QString& value) {
    const Field* f = fieldByKey(key);
    if (!f)
        return unknownKeyText(texts::kUnknownKey, QStringLiteral("--set"), key);
    const auto entries = model.entriesOf(*f);
    const bool null = value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
    const auto refuse = [&] {
        return text(texts::kBadValue)
            .arg(QStringLiteral("--set"), quoted(key),
                 null ? QStringLiteral("null") : refusedText(QJsonValue(value)),
                 allowedText(*f, entries));
    };
    int position = -1;
    if (null) {
        // Only a list may show no entry.
        if (f->kind != FieldKind::List)
            return refuse();
    } else if (f->kind == FieldKind::Check) {
        const bool ticked = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        if (!ticked && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
            return refuse();
        position = ticked ? 1 : 0;
    } else {
        position = positionOf(QJsonValue(value), entries);
        if (position < 0)
            return refuse();
    }
    model.change(f->offset, position);
    return std::nullopt;
}

std::optional<QString> ConfigFile::setAll(ConfigModel& model,
                                          const QList<QPair<QString, QString>>& changes) {
    const QString option = QStringLiteral("--set");
    // What the options are, whatever their order: the keys sorted, unknown ones refused first.
    QStringList keys;
    for (const auto& change : changes)
        keys << change.first;
    keys.sort();
    for (qsizetype i = 1; i < keys.size(); ++i)
        if (keys[i] == keys[i - 1])
            return text(texts::kRepeatedKey).arg(option, quoted(keys[i]));
    QList<QPair<QString, QString>> sorted = changes;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        const Field* fa = fieldByKey(a.first);
        const Field* fb = fieldByKey(b.first);
        // Unknown keys first, by name; then the output mode, then the record's order.
        const auto rank = [](const Field* f) {
            return !f ? -1 : f->offset == offset::i2sOutput ? 0 : int(f->offset) + 1;
        };
        if (rank(fa) != rank(fb))
            return rank(fa) < rank(fb);
        return a.first < b.first;
    });
    // Each value is taken against the entries of the edit's own output mode: the mode comes
    // first, and the values after it are resolved on a model that shows it; set() gives each
    // refusal.
    ConfigModel withMode = model;
    std::vector<ConfigModel::Edit> edits;
    for (const auto& [key, value] : sorted) {
        ConfigModel trial = withMode;
        if (const auto error = set(trial, key, value))
            return error;
        const Field* f = fieldByKey(key);
        edits.push_back({f->offset, trial.value(f->offset)});
        if (f->offset == offset::i2sOutput)
            withMode = trial;
    }
    ConfigModel result = model;
    const ConfigModel::EditResult done = result.changeTogether(edits);
    if (done.overruled.any()) {
        QStringList fields;
        for (const Field& f : kFields)
            if (done.overruled.test(f.offset)) {
                const QString key = QString::fromLatin1(f.key);
                fields << text(texts::kOverruledField)
                              .arg(key, valueText(key, toJson(result.record()).value(key)));
            }
        return text(texts::kSetConflict).arg(option, fields.join(QStringLiteral(", ")));
    }
    model = result;
    return std::nullopt;
}

QList<ConfigFile::Change> ConfigFile::changes(const ConfigRecord& before,
                                              const ConfigRecord& after) {
    const QJsonObject was = toJson(before);
    const QJsonObject is = toJson(after);
    QList<Change> out;
    for (const Field& f : kFields) {
        const QString key = QString::fromLatin1(f.key);
        Change c{key, was.value(key), is.value(key)};
        // The format's byte keeps its position when the output mode changes, and shows
        // another entry: a change all the same.
        if (before[f.offset] == after[f.offset] && c.before == c.after)
            continue;
        // Two bytes that show the same entry (an option group past its entries shows its
        // last one) are told apart by their numbers.
        if (c.before == c.after) {
            c.before = int(before[f.offset]);
            c.after = int(after[f.offset]);
        }
        out << c;
    }
    return out;
}

QString ConfigFile::valueText(const QString& key, const QJsonValue& value) {
    if (value.isString()) {
        // The entry in the language shown, as the window shows it.
        if (const Field* f = fieldByKey(key))
            for (const auto entries : {f->values, f->nosValues})
                for (const char* e : entries)
                    if (value.toString() == QString::fromUtf8(e))
                        return text(e);
        return value.toString();
    }
    return jsonText(value);
}

QString ConfigFile::describe() {
    QString out;
    for (const Field& f : kFields) {
        out += text(texts::kKeyLine)
                   .arg(QString::fromLatin1(f.key), text(f.label), allowedText(f, f.values));
        if (!f.nosValues.empty())
            out += text(texts::kKeyLineNos).arg(allowedText(f, f.nosValues));
    }
    return out;
}

} // namespace kv3
