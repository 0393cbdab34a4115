#pragma once

#include "ConfigModel.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv3 {

// The configuration file: the record as named fields, each holding what the configurator's
// window shows for it: the entry of a list or option group (null: no selection), or true/false
// for a check box as it is ticked. A "format" and a "version" key name the layout.
//
// A file of an older version (one made before fields were added to the record) loads: each key
// it lacks takes its field's factory value, and the result names those keys. A file of this
// version has every key (one that lacks any is damaged), and a newer one is refused.
//
// Reading a record into a file follows the window's own decoding (a list byte past its entries
// is no selection; an option group byte past its entries is its last entry); writing a file
// into a record follows the window's encoding. So a file round trip changes a record exactly
// as showing it in the window and writing it back does.
class ConfigFile {
public:
    static constexpr const char* kFormat = "kv3-config";
    // The version files are written with; every version from 0 up to it is read.
    static constexpr int kVersion = 1;
    // The extension of configuration files, as the file dialogs' filter names it.
    static constexpr const char* kExtension = "json";
    // A configuration file is small; anything much larger is no such file.
    static constexpr qint64 kLargestFile = 1 << 20;

    // A byte that no entry stands for (a list or group past its entries, a check box neither 0
    // nor 1) is written as the number it is, and only such a number is taken back, so that a
    // record read to a file and written back is the board's own.
    static QJsonObject toJson(const ConfigRecord& record);
    // The fields so written ("key=byte"), for a warning.
    static QStringList rawFields(const ConfigRecord& record);
    static QByteArray toBytes(const ConfigRecord& record);

    struct Parsed {
        std::optional<ConfigRecord> record;
        QString error; // names the file, the key and what is allowed
        // Keys an older file lacks (made before their fields were added): the record holds
        // their factory values, and `notice` names them for the reader.
        QStringList defaulted{};
        QString notice{};
    };
    // `name` is the file's name as the user gave it, for the messages.
    static Parsed fromBytes(const QByteArray& bytes, const QString& name);
    static Parsed fromJson(const QJsonObject& object, const QString& name);
    // Reads and parses the file at `path`: only a regular file, and no larger than a
    // configuration file can be; the error names the file and why.
    static Parsed read(const QString& path);

    // One field changed by name and value text, as `kv3ctl write --set NAME=VALUE` takes it:
    // the model's change, with its rules, as the window's control makes it.
    static std::optional<QString> set(ConfigModel& model, const QString& key, const QString& value);
    // Every `--set NAME=VALUE` as one edit (ConfigModel::changeTogether): the values are taken
    // against the entries the edit's own output mode gives (the format's word lengths with
    // "NOS DAC"), and the same options in any order give the same record or the same refusal:
    // a key given twice, an unknown key (with the nearest keys), a value not allowed, or values
    // the rules cannot keep together. A refusal leaves the model as it was.
    static std::optional<QString> setAll(ConfigModel& model,
                                         const QList<QPair<QString, QString>>& changes);

    // A field whose byte differs between two records: its key, and its value before and
    // after as a file holds it (an entry's source text, null, true/false, or a number).
    struct Change {
        QString key;
        QJsonValue before;
        QJsonValue after;
    };
    // The fields whose bytes or values differ (the format shows another entry when the output
    // mode changes), in the order of the record.
    static QList<Change> changes(const ConfigRecord& before, const ConfigRecord& after);
    // A value of a file for people: an entry in the language shown, else as the file has it.
    static QString valueText(const QString& key, const QJsonValue& value);

    // Every key with its allowed values, for the help of the command-line tool.
    static QString describe();
};

} // namespace kv3
