#pragma once

#include "ConfigFields.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace kv3 {

// The copies of a board's record taken before each firmware upload, as configuration files in
// one folder of the user's data ($XDG_DATA_HOME/kv3-tools/backups), named by a number that
// counts the copies in the order they were made, the time they were taken (to the
// millisecond), the board's port and its version
// ("000042_2026-12-17T14-05-33.120_ttyUSB0_V1.1.json"). Each copy is a new file, never one that
// replaces another. The order is the number's, never a file's time nor the time in a name.
//
// Rotation keeps the newest kKept and, beyond them, every held copy: a copy is held from the
// moment it is made until the board is known to hold its record again (its firmware run kept the
// record, or the copy was written back and read back the same), or until the owner removes it
// (prune(), remove()). A run that ends any other way (the board erased or changed, no answer,
// a cut upload, a signal, a crash) leaves its copy held, so every copy a message names stays.
// The configurator's window and kv3ctl both keep them here; every change of the folder is made
// under one lock, so several programs may save at once.
class ConfigBackups {
public:
    static constexpr int kKept = 20;

    // The folder in the user's data; `folder` elsewhere (a test's).
    ConfigBackups();
    explicit ConfigBackups(QString folder);

    const QString& folder() const { return folder_; }

    struct Entry {
        qint64 number = 0; // the order it was made in; 0 for copies named by older tools
        QDateTime taken;   // local time, to the millisecond (to the second in older names)
        QString version;   // as the board told it: "V1.1", or its byte "0x1E"
        QString path;
        QString port;      // the port's device name ("ttyUSB0", "pts-3"); empty in older names
        bool held = false; // kept beyond the newest kKept (see the class)
        bool inUse = false; // held by a run that is still going on (in this or another program)
        bool millis = true; // named to the millisecond (older names are to the second)
        // As the lists show them: "2026-12-17" and "14:05:33.120" ("14:05:33" in older names).
        QString date() const { return taken.toString(QStringLiteral("yyyy-MM-dd")); }
        QString time() const {
            return taken.toString(millis ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
        }
    };
    // Newest first, by the number they were made with; only files named as this store names
    // them.
    std::vector<Entry> list() const;

    // Marks a copy as in use by a run while it lives (see Saved::inUse).
    using RunHold = std::shared_ptr<QLockFile>;

    struct Saved {
        QString path;  // empty when nothing was written
        QString error; // why the copy could not be written; empty otherwise
        // The copy is in use by the run that made it while this lives: an owner's prune()
        // leaves it held. Dropped by the run when it ends (or with the program).
        RunHold inUse;
        bool ok() const { return error.isEmpty(); }
    };
    // Writes `record` as a new, held configuration file, the folder made for the user alone when
    // it is missing, then rotates. A record the board calls invalid is no configuration to keep:
    // nothing is written, and that is no error (path and error both empty).
    Saved save(const ConfigRecord& record, std::uint8_t version, const QString& port,
               const QDateTime& taken = QDateTime::currentDateTime()) const;

    // The board holds the record of the copy at `path` again (written back and read back the
    // same, or kept by its firmware): the copy is no longer held and rotates with the others.
    // A path that is no copy of this store is left alone.
    void release(const QString& path) const;

    // The owner's clean-up (kv3ctl backups --prune): every held copy whose run has ended is let
    // go, then only the newest kKept and the copies of runs still going on stay. Returns the
    // number of copies removed, or the error when the folder could not be locked.
    struct Pruned {
        int removed = 0;
        QString error;
    };
    Pruned prune() const;
    // The owner removes one copy (held or not) from the list; false when `path` is no copy of
    // this store or it could not be removed.
    bool remove(const QString& path) const;

    // The version part of a backup's name for a version byte.
    static QString versionTag(std::uint8_t version);
    // The port part of a backup's name: the device's name below /dev, '/' as '-', and only
    // letters, digits, '.' and '-'.
    static QString portTag(const QString& port);

private:
    std::optional<QString> makeFolder() const;
    // Deletes the copies that are neither among the newest kKept nor held. Called under the
    // folder's lock.
    int rotate() const;
    QString heldMarker(const QString& path) const;
    QString runLock(const QString& path) const;
    std::optional<Entry> copyAt(const QString& path) const;

    QString folder_;
};

} // namespace kv3
