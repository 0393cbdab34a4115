// kv3sim: a simulated Kestrivane V3 board on a pseudo-terminal.
#include "Board.h"
#include "Channel.h"
#include "PortAnnouncement.h"
#include "Pty.h"
#include "SimOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv3sim;

namespace {

// The device under a name of the user's choosing, while it lives.
class DeviceLink {
public:
    DeviceLink(const QString& path, const QString& device) : path_(path) {
        if (path_.isEmpty())
            return;
        // Only a link left by an earlier simulator is replaced, never a file.
        if (QFileInfo(path_).isSymLink())
            QFile::remove(path_);
        if (!QFile::link(device, path_)) {
            std::fprintf(stderr, "kv3sim: cannot make the link %s\n", path_.toUtf8().constData());
            path_.clear();
        }
    }
    ~DeviceLink() { remove(); }
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;
    void remove() {
        if (!path_.isEmpty())
            QFile::remove(path_);
        path_.clear();
    }

private:
    QString path_;
};

// The standard input is watched for its end when it is a pipe or a terminal, so that a
// simulator started by a program or in a terminal ends with it; /dev/null and files are not.
int watchedInput() {
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) != 0)
        return -1;
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || ::isatty(STDIN_FILENO))
        return STDIN_FILENO;
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kv3sim"));

    QString message;
    int exitCode = 0;
    const auto options = parseOptions(QCoreApplication::arguments(), message, exitCode);
    if (!options) {
        std::fprintf(exitCode == 0 ? stdout : stderr, "%s\n", message.toUtf8().constData());
        return exitCode;
    }

    Record record{};
    if (const QString error = loadFlash(*options, record); !error.isEmpty()) {
        std::fprintf(stderr, "kv3sim: %s\n", error.toUtf8().constData());
        return 1;
    }

    try {
        const int wakeFd = installSignalPipe();
        Pty pty;
        PortAnnouncement announcement(QString::fromStdString(pty.devicePath()),
                                      QStringLiteral("Kestrivane V3, simulated (kv3sim, %1)")
                                          .arg(versionText(options->version)));
        DeviceLink link(options->deviceLink, QString::fromStdString(pty.devicePath()));
        // Announced first, so that whoever reads the path also finds the board listed.
        std::printf("%s\n", pty.devicePath().c_str());
        std::fflush(stdout);
        Board board(*options, pty, wakeFd, watchedInput());
        board.setRecord(record);
        if (!options->quiet)
            std::fprintf(stderr, "kv3sim: board ready on %s, flash %s\n", pty.devicePath().c_str(),
                         options->flashFile.toUtf8().constData());
        int rc = 0;
        try {
            board.run();
        } catch (const Shutdown&) {
        } catch (const DeviceGone&) {
            link.remove();
            announcement.withdraw();
        } catch (const LineError& e) {
            std::fprintf(stderr, "kv3sim: %s\n", e.what());
            rc = 1;
        }
        announcement.withdraw();
        if (!board.writeTranscript())
            rc = 1;
        return rc;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv3sim: %s\n", e.what());
        return 1;
    }
}
