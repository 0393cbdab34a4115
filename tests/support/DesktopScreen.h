#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace kv3test {

// Under the offscreen platform, makes its screen as large as the one the windows are checked
// on (1920 × 1080), not its own 800 × 600, where the editor would be laid out narrower. Called
// before the QApplication is made; the screen's description is written into `folder`, which
// must last until then. A process started by this one inherits the screen.
inline void useDesktopSizedScreen(const QString& folder) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    QFile screen(QDir(folder).filePath(QStringLiteral("screen.json")));
    if (screen.open(QIODevice::WriteOnly) &&
        screen.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1920,
            "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") > 0 &&
        screen.flush())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen.fileName()));
}

} // namespace kv3test
