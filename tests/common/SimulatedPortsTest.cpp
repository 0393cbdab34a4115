// The announcement folder of the simulated boards, in a temporary folder and a runtime folder
// of the test's own, as another user of the machine could have prepared them.
#include "SimulatedPorts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv3;

namespace {

constexpr uid_t OtherUser = 65534; // nobody

// While it lives, TMPDIR and XDG_RUNTIME_DIR point where the test says (unset when empty).
class Environment {
public:
    Environment(const QString& temp, const QString& runtime)
        : temp_(qgetenv("TMPDIR")), runtime_(qgetenv("XDG_RUNTIME_DIR")),
          hadTemp_(qEnvironmentVariableIsSet("TMPDIR")),
          hadRuntime_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        set("TMPDIR", temp);
        set("XDG_RUNTIME_DIR", runtime);
    }
    ~Environment() {
        hadTemp_ ? void(qputenv("TMPDIR", temp_)) : void(qunsetenv("TMPDIR"));
        hadRuntime_ ? void(qputenv("XDG_RUNTIME_DIR", runtime_))
                    : void(qunsetenv("XDG_RUNTIME_DIR"));
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void set(const char* name, const QString& value) {
        value.isEmpty() ? void(qunsetenv(name)) : void(qputenv(name, QFile::encodeName(value)));
    }
    QByteArray temp_, runtime_;
    bool hadTemp_, hadRuntime_;
};

QByteArray nameOf(const QString& path) {
    return QFile::encodeName(path);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(nameOf(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// An announcement as a planted one would look: the process id of init, alive for ever.
bool plant(const QString& folder, const QString& device, uid_t owner) {
    const QString path = folder + QStringLiteral("/1.port");
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QFile::encodeName(device) + "\nplanted\n") > 0 &&
           f.flush() && (owner == ::getuid() || ::chown(nameOf(path).constData(), owner, -1) == 0);
}

bool listed(const QString& device) {
    for (const SimulatedPort& p : SimulatedPorts::list())
        if (p.devicePath == device)
            return true;
    return false;
}

} // namespace

TEST(SimulatedPorts, OnlyAFolderOfThisUserAloneIsUsed) {
    QTemporaryFile device; // stands in for a pseudo-terminal
    ASSERT_TRUE(device.open());
    const bool root = ::getuid() == 0; // only root can give a folder to another user
    struct Case {
        const char* name;
        bool runtimeFolder;                         // XDG_RUNTIME_DIR set
        std::function<bool(const QString&)> before; // prepares the folder; false: not possible
        bool usable;
    } cases[] = {
        {"runtime folder, made on announce", true, [](const QString&) { return true; }, true},
        {"temporary folder, made on announce", false, [](const QString&) { return true; }, true},
        {"made first by us with mode 0700", false,
         [](const QString& f) { return ::mkdir(nameOf(f).constData(), 0700) == 0; }, true},
        {"open to everyone", false,
         [](const QString& f) {
             return ::mkdir(nameOf(f).constData(), 0700) == 0 &&
                    ::chmod(nameOf(f).constData(), 0777) == 0;
         },
         false},
        {"open to the group, in the runtime folder", true,
         [](const QString& f) {
             return ::mkdir(nameOf(f).constData(), 0700) == 0 &&
                    ::chmod(nameOf(f).constData(), 0770) == 0;
         },
         false},
        {"a link to a folder of ours", false,
         [](const QString& f) {
             return ::mkdir(nameOf(f + QStringLiteral(".real")).constData(), 0700) == 0 &&
                    ::symlink(nameOf(f + QStringLiteral(".real")).constData(),
                              nameOf(f).constData()) == 0;
         },
         false},
        {"owned by another user", false,
         [root](const QString& f) {
             return root && ::mkdir(nameOf(f).constData(), 0700) == 0 &&
                    ::chown(nameOf(f).constData(), OtherUser, -1) == 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        QTemporaryDir runtime;
        ASSERT_TRUE(temp.isValid() && runtime.isValid());
        const Environment env(temp.path(), c.runtimeFolder ? runtime.path() : QString());
        const QString folder = SimulatedPorts::directory();
        EXPECT_EQ(folder.toStdString(),
                  (c.runtimeFolder ? runtime.filePath(QStringLiteral("kv3sim"))
                                   : temp.filePath(QStringLiteral("kv3sim-%1").arg(::getuid())))
                      .toStdString());
        if (!c.before(folder)) {
            std::printf("skipped: %s needs root\n", c.name);
            continue;
        }
        const mode_t modeBefore = modeOf(folder);
        if (modeBefore != 0) {
            ASSERT_TRUE(plant(folder, device.fileName(), ::getuid()));
        }

        QString error;
        const QString file =
            SimulatedPorts::announce(device.fileName(), QStringLiteral("kv3sim test"), error);
        EXPECT_EQ(!file.isEmpty(), c.usable) << error.toStdString();
        EXPECT_EQ(error.isEmpty(), c.usable);
        EXPECT_EQ(listed(device.fileName()), c.usable);
        if (c.usable) {
            EXPECT_EQ(modeOf(folder), mode_t(S_IFDIR | 0700));
            EXPECT_EQ(file,
                      folder + QStringLiteral("/%1.port").arg(QCoreApplication::applicationPid()));
            SimulatedPorts::withdraw(file);
            EXPECT_EQ(listed(device.fileName()), modeBefore != 0) << "the one planted by us";
        } else {
            EXPECT_EQ(modeOf(folder), modeBefore) << "left as it was";
            EXPECT_TRUE(error.contains(folder)) << error.toStdString();
        }
    }
}

// Only files of the user who asks are read: to anyone else this user's announcements are
// another user's. Run as root, a file given to another user is also left out of list().
TEST(SimulatedPorts, AnnouncementsOfAnotherUserAreIgnored) {
    QTemporaryFile ours;
    QTemporaryFile theirs;
    ASSERT_TRUE(ours.open() && theirs.open());
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const Environment env(QString(), runtime.path());
    QString error;
    const QString file = SimulatedPorts::announce(ours.fileName(), QStringLiteral("ours"), error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    const QString folder = SimulatedPorts::directory();
    const auto devices = [&](unsigned long user) {
        std::vector<std::string> out;
        for (const SimulatedPort& p : SimulatedPorts::announcements(folder, user))
            out.push_back(p.devicePath.toStdString());
        return out;
    };
    EXPECT_EQ(devices(::getuid()), std::vector<std::string>{ours.fileName().toStdString()});
    EXPECT_TRUE(devices(::getuid() + 1).empty()) << "this user's file is another user's";
    EXPECT_TRUE(listed(ours.fileName()));

    if (::getuid() == 0) {
        // In the folder of this user, but the file is another user's (as if the folder had
        // been open once), naming init, which is always alive.
        ASSERT_TRUE(plant(folder, theirs.fileName(), OtherUser));
        EXPECT_TRUE(listed(ours.fileName()));
        EXPECT_FALSE(listed(theirs.fileName()));
    }
    SimulatedPorts::withdraw(file);
}
