#pragma once

// Helpers shared by the editor's tests: files as byte strings, a dialog seam that answers and
// records, and a cap on the size of files this process may write.

#include "RecordingDialogs.h"
#include "UserDialogs.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <deque>
#include <functional>

#include <csignal>
#include <sys/resource.h>

namespace trvktest {

// Shows `window` and waits until it is the active window: a virtual display has no window
// manager to hand out the activation, so it is asked for. False (and said on stderr) when it
// does not come.
inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (QTest::qWaitForWindowActive(&window))
        return true;
    std::fprintf(stderr, "the window was not activated\n");
    return false;
}

// A picture of the given size in `background`, black where `black` says.
inline QImage filled(int width, int height, QColor background,
                     const std::function<bool(int x, int y)>& black) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (black(x, y))
                image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Stands in for every box and dialog while it lives.
using RecordingDialogs = kv3::test::RecordingDialogs;

// While it lives, a write that would make any file of this process longer than `bytes` fails
// (as on a full disk) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace trvktest
