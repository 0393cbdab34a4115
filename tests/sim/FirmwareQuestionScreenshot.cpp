// Shows the configurator's real window connected to kv3sim, sends it new firmware ("Записать"
// at the question before it), and saves the screen with the window and the real question that
// follows when the new firmware changed or erased the board's record (kv3sim's
// --record-after-firmware or --wipe-record-after-firmware), then answers it "Нет". Run it under
// a display (Xvfb).
//   devconfig_firmware_question_screenshot OUT.png [kv3sim options...]
#include "DevconfigSession.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("devconfig"));
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty() || args[0].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr,
                     "usage: devconfig_firmware_question_screenshot OUT.png [kv3sim options...]\n");
        return 2;
    }
    const QString out = QFileInfo(args[0]).absoluteFilePath();
    // The copy kept before the upload goes to a folder of this run.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    DevconfigSession s(args.mid(1) + QStringList{QStringLiteral("--quiet")});
    if (!s.waitForRecord()) {
        std::fprintf(stderr, "devconfig_firmware_question_screenshot: no record was read\n");
        return 1;
    }
    s.dialogs().fileAnswers << s.makeFile(QStringLiteral("kv3-firmware-1.1.kv3"), 11'000, 3);
    s.child<QAction>("FileOpen1")->trigger();
    s.dialogs().choices = {0};
    s.child<QPushButton>("Button6")->click();
    // From here on the real boxes: the success box is closed as a user would, the question is
    // taken, then answered "Нет".
    kv3::UserDialogs::install(nullptr);
    const QString done = QStringLiteral("Прошивка успешно обновлена!");
    int status = 1;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box->text() == done) {
            box->done(QMessageBox::Ok);
            return;
        }
        look.stop();
        QTimer::singleShot(500, box, [&, box] {
            const QRect area = s.form().frameGeometry().united(box->frameGeometry());
            const QPixmap shot =
                s.form().screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
            status = shot.save(out) ? 0 : 1;
            std::printf("%s\n", qPrintable(out));
            box->reject(); // "Нет"
            app.quit();
        });
    });
    look.start(100);
    QTimer::singleShot(60'000, &app, [&] {
        std::fprintf(stderr, "devconfig_firmware_question_screenshot: no question came\n");
        app.exit(1);
    });
    app.exec();
    return status;
}
