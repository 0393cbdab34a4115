#include "ConfigBackups.h"
#include "ConfigFields.h"
#include "ConfigFile.h"
#include "ConfigModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kv3;

namespace {

const QDateTime kStart(QDate(2026, 12, 17), QTime(14, 5, 33));

// A valid record told apart by `n`.
ConfigRecord recordNumber(int n) {
    ConfigRecord r = kFactoryDefaults;
    r[offset::masterClock] = std::uint8_t(n % 3);
    r[offset::i2sFormat] = std::uint8_t(n % 2);
    return r;
}

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{}");
}

} // namespace

// Sets a file's time, as a clock that ran ahead (or a `touch`) leaves it: never the order.
void madeAt(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

bool listed(const std::vector<ConfigBackups::Entry>& all, const QString& path) {
    return std::any_of(all.begin(), all.end(),
                       [&](const ConfigBackups::Entry& e) { return e.path == path; });
}

// Copies whose boards took their record back rotate: the newest 20 by the order they were made
// stay, listed newest first with the time, port and version of their names, each the record it
// was saved from. Neither the times in the names (here they run backwards for some) nor the
// files' times (the first ones touched three hours ahead) decide; files the store did not name
// are never touched.
TEST(ConfigBackups, KeepsTheTwentyMadeLastAndListsThemNewestFirst) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("kv3-tools/backups"));
    const ConfigBackups store(folder);
    // The times in the names of 23 copies, made in this order.
    const int minute[] = {5, 0,  22, 1,  13, 2,  3,  21, 4,  6,  7, 8,
                          9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20};
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(3 * 3600);
    std::vector<QString> made;
    for (int i = 0; i < 23; ++i) {
        const int n = minute[i];
        const ConfigBackups::Saved saved = store.save(
            recordNumber(n), std::uint8_t(10 + n % 2), QStringLiteral("/dev/ttyUSB0"),
            kStart.addSecs(60 * n).addMSecs(i));
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
        ASSERT_FALSE(saved.path.isEmpty());
        store.release(saved.path); // the board kept its record
        if (i < 20)
            madeAt(saved.path, ahead.addSecs(i));
        made.push_back(saved.path);
        if (i == 0) {
            // Beside them, files of the user's: an older-looking name that is not the store's.
            touch(folder + QStringLiteral("/notes.json"));
            touch(folder + QStringLiteral("/2000-01-01T00-00-00_V1.0.txt"));
        }
    }
    const std::vector<ConfigBackups::Entry> kept = store.list();
    ASSERT_EQ(kept.size(), 20u);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::size_t i = 22 - k; // made i-th
        const int n = minute[i];
        SCOPED_TRACE(n);
        EXPECT_EQ(kept[k].path, made[i]);
        EXPECT_EQ(kept[k].number, qint64(i + 1));
        EXPECT_EQ(kept[k].taken, kStart.addSecs(60 * n).addMSecs(int(i)));
        EXPECT_EQ(kept[k].port, "ttyUSB0");
        EXPECT_EQ(kept[k].version, n % 2 ? QStringLiteral("V1.1") : QStringLiteral("V1.0"));
        EXPECT_FALSE(kept[k].held);
        const ConfigFile::Parsed parsed = ConfigFile::read(kept[k].path);
        ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
        EXPECT_EQ(*parsed.record, recordNumber(n));
    }
    EXPECT_EQ(QFileInfo(kept.front().path).fileName(),
              QStringLiteral("000023_2026-12-17T14-25-33.022_ttyUSB0_V1.0.json"));
    EXPECT_EQ(kept.front().date(), "2026-12-17");
    EXPECT_EQ(kept.front().time(), "14:25:33.022");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(QFile::exists(made[i])) << "the three made first are gone: " << i;
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/notes.json")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/2000-01-01T00-00-00_V1.0.txt")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 20 + 2);
    // Made for the user alone.
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A copy is held from the moment it is made: the copies of boards left erased (or of runs that
// have not ended) stay beyond the newest 20, however many come after them, until they are
// written back (release) or the owner prunes them; a prune leaves the copies of runs still
// going on, and the owner may remove any one copy.
TEST(ConfigBackups, HeldCopiesStayUntilRestoredOrPruned) {
    QTemporaryDir home;
    const ConfigBackups store(home.filePath(QStringLiteral("backups")));
    // Three boards whose firmware erased the record: their runs end, the copies stay held.
    std::vector<QString> erased;
    for (int n = 0; n < 3; ++n)
        erased.push_back(store.save(recordNumber(n), 10, QStringLiteral("/dev/ttyUSB0")).path);
    // A run still going on.
    ConfigBackups::Saved running = store.save(recordNumber(4), 10, QStringLiteral("/dev/ttyUSB1"));
    ASSERT_TRUE(running.inUse);
    for (int n = 0; n < 25; ++n)
        store.release(store.save(recordNumber(n), 11, QStringLiteral("/dev/ttyUSB2")).path);
    std::vector<ConfigBackups::Entry> all = store.list();
    EXPECT_EQ(all.size(), std::size_t(20 + 4));
    for (const QString& path : erased) {
        ASSERT_TRUE(listed(all, path)) << path.toStdString();
        EXPECT_EQ(ConfigFile::read(path).record.has_value(), true);
    }
    ASSERT_TRUE(listed(all, running.path));
    const auto entry = [&](const QString& path) {
        return *std::find_if(all.begin(), all.end(),
                             [&](const ConfigBackups::Entry& e) { return e.path == path; });
    };
    EXPECT_TRUE(entry(erased[0]).held);
    EXPECT_FALSE(entry(erased[0]).inUse);
    EXPECT_TRUE(entry(running.path).held);
    EXPECT_TRUE(entry(running.path).inUse);

    // One erased board got its copy back: it rotates away at the next save.
    store.release(erased[1]);
    store.release(store.save(recordNumber(9), 11, QStringLiteral("/dev/ttyUSB2")).path);
    EXPECT_FALSE(QFile::exists(erased[1]));
    EXPECT_TRUE(QFile::exists(erased[0]));

    // The owner removes one, then prunes: the run still going on keeps its copy.
    EXPECT_TRUE(store.remove(erased[2]));
    EXPECT_FALSE(QFile::exists(erased[2]));
    const ConfigBackups::Pruned pruned = store.prune();
    EXPECT_TRUE(pruned.error.isEmpty());
    EXPECT_EQ(pruned.removed, 1);
    EXPECT_FALSE(QFile::exists(erased[0]));
    all = store.list();
    EXPECT_EQ(all.size(), std::size_t(20 + 1));
    EXPECT_TRUE(listed(all, running.path));
    // Its run ended (the lock goes with it): the next prune lets it go too.
    running.inUse.reset();
    EXPECT_EQ(store.prune().removed, 1);
    EXPECT_EQ(store.list().size(), std::size_t(20));

    // Only copies of this store are released or removed.
    QFile outside(home.filePath(QStringLiteral("000001_2026-12-17T14-05-33.000_x_V1.0.json")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    EXPECT_FALSE(store.remove(outside.fileName()));
    EXPECT_TRUE(outside.exists());
}

// Several boards flashed at once are backed up in the same millisecond: each copy is a new file
// (never one that replaces another) with its own number, named by its port; the name tells any
// version byte.
TEST(ConfigBackups, CopiesOfOneMomentAreAllKeptAndEveryVersionIsNamed) {
    QTemporaryDir home;
    const ConfigBackups store(home.filePath(QStringLiteral("backups")));
    const struct {
        std::uint8_t version;
        const char* port;
        const char* name;
    } cases[] = {
        {11, "/dev/ttyUSB0", "000001_2026-12-17T14-05-33.000_ttyUSB0_V1.1.json"},
        {11, "/dev/ttyUSB1", "000002_2026-12-17T14-05-33.000_ttyUSB1_V1.1.json"},
        {11, "/dev/ttyUSB0", "000003_2026-12-17T14-05-33.000_ttyUSB0_V1.1.json"},
        {255, "/dev/pts/12", "000004_2026-12-17T14-05-33.000_pts-12_V_CL.json"},
        {0x2a, "/tmp/a b/board", "000005_2026-12-17T14-05-33.000_board_0x2A.json"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const ConfigBackups::Saved saved =
            store.save(recordNumber(n++), c.version, QString::fromLatin1(c.port), kStart);
        EXPECT_EQ(QFileInfo(saved.path).fileName(), QString::fromLatin1(c.name));
    }
    const std::vector<ConfigBackups::Entry> all = store.list();
    ASSERT_EQ(all.size(), std::size(cases));
    QStringList versions, ports;
    for (const auto& e : all) {
        versions << e.version;
        ports << e.port;
        EXPECT_EQ(e.time(), "14:05:33.000");
        const int number = int(std::find_if(std::begin(cases), std::end(cases), [&](const auto& c) {
                                   return QFileInfo(e.path).fileName() == QLatin1String(c.name);
                               }) - std::begin(cases));
        EXPECT_EQ(ConfigFile::read(e.path).record, recordNumber(number)) << e.path.toStdString();
    }
    EXPECT_EQ(versions.count(QStringLiteral("V1.1")), 3);
    EXPECT_TRUE(versions.contains(QStringLiteral("0x2A")));
    EXPECT_TRUE(versions.contains(QStringLiteral("V_CL")));
    EXPECT_EQ(ports.count(QStringLiteral("ttyUSB0")), 2);
    EXPECT_TRUE(ports.contains(QStringLiteral("pts-12")));
}

// Copies of earlier versions of the tools, named without a number (by the millisecond, or by
// the second and without a port), are listed after the numbered ones and rotated with them.
TEST(ConfigBackups, OlderNamesAreListed) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("backups"));
    const ConfigBackups store(folder);
    const QString made = store.save(recordNumber(1), 11, QStringLiteral("/dev/ttyUSB0"), kStart).path;
    ASSERT_FALSE(made.isEmpty());
    const QString old = folder + QStringLiteral("/2026-12-16T10-00-00_V1.0.json");
    const QString millis = folder + QStringLiteral("/2026-12-18T10-00-00.250_ttyUSB1_V1.0-2.json");
    for (const QString& path : {old, millis}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ConfigFile::toBytes(recordNumber(2)));
    }
    const std::vector<ConfigBackups::Entry> all = store.list();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].path, made);
    EXPECT_EQ(all[1].path, millis);
    EXPECT_EQ(all[1].port, "ttyUSB1");
    EXPECT_EQ(all[1].time(), "10:00:00.250");
    EXPECT_EQ(all[2].path, old);
    EXPECT_EQ(all[2].version, "V1.0");
    EXPECT_EQ(all[2].number, 0);
    EXPECT_TRUE(all[2].port.isEmpty());
    EXPECT_EQ(all[2].time(), "10:00:00");
}

// A board without a valid record has nothing to keep; a folder that cannot be made is an
// error that names it; a folder open to others is closed to them.
TEST(ConfigBackups, NothingOfAnInvalidRecordAndTheFolderIsTheUsersAlone) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("backups"));
    ConfigRecord invalid = kFactoryDefaults;
    invalid[offset::display] = kLastDisplayType + 1;
    const ConfigBackups::Saved none = ConfigBackups(folder).save(invalid, 10, QStringLiteral("/dev/ttyUSB0"), kStart);
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));

    touch(home.filePath(QStringLiteral("a-file")));
    const ConfigBackups::Saved blocked =
        ConfigBackups(home.filePath(QStringLiteral("a-file")))
            .save(kFactoryDefaults, 10, QStringLiteral("/dev/ttyUSB0"), kStart);
    EXPECT_FALSE(blocked.ok());
    EXPECT_TRUE(blocked.error.contains(home.filePath(QStringLiteral("a-file"))))
        << blocked.error.toStdString();

    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    EXPECT_TRUE(ConfigBackups(folder).save(kFactoryDefaults, 10, QStringLiteral("/dev/ttyUSB0"), kStart).ok());
    EXPECT_FALSE(QFileInfo(folder).permissions().testAnyFlags(QFile::ReadOther | QFile::ExeOther));
}
