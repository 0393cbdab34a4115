// Shows the configurator window after a board answered and its record was decoded, and saves
// the window with its menu bar as a PNG, in Russian or in the language named:
//   devconfig_screenshot <file.png> [language] [edited|tooltip|firmware|firmware-edits]
// With "edited", an input is changed afterwards and not written: the status line shows it, the
// caption stays the program's. With "tooltip", the pointer rests on the label "BCK_DSD OFF" and its
// tooltip shows. With "firmware", a firmware file is opened and "Обновить прошивку" pressed: the
// real question before the upload is on the screen over the window (and answered "Отмена"
// once taken); "firmware-edits" asks it with a change waiting.
#include "ComLed.h"
#include "Language.h"
#include "WindowHarness.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// A record as a board with a static LED matrix and a NOS DAC might hold it.
constexpr kv3::ConfigRecord kRecord = {
    0x01, 0x02, 0x02, 0x01, 0x00, 0x01, 0x00, 0x01, 0x05, 0x01, 0x06, 0x01, 0x03, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x01,
    0x00, 0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x00, 0x01};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("devconfig"));
    if (argc < 2 || argc > 4 || (argc >= 3 && !kv3::useLanguage(QString::fromLocal8Bit(argv[2])))) {
        std::fprintf(stderr, "usage: devconfig_screenshot <file.png> [ru|en] "
                             "[edited|tooltip|firmware|firmware-edits]\n");
        return 2;
    }
    kv3::testing::RecordingDialogs dialogs;
    kv3::UserDialogs::install(&dialogs);
    kv3::testing::FakePort port;
    kv3::testing::FormOnFakePort form(port);
    form.show(); // connects: the setup dialog (answered) and 01 04
    const QByteArray mode = argc == 4 ? QByteArray(argv[3]) : QByteArray();
    const bool firmware = mode.startsWith("firmware");
    QTemporaryDir files;

    // The board answers and sends its record once the window has connected.
    QTimer::singleShot(100, &app, [&] {
        form.boardAnswers(kRecord);
        // The lamp follows the serial port, which a fake port leaves closed; light it as on the cable.
        form.findChild<kv3::ComLed*>(QStringLiteral("ComLed2"))->setLit(true);
        if (mode == "edited" || mode == "firmware-edits") {
            auto* input = form.findChild<QComboBox*>(QStringLiteral("Inp3"));
            input->setCurrentIndex(6);
            emit input->activated(6);
        }
        if (firmware) {
            // A firmware file of 117 kB, opened through the menu; the question is the real box.
            const QString path = files.filePath(QStringLiteral("kv3-firmware-1.1.kv3"));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(117'248, '\x5a'));
            file.close();
            dialogs.fileAnswers << path;
            form.findChild<QAction*>(QStringLiteral("FileOpen1"))->trigger();
            kv3::UserDialogs::install(nullptr);
            QTimer::singleShot(0, &form, [&form] {
                form.findChild<QPushButton*>(QStringLiteral("Button6"))->click();
            });
        }
        if (mode == "tooltip") {
            // As the pointer resting on the label asks for it.
            auto* label = form.findChild<QWidget*>(QStringLiteral("LabelBckDsd"));
            const QPoint at(12, label->height() / 2);
            QHelpEvent hover(QEvent::ToolTip, at, label->mapToGlobal(at));
            QApplication::sendEvent(label, &hover);
        }
    });
    int status = 1;
    // Grab once the window has been laid out and painted.
    QTimer::singleShot(firmware ? 1200 : 600, &app, [&] {
        // With the frame's caption when asked for the edited window, and with the tooltip or
        // the question, a window of its own over the form.
        QRect area = form.frameGeometry();
        QWidget* box = QApplication::activeModalWidget();
        if (box)
            area = area.united(box->frameGeometry());
        const QPixmap shot = argc == 4 ? form.screen()->grabWindow(0, area.x(), area.y(),
                                                                   area.width(), area.height())
                                       : form.grab();
        status = shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        std::fprintf(stderr, "%s: %dx%d\n", argv[1], shot.width(), shot.height());
        if (box)
            box->close(); // "Отмена": nothing is sent
        kv3::UserDialogs::install(nullptr);
        app.quit();
    });
    app.exec();
    return status;
}
