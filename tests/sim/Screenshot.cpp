// Shows the configurator's real window connected to kv3sim, waits until the board's record
// has been read and decoded, and saves the window as a PNG. Run it under a display (Xvfb).
//   devconfig_demo_screenshot OUT.png [kv3sim options...]
#include "DevconfigSession.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: devconfig_demo_screenshot OUT.png [kv3sim options...]\n");
        return 2;
    }
    // The session works in a folder of its own.
    const QString out = QFileInfo(args[0]).absoluteFilePath();
    DevconfigSession s(args.mid(1) + QStringList{QStringLiteral("--quiet")});
    if (!s.waitForRecord()) {
        std::fprintf(stderr,
                     "devconfig_demo_screenshot: no record was read from the simulated board\n");
        return 1;
    }
    // Let the window paint what the record set.
    DevconfigSession::waitFor([] { return false; }, 500);
    if (!s.form().grab().save(out)) {
        std::fprintf(stderr, "devconfig_demo_screenshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
