#include "ConfigFile.h"

#include "ConfigRecord.h"
#include "BoardTexts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>

namespace kv3 {

namespace {

using Kind = ConfigFile::Kind;

// What the user reads is in the language chosen; keys and values stay as the file holds them.
QString label(const ConfigFile::Field& field) {
    return texts::text(field.label);
}

QString quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

QString allowedText(const ConfigFile::Field& field, const QStringList& entries) {
    if (field.kind == Kind::Check)
        return QStringLiteral("true, false");
    QStringList out;
    for (const QString& e : entries)
        out << QStringLiteral("\"%1\"").arg(e);
    out << QStringLiteral("null");
    return out.join(QStringLiteral(", "));
}

// A value as it stands in the file.
QString jsonText(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

bool outputIsNos(const TDeviceConfig& record) {
    // As the option group shows it: a position past its entries is its last entry.
    const int count = int(i2sOutputModes().size());
    return std::min<int>(record[offset::I2S_OUT], count - 1) == kOutputModeNos;
}

} // namespace

const std::vector<ConfigFile::Field>& ConfigFile::fields() {
    static const std::vector<Field> all = {
        {"display", offset::DISPLAY_TYPE, Kind::Group, QT_TRANSLATE_NOOP("devconfig", "индикация")},
        {"master_clock", offset::MCLK1, Kind::Group, QT_TRANSLATE_NOOP("devconfig", "мастерклок")},
        {"i2s_output", offset::I2S_OUT, Kind::Group, QT_TRANSLATE_NOOP("devconfig", "I2S OUT")},
        {"i2s_format", offset::I2S_FORMAT, Kind::Group,
         QT_TRANSLATE_NOOP("devconfig", "FORMAT (при \"NOS DAC\" — длина слова)")},
        {"nos_bclk_stop", offset::NOS1, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "NOS DAC: BCLK")},
        {"nos_bclk_speed", offset::NOS2, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "NOS DAC: скорость BCLK")},
        {"nos_data_coding", offset::NOS3, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "NOS DAC: кодирование")},
        {"dsd", offset::DSD_ONOFF, Kind::List, QT_TRANSLATE_NOOP("devconfig", "PCM/DSD")},
        {"reset_norm_pin", offset::Out0, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "RESET/NORM: вывод")},
        {"reset_norm_levels", offset::Out0 + 1, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "RESET/NORM: уровни")},
        {"mute_play_pin", offset::Out0 + 2, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "MUTE/PLAY: вывод")},
        {"mute_play_levels", offset::Out0 + 3, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "MUTE/PLAY: уровни")},
        {"pcm_dsd_pin", offset::Out0 + 4, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "PCM/DSD: вывод")},
        {"pcm_dsd_levels", offset::Out0 + 5, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "PCM/DSD: уровни")},
        {"connect_pin", offset::Out0 + 6, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "CONNECT: вывод")},
        {"connect_levels", offset::Out0 + 7, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "CONNECT: уровни")},
        {"x44_x48_pin", offset::Out0 + 8, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "x44/x48: вывод")},
        {"x44_x48_levels", offset::Out0 + 9, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "x44/x48: уровни")},
        {"mux0_pin", offset::Out5, Kind::List, QT_TRANSLATE_NOOP("devconfig", "mux0: вывод")},
        {"mux1_pin", offset::Out6, Kind::List, QT_TRANSLATE_NOOP("devconfig", "mux1: вывод")},
        {"mux0_44k1", offset::mux0_1, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux0 при 44.1/48.0/DSD64")},
        {"mux0_88k2", offset::mux0_1 + 1, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux0 при 88.2/96.0/DSD128")},
        {"mux0_176k4", offset::mux0_1 + 2, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux0 при 176.4/192.0/DSD256")},
        {"mux0_352k8", offset::mux0_1 + 3, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux0 при 352.8/384.0/DSD512")},
        {"mux1_44k1", offset::mux0_1 + 4, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux1 при 44.1/48.0/DSD64")},
        {"mux1_88k2", offset::mux0_1 + 5, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux1 при 88.2/96.0/DSD128")},
        {"mux1_176k4", offset::mux0_1 + 6, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux1 при 176.4/192.0/DSD256")},
        {"mux1_352k8", offset::mux0_1 + 7, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "mux1 при 352.8/384.0/DSD512")},
        {"usb_power", offset::Inp0_onoff, Kind::List, QT_TRANSLATE_NOOP("devconfig", "USB POWER")},
        {"aux_clock_role", offset::Inp7_ms, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "I2S AUX: роль")},
        {"input_1", offset::Inp0, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 1")},
        {"input_2", offset::Inp0 + 1, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 2")},
        {"input_3", offset::Inp0 + 2, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 3")},
        {"input_4", offset::Inp0 + 3, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 4")},
        {"input_5", offset::Inp0 + 4, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 5")},
        {"input_6", offset::Inp0 + 5, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 6")},
        {"input_7", offset::Inp0 + 6, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 7")},
        {"input_8", offset::Inp0 + 7, Kind::List,
         QT_TRANSLATE_NOOP("devconfig", "селектор, позиция 8")},
        {"bck_dsd_off", offset::BCK_DSD_ONOFF, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "BCK_DSD OFF")},
        {"mclk_out_invert", offset::MCLKO_INVERT, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "MCLKO invert")},
        {"mclk_in_invert", offset::MCLKI_INVERT, Kind::Check,
         QT_TRANSLATE_NOOP("devconfig", "MCLKI invert")},
    };
    return all;
}

QStringList ConfigFile::entriesOf(const Field& field, const TDeviceConfig& record) {
    switch (field.offset) {
    case offset::DISPLAY_TYPE:
        return displayTypes();
    case offset::MCLK1:
        return masterClocks();
    case offset::I2S_OUT:
        return i2sOutputModes();
    case offset::I2S_FORMAT:
        return outputIsNos(record) ? nosWordLengths() : i2sFormats();
    case offset::NOS1:
        return bitClockStops();
    case offset::NOS2:
        return bitClockSpeeds();
    case offset::NOS3:
        return nosDataCodings();
    case offset::DSD_ONOFF:
        return dsdHandlings();
    case offset::Out5:
    case offset::Out6:
        return outputPins();
    case offset::Inp0_onoff:
        return usbPowerModes();
    case offset::Inp7_ms:
        return auxClockRoles();
    default:
        break;
    }
    if (field.offset >= offset::Out0 && field.offset < offset::Out5)
        return (field.offset - offset::Out0) % 2 == 0 ? outputPins() : polarities();
    if (field.offset >= offset::Inp0 && field.offset < offset::Inp0 + kInputCount)
        return inputs();
    return {};
}

// A check box is ticked for 1, except "BCK_DSD OFF", which is ticked for 0.
static bool tickedIsZero(const ConfigFile::Field& field) {
    return field.offset == offset::BCK_DSD_ONOFF;
}

QJsonObject ConfigFile::toJson(const TDeviceConfig& record) {
    QJsonObject o;
    o.insert(QStringLiteral("format"), QString::fromLatin1(kFormat));
    o.insert(QStringLiteral("version"), kVersion);
    for (const Field& f : fields()) {
        const int byte = record[f.offset];
        const QStringList entries = entriesOf(f, record);
        const QString key = QString::fromLatin1(f.key);
        switch (f.kind) {
        case Kind::Group:
            o.insert(key, entries[std::min<int>(byte, int(entries.size()) - 1)]);
            break;
        case Kind::List:
            o.insert(key, byte < entries.size() ? QJsonValue(entries[byte]) : QJsonValue());
            break;
        case Kind::Check:
            o.insert(key, (byte != 0) != tickedIsZero(f));
            break;
        }
    }
    return o;
}

QByteArray ConfigFile::toBytes(const TDeviceConfig& record) {
    return QJsonDocument(toJson(record)).toJson(QJsonDocument::Indented);
}

ConfigFile::Parsed ConfigFile::fromBytes(const QByteArray& bytes, const QString& name) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {std::nullopt,
                QCoreApplication::translate("devconfig", "%1: это не JSON (%2, позиция %3)")
                    .arg(name, error.errorString())
                    .arg(error.offset)};
    if (!doc.isObject())
        return {std::nullopt, QCoreApplication::translate(
                                  "devconfig", "%1: ожидается объект JSON с полями конфигурации")
                                  .arg(name)};
    return fromJson(doc.object(), name);
}

static std::optional<QString> setField(TDeviceConfig& record, const ConfigFile::Field& f,
                                       const QJsonValue& value, const QString& name) {
    const QStringList entries = ConfigFile::entriesOf(f, record);
    const QString key = QString::fromLatin1(f.key);
    const auto refuse = [&](const QString& given) {
        return QCoreApplication::translate("devconfig",
                                           "%1: ключ %2: значение %3 недопустимо; допустимы: %4")
            .arg(name, quoted(key), given, allowedText(f, entries));
    };
    if (f.kind == ConfigFile::Kind::Check) {
        if (!value.isBool())
            return refuse(jsonText(value));
        record[f.offset] = value.toBool() != tickedIsZero(f) ? 1 : 0;
        return std::nullopt;
    }
    if (value.isNull()) {
        record[f.offset] = kNoSelection;
        return std::nullopt;
    }
    const qsizetype index = value.isString() ? entries.indexOf(value.toString()) : -1;
    if (index < 0)
        return refuse(jsonText(value));
    record[f.offset] = std::uint8_t(index);
    return std::nullopt;
}

ConfigFile::Parsed ConfigFile::fromJson(const QJsonObject& object, const QString& name) {
    const QString format = QStringLiteral("format");
    const QString version = QStringLiteral("version");
    if (object.value(format).toString() != QLatin1String(kFormat))
        return {std::nullopt,
                QCoreApplication::translate("devconfig", "%1: ключ %2 должен быть \"%3\": это не "
                                                         "файл конфигурации Kestrivane V3")
                    .arg(name, quoted(format), QString::fromLatin1(kFormat))};
    if (object.value(version).toInt(-1) != kVersion)
        return {std::nullopt, QCoreApplication::translate(
                                  "devconfig", "%1: ключ %2: поддерживается только версия %3")
                                  .arg(name, quoted(version))
                                  .arg(kVersion)};
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key == format || key == version)
            continue;
        const bool known = std::any_of(fields().begin(), fields().end(),
                                       [&](const Field& f) { return key == QLatin1String(f.key); });
        if (!known)
            return {std::nullopt,
                    QCoreApplication::translate("devconfig", "%1: неизвестный ключ %2")
                        .arg(name, quoted(key))};
    }
    for (const Field& f : fields()) {
        const QString key = QString::fromLatin1(f.key);
        if (!object.contains(key))
            return {std::nullopt, QCoreApplication::translate("devconfig", "%1: нет ключа %2 (%3)")
                                      .arg(name, quoted(key), label(f))};
    }
    TDeviceConfig record{};
    // The output mode first: it decides the entries of the format.
    std::vector<const Field*> order;
    for (const Field& f : fields())
        order.push_back(&f);
    std::stable_partition(order.begin(), order.end(),
                          [](const Field* f) { return f->offset == offset::I2S_OUT; });
    for (const Field* f : order) {
        if (auto error = setField(record, *f, object.value(QString::fromLatin1(f->key)), name))
            return {std::nullopt, *error};
    }
    return {record, {}};
}

std::optional<QString> ConfigFile::set(TDeviceConfig& record, const QString& key,
                                       const QString& value) {
    const auto it = std::find_if(fields().begin(), fields().end(),
                                 [&](const Field& f) { return key == QLatin1String(f.key); });
    if (it == fields().end())
        return QCoreApplication::translate("devconfig", "--set: неизвестный ключ %1")
            .arg(quoted(key));
    QJsonValue json(value);
    if (it->kind == Kind::Check &&
        (value == QLatin1String("true") || value == QLatin1String("false")))
        json = QJsonValue(value == QLatin1String("true"));
    else if (value == QLatin1String("null"))
        json = QJsonValue();
    if (auto error = setField(record, *it, json, QStringLiteral("--set")))
        return error;
    applyChangeRule(record, it->offset);
    return std::nullopt;
}

QString ConfigFile::describe() {
    QString out;
    const TDeviceConfig stereo{};
    TDeviceConfig nos{};
    nos[offset::I2S_OUT] = std::uint8_t(kOutputModeNos);
    for (const Field& f : fields()) {
        out += QCoreApplication::translate("devconfig", "  %1 — %2: %3\n")
                   .arg(QString::fromLatin1(f.key), label(f), allowedText(f, entriesOf(f, stereo)));
        if (f.offset == offset::I2S_FORMAT)
            out +=
                QCoreApplication::translate("devconfig", "      при i2s_output = \"NOS DAC\": %1\n")
                    .arg(allowedText(f, entriesOf(f, nos)));
    }
    return out;
}

} // namespace kv3
