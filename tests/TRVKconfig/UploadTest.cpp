// The editor's real window and serial port sending its pictures to the simulated board on a
// pseudo-terminal. What the board stored is checked byte for byte against what a save writes,
// and every end leaves the editor's work as it was.
#include "EditorWindow.h"
#include "PortMemory.h"
#include "RecordingDialogs.h"
#include "SimProcess.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace trvk;
using namespace std::chrono_literals;

namespace {

const QString kPicturesUpdated = QStringLiteral("Изображения успешно обновлены!");
const QString kStalled = QStringLiteral("Kestrivane V3 перестал отвечать во время передачи.");
const QString kNoBoard = QStringLiteral("Kestrivane V3 не подключен к этому порту!");
const QString kNoMatrix = QStringLiteral(
    "Изображения не отправлены: индикатор платы — «Аналог Dorvik V2/V3», а не светодиодная "
    "матрица.");

// What the user has made in the editor, as far as any command can tell.
struct EditorState {
    QByteArray set; // the image set in memory
    Image shown{};  // the panel's working copy
    int slot = 0;
    int display = 0;
    int zeroStream = 0;
    bool modified = false;
    int historyIndex = 0;
    QString title;
    bool operator==(const EditorState&) const = default;
};

void PrintTo(const EditorState& s, std::ostream* os) {
    *os << "set " << qHash(s.set) << ", shown "
        << qHash(QByteArrayView(s.shown.data(), s.shown.size())) << ", slot " << s.slot
        << ", options " << s.display << "/" << s.zeroStream << ", modified " << s.modified
        << ", history at " << s.historyIndex << ", title " << s.title.toStdString();
}

// The editor against kv3sim: the port setup dialog is answered with the board's device.
class EditorAndBoard {
public:
    explicit EditorAndBoard(const QStringList& simArguments) : sim(simArguments) {
        dialogs.device = sim.devicePath();
        form.show();
        // The first activation sets the editor's start state.
        if (!QTest::qWaitForWindowActive(&form))
            throw std::runtime_error("the window was never activated");
    }

    template <typename T = QWidget> T* control(const char* name) {
        return form.findChild<T*>(QString::fromLatin1(name));
    }

    // Pictures in every slot, an edit on the panel not recorded yet, the second display option.
    void makeWork() {
        ImageSet set{};
        const QByteArray noise = randomBytes(PictureFileSize, 5);
        for (int slot = 0; slot < SlotCount; ++slot)
            for (int b = 0; b < ImageBytes; ++b)
                set.images[std::size_t(slot)][std::size_t(b)] =
                    (noise[slot * ImageBytes + b] & 3) == 0 ? 1 : 0;
        form.model().load(set);
        form.model().switchTo(7);
        Image edited = form.model().shown();
        edited[0] ^= 1;
        edited[100] ^= 1;
        form.model().changeShown(edited);
        form.model().chooseOption(Option::Display, 1);
    }

    EditorState state() {
        const ImageSet& set = form.imageSet();
        return {QByteArray(reinterpret_cast<const char*>(&set), sizeof set),
                form.model().shown(),
                form.currentSlot(),
                form.model().option(Option::Display),
                form.model().option(Option::ZeroStream),
                form.model().isModified(),
                form.model().history().index(),
                form.windowTitle()};
    }

    void send() { control<QAction>("FileSendToBoard")->trigger(); }
    bool sending() { return form.boardUpload().running(); }
    // The editing commands are usable, and nothing of the upload shows.
    void expectIdle() {
        EXPECT_FALSE(sending());
        for (const char* name : {"FileOpen1", "FileOpen2", "FileSendToBoard", "EditUndo",
                                 "EditShiftLeft", "EditInvert", "EditText"})
            EXPECT_TRUE(control<QAction>(name)->isEnabled()) << name;
        for (const char* name : {"Button3", "ComboBox1", "ComboBox2", "Shape1"})
            EXPECT_TRUE(control(name)->isEnabled()) << name;
        EXPECT_FALSE(control("sendProgress")->isVisible());
        EXPECT_FALSE(control("sendCancel")->isVisible());
    }

    SimProcess sim;
    trvktest::RecordingDialogs dialogs;
    EditorWindow form;
};

QByteArray frameOf(const QJsonObject& transfer) {
    return QByteArray::fromHex(transfer["frame"].toString().toLatin1());
}

} // namespace

TEST(SendToBoard, TheBoardStoresExactlyWhatASaveWrites) {
    struct Case {
        const char* name;
        QStringList args;
    } cases[] = {
        // At the line speed of a real board, so that the upload can be watched under way.
        {"the LED matrix, 115200 baud", {"--baud", "115200"}},
        // Sent as the configurator sends them after its factory defaults.
        {"no valid record", {"--record", hexArg(QByteArray(41, char(0xff)))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorAndBoard s(c.args);
        s.makeWork();
        const EditorState before = s.state();
        const QSize client = s.control("centralwidget")->size();

        s.send();
        ASSERT_TRUE(s.sending());
        // Viewing goes on; editing waits, and says why.
        for (const char* name : {"FileOpen1", "FileOpen2", "FileSendToBoard", "EditUndo",
                                 "EditShiftLeft", "EditInvert", "EditText"})
            EXPECT_FALSE(s.control<QAction>(name)->isEnabled()) << name;
        for (const char* name : {"Button3", "ComboBox1", "ComboBox2", "Shape1"}) {
            EXPECT_FALSE(s.control(name)->isEnabled()) << name;
            EXPECT_EQ(s.control(name)->toolTip(),
                      QStringLiteral("Недоступно, пока изображения отправляются на плату."))
                << name;
        }
        EXPECT_TRUE(s.control("ListBox1")->isEnabled());
        EXPECT_TRUE(s.control<QAction>("FileSaveAs1")->isEnabled());
        EXPECT_TRUE(s.control("sendProgress")->isVisible());
        EXPECT_TRUE(s.control<QLabel>("sendState")->text().contains(s.sim.devicePath()));
        EXPECT_EQ(s.control("centralwidget")->size(), client);
        if (c.args.contains("--baud")) {
            // The rate and time left come while it runs.
            ASSERT_TRUE(waitUntil(
                [&] { return !s.control<QLabel>("sendRate")->text().isEmpty() || !s.sending(); }));
            EXPECT_TRUE(s.sending());
            EXPECT_TRUE(s.control<QLabel>("sendRate")->text().contains(QStringLiteral("осталось")));
            EXPECT_GT(s.control<QProgressBar>("sendProgress")->value(), 0);
        }
        ASSERT_TRUE(waitUntil([&] { return !s.sending(); }, 20000));
        EXPECT_EQ(s.dialogs.messages, QStringList{kPicturesUpdated});
        EXPECT_TRUE(s.dialogs.errors.isEmpty()) << s.dialogs.errors.join('|').toStdString();
        EXPECT_EQ(s.state(), before);
        s.expectIdle();
        EXPECT_EQ(s.control("centralwidget")->size(), client);
        EXPECT_EQ(s.control("Button3")->toolTip(),
                  QStringLiteral("Погасить все светодиоды выбранного состояния."));

        // The chosen port is remembered where the configurator looks for it, and a second send
        // shows the port list again with that port selected.
        EXPECT_EQ(kv3::rememberedPort(kv3::portStore())->portName, s.sim.devicePath());
        s.send();
        ASSERT_TRUE(waitUntil([&] { return !s.sending(); }, 20000));
        EXPECT_EQ(s.dialogs.portSetups, 2);
        EXPECT_EQ(s.dialogs.offeredPorts.value(1), s.sim.devicePath());
        EXPECT_EQ(s.dialogs.messages, (QStringList{kPicturesUpdated, kPicturesUpdated}));

        // A save now writes what the board holds.
        QTemporaryDir dir;
        const QString saved = dir.filePath("saved.pct");
        ASSERT_TRUE(s.form.saveFileAs(saved));
        const QByteArray file = trvktest::readFile(saved);
        ASSERT_EQ(file.size(), PictureFileSize);
        EXPECT_TRUE(s.sim.stored("pictures.pct") == file);

        const QJsonObject t = s.sim.stop();
        EXPECT_EQ(kinds(t), (QStringList{"identify", "read-config", "pictures", "disconnect",
                                         "identify", "read-config", "pictures", "disconnect"}));
        for (const QJsonObject& upload : transfersOf(t, "pictures")) {
            EXPECT_EQ(frameOf(upload).toHex(' '), "01 08 5a c2");
            EXPECT_EQ(upload["exchanges"].toArray().size(), 727);
            EXPECT_EQ(upload["status"].toString(), "done");
            EXPECT_TRUE(answers(upload) == file);
        }
        EXPECT_TRUE(t["unexpected"].toArray().isEmpty());
    }
}

TEST(SendToBoard, EveryOtherEndTellsWhyAndLeavesTheEditorAsItWas) {
    QByteArray analog = kCustomRecord;
    analog[0] = 0;
    struct Case {
        const char* name;
        QStringList args;
        QString message; // a box, or
        QString error;   // an error box (the start of it)
        QStringList kinds;
        bool stored; // the board has all the pictures (but never says so)
    } cases[] = {
        {"the board stops answering",
         {"--no-done"},
         {},
         kStalled,
         {"identify", "read-config", "pictures", "disconnect"},
         true},
        {"the device goes away",
         {"--hangup-after", "5"},
         {},
         QStringLiteral("Связь с COM-портом"),
         {"identify", "read-config", "pictures"},
         false},
        {"a board without the LED matrix",
         {"--record", hexArg(analog)},
         kNoMatrix,
         {},
         {"identify", "read-config", "disconnect"},
         false},
        {"no board answers", {"--no-identify"}, kNoBoard, {}, {"identify"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorAndBoard s(c.args);
        s.form.boardUpload().connection().setStallTimeout(1000);
        s.makeWork();
        const EditorState before = s.state();

        s.send();
        ASSERT_TRUE(s.sending());
        ASSERT_TRUE(waitUntil([&] { return !s.sending(); }, 20000));
        QCoreApplication::sendPostedEvents();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(s.dialogs.messages.isEmpty()) << s.dialogs.messages.join('|').toStdString();
            ASSERT_EQ(s.dialogs.errors.size(), 1);
            EXPECT_TRUE(s.dialogs.errors[0].startsWith(c.error))
                << s.dialogs.errors[0].toStdString();
        } else {
            EXPECT_EQ(s.dialogs.messages, QStringList{c.message});
            EXPECT_TRUE(s.dialogs.errors.isEmpty()) << s.dialogs.errors.join('|').toStdString();
        }
        EXPECT_EQ(s.state(), before);
        s.expectIdle();

        // Whatever the end, the next send asks for the port, the one tried last selected while
        // it is there (a device that went away is not offered).
        s.dialogs.device.clear(); // the user cancels the dialog
        s.send();
        EXPECT_EQ(s.dialogs.portSetups, 2);
        if (!c.args.contains("--hangup-after")) {
            EXPECT_EQ(s.dialogs.offeredPorts.value(1), s.sim.devicePath());
        }
        EXPECT_FALSE(s.sending());

        if (c.args.contains("--hangup-after")) {
            ASSERT_TRUE(s.sim.waitForExit(10s));
        }
        const QJsonObject t = c.args.contains("--hangup-after") ? s.sim.transcript() : s.sim.stop();
        EXPECT_EQ(kinds(t), c.kinds);
        EXPECT_EQ(s.sim.stored("pictures.pct").size(), c.stored ? PictureFileSize : 0);
    }
}

TEST(SendToBoard, CancelStopsTheUploadAndReleasesTheBoard) {
    EditorAndBoard s({"--baud", "115200"});
    s.makeWork();
    const EditorState before = s.state();
    s.send();
    ASSERT_TRUE(waitUntil(
        [&] { return s.control<QProgressBar>("sendProgress")->value() >= 10 || !s.sending(); }));
    ASSERT_TRUE(s.sending());
    QTest::mouseClick(s.control<QPushButton>("sendCancel"), Qt::LeftButton);
    EXPECT_FALSE(s.sending());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(s.dialogs.messages.isEmpty()) << s.dialogs.messages.join('|').toStdString();
    EXPECT_TRUE(s.dialogs.errors.isEmpty()) << s.dialogs.errors.join('|').toStdString();
    EXPECT_EQ(s.state(), before);
    s.expectIdle();

    // The board, waiting for a chunk, gets 01 09 instead, and keeps its old pictures.
    ASSERT_TRUE(waitUntil([&] { return s.sim.log().contains("then nothing"); }))
        << s.sim.log().toStdString();
    const QJsonObject t = s.sim.stop();
    const QList<QJsonObject> uploads = transfersOf(t, "pictures");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0]["status"].toString(), "host-timeout");
    const QByteArray received = answers(uploads[0]);
    EXPECT_TRUE(received.endsWith(QByteArray::fromHex("0109")))
        << received.right(8).toHex(' ').toStdString();
    EXPECT_EQ(received.size() % 32, 2);
    EXPECT_TRUE(s.sim.stored("pictures.pct").isEmpty());
}
