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

// Sets the time a copy was made, as the file system tells it: copies made within the same tick
// of its clock would otherwise be told apart by their names.
void madeAt(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// More copies than are kept: the newest 20 by the order they were made stay, listed newest
// first with the time, port and version of their names, each the record it was saved from; the
// times in the names do not decide (here they run backwards for some); files the store did not
// name are never touched.
TEST(ConfigBackups, KeepsTheTwentyMadeLastAndListsThemNewestFirst) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("kv3-tools/backups"));
    const ConfigBackups store(folder);
    // The times in the names of 23 copies, made in this order.
    const int minute[] = {5, 0,  22, 1,  13, 2,  3,  21, 4,  6,  7, 8,
                          9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20};
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    std::vector<QString> made;
    for (int i = 0; i < 23; ++i) {
        const int n = minute[i];
        const ConfigBackups::Saved saved = store.save(
            recordNumber(n), std::uint8_t(10 + n % 2), QStringLiteral("/dev/ttyUSB0"),
            kStart.addSecs(60 * n));
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
        ASSERT_FALSE(saved.path.isEmpty());
        madeAt(saved.path, past.addSecs(i));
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
        EXPECT_EQ(kept[k].taken, kStart.addSecs(60 * n));
        EXPECT_EQ(kept[k].port, "ttyUSB0");
        EXPECT_EQ(kept[k].version, n % 2 ? QStringLiteral("V1.1") : QStringLiteral("V1.0"));
        const ConfigFile::Parsed parsed = ConfigFile::read(kept[k].path);
        ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
        EXPECT_EQ(*parsed.record, recordNumber(n));
    }
    EXPECT_EQ(QFileInfo(kept.front().path).fileName(),
              QStringLiteral("2026-12-17T14-25-33.000_ttyUSB0_V1.0.json"));
    EXPECT_EQ(kept.front().date(), "2026-12-17");
    EXPECT_EQ(kept.front().time(), "14:25:33");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(QFile::exists(made[i])) << "the three made first are gone: " << i;
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/notes.json")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/2000-01-01T00-00-00_V1.0.txt")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), ConfigBackups::kKept + 2);
    // Made for the user alone.
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A clock that ran ahead left 20 copies named in the future, made as late as the new one (one
// tick of the file system's clock): the copy just made is kept and listed, one of the others goes.
TEST(ConfigBackups, TheCopyJustMadeStaysBesideCopiesNamedInTheFuture) {
    QTemporaryDir home;
    const ConfigBackups store(home.filePath(QStringLiteral("backups")));
    const QDateTime future = QDateTime::currentDateTime().addYears(3);
    std::vector<QString> ahead;
    for (int n = 0; n < ConfigBackups::kKept; ++n)
        ahead.push_back(store.save(recordNumber(n), 11, QStringLiteral("/dev/pts/3"),
                                   future.addSecs(n)).path);
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString& path : ahead)
        madeAt(path, now);
    const ConfigBackups::Saved saved =
        store.save(recordNumber(7), 11, QStringLiteral("/dev/pts/3"), now);
    ASSERT_TRUE(saved.ok());
    madeAt(saved.path, now);
    EXPECT_TRUE(QFile::exists(saved.path));
    const std::vector<ConfigBackups::Entry> kept = store.list();
    ASSERT_EQ(kept.size(), std::size_t(ConfigBackups::kKept));
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [&](const ConfigBackups::Entry& e) { return e.path == saved.path; }));
    EXPECT_EQ(kept.front().port, "pts-3");
}

// Several boards flashed at once are backed up in the same millisecond: each copy is a new file
// (never one that replaces another), named by its port; two of one port are told apart by a
// number; the name tells any version byte.
TEST(ConfigBackups, CopiesOfOneMomentAreAllKeptAndEveryVersionIsNamed) {
    QTemporaryDir home;
    const ConfigBackups store(home.filePath(QStringLiteral("backups")));
    const struct {
        std::uint8_t version;
        const char* port;
        const char* name;
    } cases[] = {
        {11, "/dev/ttyUSB0", "2026-12-17T14-05-33.000_ttyUSB0_V1.1.json"},
        {11, "/dev/ttyUSB1", "2026-12-17T14-05-33.000_ttyUSB1_V1.1.json"},
        {11, "/dev/ttyUSB0", "2026-12-17T14-05-33.000_ttyUSB0_V1.1-2.json"},
        {255, "/dev/pts/12", "2026-12-17T14-05-33.000_pts-12_V_CL.json"},
        {0x2a, "/tmp/a b/board", "2026-12-17T14-05-33.000_board_0x2A.json"},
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

// Copies of an earlier version of the tools, named by the second and without a port, are
// listed and rotated with the rest.
TEST(ConfigBackups, OlderNamesAreListed) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("backups"));
    const ConfigBackups store(folder);
    ASSERT_TRUE(store.save(recordNumber(1), 11, QStringLiteral("/dev/ttyUSB0"), kStart).ok());
    const QString old = folder + QStringLiteral("/2026-12-16T10-00-00_V1.0.json");
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ConfigFile::toBytes(recordNumber(2)));
    f.close();
    madeAt(old, QDateTime::currentDateTime().addDays(-1));
    const std::vector<ConfigBackups::Entry> all = store.list();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].path, old);
    EXPECT_EQ(all[1].version, "V1.0");
    EXPECT_TRUE(all[1].port.isEmpty());
    EXPECT_EQ(all[1].time(), "10:00:00");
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
