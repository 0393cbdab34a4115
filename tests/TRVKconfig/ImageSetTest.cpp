/*
 * Checks loading and saving of picture files against the raw bytes of an ImageSet. blockOf exposes
 * those bytes and patterned supplies a set with mixed content, so a test can tell which bytes a
 * load replaced or kept. A lit byte is 1 in memory after a load and 0xFF in a saved file. The
 * failure tests also check that a refused load leaves the set alone, and that a failed save leaves
 * the existing names as they were and no extra file beside them.
 */
#include "ImageSet.h"
#include "SpecialFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

using namespace trvk;
using trvktest::readFile;
using trvktest::writeFile;

namespace {

// Copies the bytes, so later changes to the set do not show in the result. The tests compare it
// with arrays of PictureFileSize bytes, so ImageSet must have exactly that size and no padding.
QByteArray blockOf(const ImageSet& set) {
    return QByteArray(reinterpret_cast<const char*>(&set), sizeof set);
}

// A set that is neither all 0 nor all 1, options included, so that every byte a load must
// keep or replace is visible.
ImageSet patterned() {
    ImageSet set;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&set);
    for (qint64 i = 0; i < PictureFileSize; ++i)
        bytes[i] = std::uint8_t(i % 3 == 0 ? 1 : 0);
    // Set after the loop, which writes over the whole block. The two values differ, so options
    // stored in each other's place would show.
    set.displayOption = 1;
    set.zeroStreamOption = 0;
    return set;
}

} // namespace

TEST(PictureFile, LoadTakesTheBytesTheFileHasAndReadsNonZeroAsLit) {
    const QByteArray original = blockOf(patterned());
    QByteArray mixed(PictureFileSize, '\0');
    // Every seventh byte is zero and the rest are made odd, hence never zero: i = 1 gives 37, and
    // i = 256, where the product wraps to 0, gives 1.
    for (qint64 i = 0; i < mixed.size(); ++i)
        mixed[i] = char(i % 7 == 0 ? 0 : (i * 37) % 256 | 1);
    // Starts from the set as it was before the load and replaces as many bytes as the file has, up
    // to the size of the block. A file of 528 bytes changes offsets 0 to 527 and leaves the
    // pattern from 528 on; bytes past the block are ignored.
    auto expectedFrom = [&](const QByteArray& file) {
        QByteArray expected = original;
        for (qint64 i = 0; i < std::min<qint64>(file.size(), PictureFileSize); ++i)
            expected[i] = file[i] != 0 ? 1 : 0;
        return expected;
    };
    struct Case {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"empty", QByteArray()},
        {"one image of 0xFF", QByteArray(352, char(0xFF))},
        {"one image and a half of 0x01", QByteArray(528, char(0x01))},
        {"whole block of 0x01", QByteArray(PictureFileSize, char(0x01))},
        {"whole block of 0xFF", QByteArray(PictureFileSize, char(0xFF))},
        {"whole block of mixed bytes", mixed},
        {"long file", QByteArray(PictureFileSize, char(0x80)) + QByteArray(1000, char(0x01))},
        {"long file of zeros", QByteArray(PictureFileSize + 5, '\0')},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(writeFile(path, c.file));
        // A fresh set for each case, so that bytes kept by a short file come from the pattern and
        // not from the case before.
        ImageSet set = patterned();
        EXPECT_EQ(loadPictureFile(path, set), FileStatus::Ok) << c.name;
        EXPECT_EQ(blockOf(set), expectedFrom(c.file)) << c.name;
    }
}

TEST(PictureFile, LoadOfAFileThatCannotBeReadChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pct")));
    // Names that are no regular file are refused before any open: a FIFO would block for good.
    const kv3test::Fifo fifo(dir.filePath(QStringLiteral("fifo.pct")));
    const kv3test::SocketFile socket(dir.filePath(QStringLiteral("socket.pct")));
    ASSERT_TRUE(fifo.ok() && socket.ok());
    // A link to a device must be refused like the device itself, so the check has to follow the
    // link.
    ASSERT_TRUE(QFile::link(kv3test::deviceNode(), dir.filePath(QStringLiteral("device.pct"))));
    const QString paths[] = {dir.filePath(QStringLiteral("missing.pct")),
                             dir.filePath(QStringLiteral("folder.pct")),
                             QString(),
                             dir.filePath(QStringLiteral("fifo.pct")),
                             dir.filePath(QStringLiteral("socket.pct")),
                             kv3test::deviceNode(),
                             dir.filePath(QStringLiteral("device.pct"))};
    for (const QString& path : paths) {
        ImageSet set = patterned();
        EXPECT_EQ(loadPictureFile(path, set), FileStatus::OpenFailed) << path.toStdString();
        EXPECT_EQ(blockOf(set), blockOf(patterned())) << path.toStdString();
    }
    EXPECT_FALSE(fifo.opened());
}

TEST(PictureFile, SaveWritesTheWholeBlockAsZeroOrFF) {
    struct Case {
        const char* name;
        std::function<void(ImageSet&)> edit;
    } cases[] = {
        {"all unlit", [](ImageSet&) {}},
        {"byte 0 of slot 0", [](ImageSet& s) { s.images[0][0] = 1; }},
        {"last byte of slot 65", [](ImageSet& s) { s.images[65][351] = 1; }},
        {"first option", [](ImageSet& s) { s.displayOption = 1; }},
        {"second option", [](ImageSet& s) { s.zeroStreamOption = 1; }},
        {"no item selected", [](ImageSet& s) { s.zeroStreamOption = 0xFF; }},
        {"patterned", [](ImageSet& s) { s = patterned(); }},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        // The first case saves a set as constructed, so it also relies on a new ImageSet being
        // usable without further setup.
        ImageSet set;
        c.edit(set);
        const QByteArray before = blockOf(set);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        EXPECT_EQ(savePictureFile(path, set), FileStatus::Ok) << c.name;

        const QByteArray file = readFile(path);
        // The loop below indexes the file up to this size, so a shorter file must end the test
        // here.
        ASSERT_EQ(file.size(), PictureFileSize) << c.name;
        // Non-zero counts as lit whatever its value. The option byte 0xFF is written as 0xFF but
        // comes back as 1, so a reload does not restore that value.
        for (qint64 i = 0; i < PictureFileSize; ++i)
            ASSERT_EQ(std::uint8_t(file[i]), before[i] != 0 ? 0xFF : 0x00)
                << c.name << ", offset " << i;

        // Loaded over the pattern rather than over a blank set, so that a byte the load failed to
        // replace would show.
        ImageSet reloaded = patterned();
        ASSERT_EQ(loadPictureFile(path, reloaded), FileStatus::Ok);
        for (qint64 i = 0; i < PictureFileSize; ++i)
            ASSERT_EQ(std::uint8_t(blockOf(reloaded)[i]), before[i] != 0 ? 1 : 0)
                << c.name << ", offset " << i;
    }
}

TEST(PictureFile, SaveThatCannotOpenCreatesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pct")));
    const QString paths[] = {dir.filePath(QStringLiteral("no/such/dir/x.pct")),
                             dir.filePath(QStringLiteral("folder.pct")), QString()};
    for (const QString& path : paths)
        EXPECT_EQ(savePictureFile(path, patterned()), FileStatus::OpenFailed) << path.toStdString();
    // QDir::Files leaves out folder.pct, which the test made itself, so the expected count is
    // zero.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST(PictureFile, SaveThatFailsWhileWritingKeepsTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.pct"));
    // All 0xFF, while the set saved below is blank, so even a partial overwrite would change the
    // content.
    const QByteArray old(PictureFileSize, char(0xFF));
    ASSERT_TRUE(writeFile(path, old));

    ImageSet set;
    FileStatus status;
    {
        // The limit lasts for this block, so it is gone before the checks run. The images alone
        // take 66 x 352 = 23,232 bytes, so the write is cut off partway.
        const trvktest::FileSizeLimit limit(4096); // the disk fills after 4 KB
        status = savePictureFile(path, set);
    }
    EXPECT_EQ(status, FileStatus::WriteFailed);
    EXPECT_EQ(readFile(path), old);
    // Hidden names are listed too, so that a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("old.pct")});
}

TEST(PictureFile, SaveOntoAFifoOrDeviceIsRefusedAndLeavesItAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifoPath = dir.filePath(QStringLiteral("fifo.pct"));
    const kv3test::Fifo fifo(fifoPath);
    ASSERT_TRUE(fifo.ok());
    const QString link = dir.filePath(QStringLiteral("link.pct"));
    ASSERT_TRUE(QFile::link(fifoPath, link));
    struct Case {
        QString path;
        mode_t type; // what the name must still be afterwards
    };
    std::vector<Case> cases = {{fifoPath, S_IFIFO}, {link, S_IFLNK}};
    // A node of the null device's numbers, of our own: never a real device, which a faulty save
    // would replace. Only where this user may make device nodes.
    const QString device = dir.filePath(QStringLiteral("device.pct"));
    // Where the user may not make device nodes the call fails, no node appears and the case is
    // left out.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.push_back({device, S_IFCHR});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(savePictureFile(c.path, patterned()), FileStatus::WriteFailed);
        struct stat info {};
        // lstat looks at the name itself and not at what a link points to, so it shows whether the
        // link is still a link and was not replaced by a regular file.
        ASSERT_EQ(::lstat(QFile::encodeName(c.path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type);
    }
    // Covers both ways to the FIFO, by its own name and through the link.
    EXPECT_FALSE(fifo.opened());
    // QDir::System is needed for the listing to include FIFOs and device nodes. The folder must
    // hold one entry per case: two, or three with the device node.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
              qsizetype(cases.size()))
        << "no file left beside them";
}
