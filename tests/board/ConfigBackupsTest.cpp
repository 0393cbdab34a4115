#include "ConfigBackups.h"
#include "ConfigFields.h"
#include "ConfigFile.h"
#include "ConfigModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kv3;

namespace {

const QDateTime kStart(QDate(2026, 12, 17), QTime(14, 5, 33));

// A valid record told apart by `n`.
TDeviceConfig recordNumber(int n) {
    TDeviceConfig r = kFactoryDefaults;
    r[offset::MCLK1] = std::uint8_t(n % 3);
    r[offset::I2S_FORMAT] = std::uint8_t(n % 2);
    return r;
}

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{}");
}

} // namespace

// More copies than are kept, saved out of order of time: the newest 20 stay, listed newest
// first with the time and version of their names, each the record it was saved from; files
// the store did not name are never touched.
TEST(ConfigBackups, KeepsTheTwentyNewestAndListsThemNewestFirst) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("kv3-tools/backups"));
    const ConfigBackups store(folder);
    // 23 copies a minute apart, saved in a shuffled order.
    const int order[] = {5, 0,  22, 1,  13, 2,  3,  21, 4,  6,  7, 8,
                         9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20};
    bool othersPlaced = false;
    for (int n : order) {
        const ConfigBackups::Saved saved =
            store.save(recordNumber(n), std::uint8_t(10 + n % 2), kStart.addSecs(60 * n));
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
        ASSERT_FALSE(saved.path.isEmpty());
        if (!othersPlaced) {
            // Beside them, files of the user's: an older-looking name that is not the store's.
            touch(folder + QStringLiteral("/notes.json"));
            touch(folder + QStringLiteral("/2000-01-01T00-00-00_V1.0.txt"));
            othersPlaced = true;
        }
    }
    const std::vector<ConfigBackups::Entry> kept = store.list();
    ASSERT_EQ(kept.size(), std::size_t(ConfigBackups::kKept));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const int n = 22 - int(i);
        SCOPED_TRACE(n);
        EXPECT_EQ(kept[i].taken, kStart.addSecs(60 * n));
        EXPECT_EQ(kept[i].version, n % 2 ? QStringLiteral("V1.1") : QStringLiteral("V1.0"));
        const ConfigFile::Parsed parsed = ConfigFile::read(kept[i].path);
        ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
        EXPECT_EQ(*parsed.record, recordNumber(n));
    }
    EXPECT_EQ(QFileInfo(kept.front().path).fileName(),
              QStringLiteral("2026-12-17T14-27-33_V1.0.json"));
    EXPECT_EQ(kept.front().date(), "2026-12-17");
    EXPECT_EQ(kept.front().time(), "14:27:33");
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/2026-12-17T14-07-33_V1.0.json")))
        << "the third oldest is gone";
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/notes.json")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/2000-01-01T00-00-00_V1.0.txt")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), ConfigBackups::kKept + 2);
    // Made for the user alone.
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Several boards flashed at once are backed up in the same second: each copy is kept, the
// later listed first; the name tells any version byte.
TEST(ConfigBackups, CopiesOfOneSecondAreAllKeptAndEveryVersionIsNamed) {
    QTemporaryDir home;
    const ConfigBackups store(home.filePath(QStringLiteral("backups")));
    const struct {
        std::uint8_t version;
        const char* name;
    } cases[] = {
        {11, "2026-12-17T14-05-33_V1.1.json"},   {11, "2026-12-17T14-05-33_V1.1-2.json"},
        {11, "2026-12-17T14-05-33_V1.1-3.json"}, {255, "2026-12-17T14-05-33_V_CL.json"},
        {0x2a, "2026-12-17T14-05-33_0x2A.json"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const ConfigBackups::Saved saved = store.save(recordNumber(n++), c.version, kStart);
        EXPECT_EQ(QFileInfo(saved.path).fileName(), QString::fromLatin1(c.name));
    }
    const std::vector<ConfigBackups::Entry> all = store.list();
    ASSERT_EQ(all.size(), std::size(cases));
    EXPECT_EQ(QFileInfo(all[0].path).fileName(), "2026-12-17T14-05-33_V1.1-3.json");
    EXPECT_EQ(ConfigFile::read(all[0].path).record, recordNumber(2));
    QStringList versions;
    for (const auto& e : all)
        versions << e.version;
    EXPECT_EQ(versions.count(QStringLiteral("V1.1")), 3);
    EXPECT_TRUE(versions.contains(QStringLiteral("0x2A")));
    EXPECT_TRUE(versions.contains(QStringLiteral("V_CL")));
}

// A board without a valid record has nothing to keep; a folder that cannot be made is an
// error that names it; a folder open to others is closed to them.
TEST(ConfigBackups, NothingOfAnInvalidRecordAndTheFolderIsTheUsersAlone) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("backups"));
    TDeviceConfig invalid = kFactoryDefaults;
    invalid[offset::DISPLAY_TYPE] = kLastDisplayType + 1;
    const ConfigBackups::Saved none = ConfigBackups(folder).save(invalid, 10, kStart);
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));

    touch(home.filePath(QStringLiteral("a-file")));
    const ConfigBackups::Saved blocked =
        ConfigBackups(home.filePath(QStringLiteral("a-file"))).save(kFactoryDefaults, 10, kStart);
    EXPECT_FALSE(blocked.ok());
    EXPECT_TRUE(blocked.error.contains(home.filePath(QStringLiteral("a-file"))))
        << blocked.error.toStdString();

    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    EXPECT_TRUE(ConfigBackups(folder).save(kFactoryDefaults, 10, kStart).ok());
    EXPECT_FALSE(QFileInfo(folder).permissions().testAnyFlags(QFile::ReadOther | QFile::ExeOther));
}
