// Shows the port setup dialog after "Найти плату" asked every listed port: two simulated boards
// (kv3sim) and one pseudo-terminal nobody answers on, with the board found selected and the line
// that tells what each port answered, and saves that part of the screen as a PNG; with --list,
// the list of ports is open too, each entry with its answer; with --before, the dialog as it
// opens, before the search. Run it under a display (Xvfb).
//   devconfig_find_board_screenshot OUT.png [--list|--before]
#include "BoardProbe.h"
#include "PortSetupDialog.h"
#include "SimProcess.h"
#include "SimulatedPorts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

void wait(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray mode = argc == 3 ? QByteArray(argv[2]) : QByteArray();
    if (argc < 2 || argc > 3 || (argc == 3 && mode != "--list" && mode != "--before")) {
        std::fprintf(stderr, "usage: devconfig_find_board_screenshot OUT.png [--list|--before]\n");
        return 2;
    }
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    SimProcess first({QStringLiteral("--quiet")});
    SimProcess second(
        {QStringLiteral("--quiet"), QStringLiteral("--version"), QStringLiteral("12")});
    const int silent = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (silent < 0 || ::grantpt(silent) != 0 || ::unlockpt(silent) != 0)
        return 1;
    QString error;
    const QString announced = kv3::SimulatedPorts::announce(
        QString::fromLocal8Bit(::ptsname(silent)), QStringLiteral("kv3sim (silent)"), error);

    kv3::BoardProbe probe;
    kv3::PortSettings line;
    line.portName = first.devicePath();
    kv3::PortSetupDialog dialog(line, nullptr, &probe);
    dialog.show();
    auto* find = dialog.findChild<QPushButton*>(QStringLiteral("findBoard"));
    auto* port = dialog.findChild<QComboBox*>(QStringLiteral("port"));
    // Both simulators up and listening (a busy machine starts them slowly).
    wait([] { return false; }, 1500);
    if (mode != "--before") {
        find->click();
        wait([&] { return find->isEnabled(); }, 5000);
    }
    QRect area = dialog.frameGeometry();
    if (mode == "--list") {
        port->showPopup();
        wait([] { return false; }, 500);
        area = area.united(port->view()->window()->frameGeometry());
    }
    wait([] { return false; }, 300);
    area = area.adjusted(-8, -8, 8, 8);
    const QPixmap shot =
        dialog.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    kv3::SimulatedPorts::withdraw(announced);
    ::close(silent);
    if (!shot.save(out)) {
        std::fprintf(stderr, "devconfig_find_board_screenshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
