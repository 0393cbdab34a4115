#pragma once

#include "ConfigFields.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv3 {

// The copies of a board's record taken before each firmware upload, as configuration files in
// one folder of the user's data ($XDG_DATA_HOME/kv3-tools/backups), named by the time they were
// taken (to the millisecond), the board's port and its version
// ("2026-12-17T14-05-33.120_ttyUSB0_V1.1.json"). Each copy is a new file, never one that
// replaces another, so boards flashed at the same moment keep their own; the newest kKept by
// the order they were made are kept, and never the one just made is removed. The
// configurator's window and kv3ctl both keep them here.
class ConfigBackups {
public:
    static constexpr int kKept = 20;

    // The folder in the user's data; `folder` elsewhere (a test's).
    ConfigBackups();
    explicit ConfigBackups(QString folder);

    const QString& folder() const { return folder_; }

    struct Entry {
        QDateTime taken; // local time, to the millisecond (to the second in older names)
        QString version; // as the board told it: "V1.1", or its byte "0x1E"
        QString path;
        QString port; // the port's device name ("ttyUSB0", "pts-3"); empty in older names
        QDateTime made; // when the file was written, by the file's own time
        // As the lists show them: "2026-12-17" and "14:05:33".
        QString date() const { return taken.toString(QStringLiteral("yyyy-MM-dd")); }
        QString time() const { return taken.toString(QStringLiteral("HH:mm:ss")); }
    };
    // Newest first by the order they were made; only files named as this store names them.
    std::vector<Entry> list() const;

    struct Saved {
        QString path;  // empty when nothing was written
        QString error; // why the copy could not be written; empty otherwise
        bool ok() const { return error.isEmpty(); }
    };
    // Writes `record` as a configuration file, the folder made for the user alone when it is
    // missing, then keeps the newest kKept. A record the board calls invalid is no configuration
    // to keep: nothing is written, and that is no error (path and error both empty).
    Saved save(const ConfigRecord& record, std::uint8_t version, const QString& port,
               const QDateTime& taken = QDateTime::currentDateTime()) const;

    // Deletes all but the newest `keep`, never `spared` (the copy just made).
    void prune(int keep = kKept, const QString& spared = {}) const;

    // The version part of a backup's name for a version byte.
    static QString versionTag(std::uint8_t version);
    // The port part of a backup's name: the device's name below /dev, '/' as '-', and only
    // letters, digits, '.' and '-'.
    static QString portTag(const QString& port);

private:
    std::optional<QString> makeFolder() const;

    QString folder_;
};

} // namespace kv3
