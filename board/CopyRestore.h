#pragma once

#include "BoardConnection.h"
#include "ConfigBackups.h"
#include "ConfigFile.h"
#include "RecordWrite.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kv3 {

// Putting a kept copy of a board's record (ConfigBackups) back, for every face. The copies are
// listed newest first, the face's chooser picks one (it shows the list), the copy is read as a
// configuration file, and the bytes in it that no control can show are named: they go to the
// board as they are. Two ways to go on from there:
//  - choose(): the copy is loaded for the face to show; nothing goes to the board (the
//    configurator puts it in its controls, and "Обновить конфиг" writes it);
//  - write(): a loaded copy, or any configuration file, goes to the identified board on the
//    connection (RecordWrite). Once the board is known to hold it again (written and read back
//    the same, or holding these very bytes already), the copy is held no more and rotates with
//    the others.
// ended() tells the result, once.
class CopyRestore : public QObject {
    Q_OBJECT
public:
    enum class End {
        Loaded,     // the copy was read: `record`, with `notice` and `rawFields`
        NoCopies,   // no copy is kept
        Cancelled,  // the chooser picked none
        Unreadable, // the file is no configuration file (`message`)
        Written,    // write() ended: `write` tells how
    };
    struct Result {
        End end = End::Loaded;
        QString path;
        ConfigRecord record{};
        QString notice;        // the keys an older file lacks, which took their factory values
        QStringList rawFields; // "key=byte" for each byte no control can show
        QString message;       // why, for Unreadable
        RecordWrite::Result write;
    };
    // Returns the position of the copy chosen in `copies`, or -1 for none.
    using Chooser = std::function<int(const std::vector<ConfigBackups::Entry>& copies)>;

    explicit CopyRestore(BoardConnection& connection, QObject* parent = nullptr);
    ~CopyRestore() override;

    // Lists the copies of `store`, lets `choose` pick one and loads it; ended() has been emitted
    // when it returns.
    void choose(const Chooser& choose, const ConfigBackups& store = ConfigBackups());
    // Reads the configuration file at `path` (a copy or any other): Loaded or Unreadable.
    static Result load(const QString& path);
    // Writes a loaded record to the board as RecordWrite writes it. False when nothing runs on:
    // ended() has been emitted then, unless a write of this operation was running already.
    bool write(const Result& loaded, bool dryRun, bool verify);
    bool running() const { return write_.running(); }

signals:
    // write(): the fields that move, before anything is written.
    void changesKnown(const QList<kv3::ConfigFile::Change>& changes);
    void ended(const kv3::CopyRestore::Result& result);

private:
    void written(const RecordWrite::Result& result);

    RecordWrite write_;
    Result result_;
};

} // namespace kv3
