// Shows the configurator window after a board answered and its record was decoded, and saves
// the window with its menu bar as a PNG, in Russian or in the language named:
//   devconfig_screenshot <file.png> [language] [edited|tooltip]
// With "edited", an input is changed afterwards and not written: the status line shows it, the
// caption stays the program's. With "tooltip", the pointer rests on the label "BCK_DSD OFF" and its
// tooltip shows.
#include "ComLed.h"
#include "Language.h"
#include "WindowHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QScreen>
#include <QPixmap>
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
        std::fprintf(stderr, "usage: devconfig_screenshot <file.png> [ru|en] [edited|tooltip]\n");
        return 2;
    }
    kv3::testing::RecordingDialogs dialogs;
    kv3::UserDialogs::install(&dialogs);
    kv3::testing::FakePort port;
    kv3::testing::FormOnFakePort form(port);
    form.show(); // connects: the setup dialog (answered) and 01 04

    // The board answers and sends its record once the window has connected.
    QTimer::singleShot(100, &app, [&] {
        form.boardAnswers(kRecord);
        // The lamp follows the serial port, which a fake port leaves closed; light it as on the cable.
        form.findChild<kv3::ComLed*>(QStringLiteral("ComLed2"))->setLit(true);
        if (argc == 4 && QByteArray(argv[3]) == "edited") {
            auto* input = form.findChild<QComboBox*>(QStringLiteral("Inp3"));
            input->setCurrentIndex(6);
            emit input->activated(6);
        }
        if (argc == 4 && QByteArray(argv[3]) == "tooltip") {
            // As the pointer resting on the label asks for it.
            auto* label = form.findChild<QWidget*>(QStringLiteral("LabelBckDsd"));
            const QPoint at(12, label->height() / 2);
            QHelpEvent hover(QEvent::ToolTip, at, label->mapToGlobal(at));
            QApplication::sendEvent(label, &hover);
        }
    });
    int status = 1;
    // Grab once the window has been laid out and painted.
    QTimer::singleShot(600, &app, [&] {
        // With the frame's caption when asked for the edited window, and with the tooltip, a
        // window of its own over the form.
        const QPixmap shot =
            argc == 4 ? form.screen()->grabWindow(0, form.frameGeometry().x(),
                                                  form.frameGeometry().y(),
                                                  form.frameGeometry().width(),
                                                  form.frameGeometry().height())
                      : form.grab();
        status = shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        std::fprintf(stderr, "%s: %dx%d\n", argv[1], shot.width(), shot.height());
        kv3::UserDialogs::install(nullptr);
        app.quit();
    });
    app.exec();
    return status;
}
