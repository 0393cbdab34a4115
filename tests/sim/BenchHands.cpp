// The user's hands for the configurator's benchmark: a Qt generic plugin that the real devconfig
// process loads at start (QT_QPA_GENERIC_PLUGINS=kv3_bench_hands, QT_PLUGIN_PATH naming the
// folder above generic/). It answers the port setup dialog with the given port, opens the
// given files through the file dialogs, presses "Обновить изображения" and "Обновить прошивку"
// as a user would, takes note of the success boxes, and closes the window after the last
// round. It knows the window by its controls' object names only.
//
// KV3_BENCH_HANDS="port=/dev/pts/N;pictures=FILE;firmware=FILE;rounds=N[;listen=1]"
//
// listen=1: on a desktop session, a listener for the accessibility events of every object, window
// and focus change is registered as a screen reader registers one, so that the program's bridge
// sends them all (without a listener it sends almost none).
//
// On stderr: whether the accessibility bridge is active, each upload's end, and any box that
// was not a success (the process then exits with status 3).
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDialog>
#include <QFileDialog>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kPicturesDone = QStringLiteral("Изображения успешно обновлены!");
const QString kFirmwareDone = QStringLiteral("Прошивка успешно обновлена!");
// The question before new firmware goes up, and its answer that sends it.
const QString kFirmwareQuestion = QStringLiteral("Записать прошивку ");
const QString kFirmwareYes = QStringLiteral("Записать");

class Hands : public QObject {
public:
    explicit Hands(const QString& script) {
        for (const QString& item : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq > 0)
                script_.insert(item.left(eq), item.mid(eq + 1));
        }
        rounds_ = std::max(1, script_.value(QStringLiteral("rounds"), QStringLiteral("1")).toInt());
        if (script_.value(QStringLiteral("listen")) == QLatin1String("1"))
            listen();
        // Looks around a few times a second; nothing of it runs while an upload waits for its
        // end but this timer.
        look_.setInterval(50);
        connect(&look_, &QTimer::timeout, this, &Hands::lookAround);
        look_.start();
    }

private:
    enum class Step {
        OpenPictures,
        SendPictures,
        PicturesSent,
        OpenFirmware,
        SendFirmware,
        FirmwareSent,
        Closing
    };

    void lookAround() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
            return;
        }
        QMainWindow* window = mainWindow();
        if (!window || !window->isVisible())
            return;
        switch (step_) {
        case Step::OpenPictures:
            open(window, "FileOpen2", QStringLiteral("pictures"), Step::SendPictures);
            break;
        case Step::SendPictures:
            press(window, "Button1", Step::PicturesSent);
            break;
        case Step::OpenFirmware:
            open(window, "FileOpen1", QStringLiteral("firmware"), Step::SendFirmware);
            break;
        case Step::SendFirmware:
            press(window, "Button6", Step::FirmwareSent);
            break;
        case Step::PicturesSent:
        case Step::FirmwareSent:
        case Step::Closing:
            break;
        }
    }

    // The screen reader's part: its event listeners, registered with the accessibility registry.
    static void listen() {
        const QDBusMessage address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        const QDBusConnection bus = QDBusConnection::connectToBus(
            address.arguments().value(0).toString(), QStringLiteral("kv3_bench_listener"));
        int registered = 0;
        for (const char* event : {"object:", "window:", "focus:"}) {
            QDBusMessage m = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("/org/a11y/atspi/registry"),
                QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
            m << QString::fromLatin1(event) << QStringList() << QString();
            registered += bus.call(m).type() == QDBusMessage::ReplyMessage;
        }
        std::fprintf(stderr, "hands: event listeners registered: %d of 3\n", registered);
    }

    static QMainWindow* mainWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(w))
                return main;
        return nullptr;
    }

    void open(QMainWindow* window, const char* action, const QString& file, Step next) {
        auto* a = window->findChild<QAction*>(QString::fromLatin1(action));
        if (!a || !a->isEnabled())
            return;
        pendingFile_ = script_.value(file);
        step_ = next;
        // The action's handler runs the file dialog modally: it starts after this look.
        QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
    }

    void press(QMainWindow* window, const char* button, Step next) {
        auto* b = window->findChild<QPushButton*>(QString::fromLatin1(button));
        if (!b || !b->isEnabled())
            return;
        step_ = next;
        if (!reported_) {
            // The bridge comes up a while after the start: its state is told as the first
            // upload starts.
            reported_ = true;
            std::fprintf(stderr, "hands: accessibility %s, platform %s\n",
                         QAccessible::isActive() ? "active" : "not active",
                         qPrintable(QGuiApplication::platformName()));
        }
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
    }

    void answer(QWidget* modal) {
        if (modal->objectName() == QLatin1String("PortSetupDialog")) {
            if (auto* port = modal->findChild<QComboBox*>(QStringLiteral("port")))
                port->setEditText(script_.value(QStringLiteral("port")));
            static_cast<QDialog*>(modal)->accept();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // The path typed into the name field, then Enter.
            if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(pendingFile_);
            static_cast<QDialog*>(files)->accept(); // QFileDialog::accept, as Enter does
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const QString text = box->text();
            if (step_ == Step::FirmwareSent && text.startsWith(kFirmwareQuestion)) {
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == kFirmwareYes)
                        button->click();
                return;
            }
            box->done(QMessageBox::Ok);
            if (step_ == Step::PicturesSent && text == kPicturesDone) {
                std::fprintf(stderr, "hands: pictures sent (round %d)\n", round_ + 1);
                step_ = Step::OpenFirmware;
            } else if (step_ == Step::FirmwareSent && text == kFirmwareDone) {
                std::fprintf(stderr, "hands: firmware sent (round %d)\n", round_ + 1);
                step_ = ++round_ < rounds_ ? Step::OpenPictures : Step::Closing;
                if (step_ == Step::Closing)
                    QTimer::singleShot(300, this, [] {
                        if (QMainWindow* window = mainWindow())
                            window->close();
                    });
            } else {
                std::fprintf(stderr, "hands: unexpected box: %s\n", qPrintable(text));
                std::exit(3);
            }
        }
    }

    QHash<QString, QString> script_;
    QTimer look_;
    QString pendingFile_;
    Step step_ = Step::OpenPictures;
    int round_ = 0;
    int rounds_ = 1;
    bool reported_ = false;
};

} // namespace

class BenchHandsPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "BenchHands.json")
public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare(QLatin1String("kv3_bench_hands"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new Hands(qEnvironmentVariable("KV3_BENCH_HANDS"));
    }
};

#include "BenchHands.moc"
