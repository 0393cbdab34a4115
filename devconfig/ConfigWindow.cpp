#include "ConfigWindow.h"

#include "AboutMenu.h"
#include "BoardTexts.h"
#include "ComLed.h"
#include "CommonTexts.h"
#include "FormControl.h"
#include "LanguageMenu.h"
#include "MenuBarKeys.h"
#include "PortMemory.h"
#include "PortSetupDialog.h"
#include "RadioGroup.h"
#include "ScrollWhenCut.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "WindowHelp.h"
#include "WindowPlacement.h"
#include "ui_ConfigWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>

namespace devconfig {

namespace {

constexpr int kClientWidth = 649;
constexpr int kClientHeight = 487;

// The window's fonts: a plain sans font of 11 pixels, 13 for the larger labels, bold 16 for
// the version.
QFont windowFont(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// "Обновить конфиг" answers Ctrl+U. A button's key is set after its text: the form's
// retranslation sets the text, and QAbstractButton::setText replaces the key with the text's
// mnemonic (none here).
void setButtonKeys(QPushButton& writeRecord) {
    writeRecord.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
}

} // namespace

ConfigWindow::ConfigWindow(QWidget* parent) : ConfigWindow(nullptr, parent) {}

ConfigWindow::ConfigWindow(kv3::SerialIo& io, QWidget* parent) : ConfigWindow(&io, parent) {}

ConfigWindow::ConfigWindow(kv3::SerialIo* io, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::ConfigWindow>()), connection_(io),
      firmware_(connection_), boxes_(this) {
    ui->setupUi(this);
    controls_ = findControls(*this);
    setButtonKeys(*controls_.writeRecord);
    showSharedTexts();
    kv3::addLanguageMenu(*this);
    kv3::addAboutMenu(*this, QStringLiteral("devconfig"),
                      [] { return texts::text(texts::kCaption); });
    // The port chosen last, when it is there; otherwise the default port.
    port().setSettings(kv3::offeredPort([this] { return port().settings(); }));
    buildControls();
    connectControls();
    connectLink();
    kv3::keepGroupsInFormOrder(*this);
    // After a lost connection the port is watched until it is back, then connected anew.
    connection_.setWatchesForReplug(true);
    applyEnables();

    // A fixed client area with the menu bar above it; no resizing, no maximising.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    controls_.client->setFixedSize(kClientWidth, kClientHeight);
    // A line below the client area tells the rate and time left of an upload.
    auto* line = new QStatusBar(this);
    line->setObjectName(QStringLiteral("transferLine"));
    line->setSizeGripEnabled(false);
    setStatusBar(line);
    setFixedSize(kClientWidth,
                 kClientHeight + menuBar()->sizeHint().height() + line->sizeHint().height());
    scrollClientWhenCut(*this);
    kv3::placeOnScreen(*this);
    kv3::addMenuBarKeys(*this);
}

ConfigWindow::~ConfigWindow() = default;

// The controls by the object names the form gives them.
ConfigWindow::Controls ConfigWindow::findControls(const QWidget& form) {
    using kv3::formControl;
    const auto action = [&form](const char* name) { return formControl<QAction>(form, name); };
    const auto widget = [&form](const char* name) { return formControl<QWidget>(form, name); };
    return {
        .client = widget("centralwidget"),
        .version = formControl<QLabel>(form, "ProgVersion"),
        .portLamp = formControl<kv3::ComLed>(form, "ComLed2"),
        .progressBar = formControl<QProgressBar>(form, "ProgressBar1"),
        .log = formControl<QPlainTextEdit>(form, "Memo1"),
        .writeRecord = formControl<QPushButton>(form, "Button5"),
        .sendFirmware = formControl<QPushButton>(form, "Button6"),
        .sendPictures = formControl<QPushButton>(form, "Button1"),
        .openFirmware = action("FileOpen1"),
        .openPictures = action("FileOpen2"),
        .saveRecord = action("SaveConfig"),
        .loadRecord = action("LoadConfig"),
        .restoreCopy = action("RestoreConfig"),
        .disconnect = action("FileDisconnect"),
        .fileMenu = formControl<QMenu>(form, "File1"),
        .exit = action("FileExit1"),
        .setUpPort = action("setupCOMport"),
        .recordParts = {widget("MCLK1"), widget("GroupBox2"), widget("GroupBox4"),
                        widget("GroupBox1"), widget("DISPLAY_TYPE")},
    };
}

void ConfigWindow::buildControls() {
    setFont(windowFont(11));
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("largeFont").toBool())
            label->setFont(windowFont(13));
    fitLabels();
    controls_.version->setFont(windowFont(16, true));
    controls_.version->setText(QString());

    records_ = new RecordControls(this);
    showWindowHelp(*this);
    unwritten_ = new UnwrittenEdits(
        *this, [this] { showStatusLine(); }, [] { return texts::text(texts::kCaption); });
    // A change of the user's, or a file's record shown: the picture entry follows the display.
    // A file loaded with no board is edited in the window until a board is connected.
    const auto edited = [this] {
        offlineFile_ = offlineFile_ || connection_.enables().setupPort;
        unwritten_->set(true);
        showPictureEntry(kv3::takesPictures(records_->model().record()));
    };
    connect(records_, &RecordControls::changedByUser, this, edited);
    connect(records_, &RecordControls::loaded, this, edited);
    connect(records_, &RecordControls::told, this, [this](bool error, const QString& text) {
        boxes_.show(error ? kv3::BoxQueue::Kind::Error : kv3::BoxQueue::Kind::Message, text);
    });

    controls_.portLamp->bind(&port());
    progress_ = new kv3::PacedProgress(*controls_.progressBar);
    controls_.log->setReadOnly(true);
}

void ConfigWindow::fitLabels() {
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->text().isEmpty())
            label->adjustSize(); // labels take the size of their text
}

void ConfigWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

// Every text in the language chosen now; the selections, the record with them, and the log stay.
void ConfigWindow::retranslate() {
    ui->retranslateUi(this);
    setButtonKeys(*controls_.writeRecord);
    showSharedTexts();
    fitLabels();
    records_->showAll();
    showWindowHelp(*this);
    unwritten_->showCaption();
    showStatusLine();
}

void ConfigWindow::showSharedTexts() {
    controls_.fileMenu->setTitle(kv3::commonTexts::text(kv3::commonTexts::kFileMenu));
    controls_.exit->setText(kv3::commonTexts::text(kv3::commonTexts::kExitItem));
}

// An upload shows its rate and time left; otherwise the line tells of changes not written to
// the board, or of the board's return, or nothing.
void ConfigWindow::showStatusLine() {
    if (connection_.uploading()) {
        if (connection_.estimate().known())
            statusBar()->showMessage(connection_.estimate().text());
    } else if (unwritten_ && unwritten_->pending()) {
        statusBar()->showMessage(texts::text(texts::kUnwritten));
    } else if (reconnected_) {
        statusBar()->showMessage(texts::text(texts::kReconnected).trimmed());
    } else {
        statusBar()->clearMessage();
    }
}

void ConfigWindow::connectControls() {
    connect(controls_.writeRecord, &QPushButton::clicked, this, &ConfigWindow::writeConfig);
    connect(controls_.sendFirmware, &QPushButton::clicked, this, &ConfigWindow::uploadFirmware);
    connect(controls_.sendPictures, &QPushButton::clicked, this, &ConfigWindow::uploadPictures);
    connect(controls_.openFirmware, &QAction::triggered, this, &ConfigWindow::openFirmwareFile);
    connect(controls_.openPictures, &QAction::triggered, this, &ConfigWindow::openPictureFile);
    connect(controls_.saveRecord, &QAction::triggered, records_, &RecordControls::saveChosenFile);
    connect(controls_.loadRecord, &QAction::triggered, records_, &RecordControls::loadChosenFile);
    connect(controls_.restoreCopy, &QAction::triggered, records_,
            &RecordControls::restoreChosenCopy);
    connect(controls_.disconnect, &QAction::triggered, this, &ConfigWindow::disconnectBoard);
    connect(controls_.exit, &QAction::triggered, this, &ConfigWindow::close);
    connect(controls_.setUpPort, &QAction::triggered, this, &ConfigWindow::setUpPort);
}

void ConfigWindow::connectLink() {
    using kv3::BoardConnection;
    BoardConnection* c = &connection_;
    connect(c, &BoardConnection::versionRead, this, &ConfigWindow::showVersion);
    // The reads of new firmware's check are shown once it has ended.
    connect(c, &BoardConnection::recordRead, this, [this](const kv3::ConfigRecord& r) {
        if (!firmware_.running())
            unwritten_->boardRecordRead(r, boxes_, [this](auto& s) { showRecord(s); }, [this] {
                writeConfig();
            });
    });
    connect(c, &BoardConnection::progressed, this, &ConfigWindow::setProgress);
    connect(c, &BoardConnection::logged, this, &ConfigWindow::appendLog);
    connect(c, &BoardConnection::stateChanged, this, &ConfigWindow::linkChanged);
    // Boxes are modal: they open once the link's step has returned.
    connect(c, &BoardConnection::message, this, &ConfigWindow::showMessage, Qt::QueuedConnection);
    connect(c, &BoardConnection::finished, this, &ConfigWindow::showFinished, Qt::QueuedConnection);
    connect(
        c, &BoardConnection::failed, this,
        [this](kv3::LinkFailure, const QString& message) { showError(message); },
        Qt::QueuedConnection);
    connect(c, &BoardConnection::noBoard, this, &ConfigWindow::showNoBoard, Qt::QueuedConnection);
    connect(c, &BoardConnection::reconnected, this, [this] {
        appendLog(texts::text(texts::kReconnected));
        reconnected_ = true;
        showStatusLine();
    });
    connect(c, &BoardConnection::estimateChanged, this, &ConfigWindow::showStatusLine);
    connect(c, &BoardConnection::uploadingChanged, this, [this] {
        reconnected_ = false;
        showStatusLine();
    });
    connect(&firmware_, &kv3::FirmwareUpdate::ended, this, &ConfigWindow::firmwareEnded,
            Qt::QueuedConnection);
    // A write the user asked for on closing: the window stays when it fails.
    connect(c, &BoardConnection::failed, this, [this] { closeAfterWrite_ = false; });
}

// The one place that sets the enabled state of the link's controls.
void ConfigWindow::applyEnables() {
    const kv3::ControlEnables e = connection_.enables();
    for (QWidget* w : controls_.recordParts)
        w->setEnabled(e.config || (e.setupPort && offlineFile_));
    controls_.writeRecord->setEnabled(e.writeConfig);
    controls_.sendFirmware->setEnabled(e.writeFirmware);
    controls_.sendPictures->setEnabled(e.writePictures);
    controls_.openFirmware->setEnabled(e.openFiles);
    controls_.openPictures->setEnabled(e.openFiles && pictureEntryAllowed_);
    controls_.setUpPort->setEnabled(e.setupPort);
    controls_.disconnect->setEnabled(!e.setupPort);
    // Kept and loaded while no transfer runs (a load changes controls that a running write has
    // already encoded), with the board or without one.
    for (QAction* a : {controls_.saveRecord, controls_.loadRecord, controls_.restoreCopy})
        a->setEnabled(e.writeConfig || e.setupPort);
}

void ConfigWindow::linkChanged() {
    applyEnables();
    // A write transfer is starting: its frame has not gone out yet. Painting the locked controls
    // now keeps that repaint out of the time the board waits for the answer to its first request.
    const kv3::LinkState state = connection_.state();
    if ((state == kv3::lkWriteConfig || connection_.uploading()) && isVisible())
        repaint();
}

// --- the record in the controls

// The link has already put the factory defaults in place of a record that is not valid.
void ConfigWindow::showRecord(const kv3::ConfigRecord& record) {
    records_->show(record);
    offlineFile_ = false;
    unwritten_->set(false);
    showPictureEntry(kv3::takesPictures(record));
}

void ConfigWindow::showPictureEntry(bool allowed) {
    pictureEntryAllowed_ = allowed;
    applyEnables();
}

// --- connection

// The window counts as activated when it first appears: under a window system that gives it
// no focus of its own (no window manager) it would otherwise never connect.
void ConfigWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // Run after the activation has been handled, since the sequence opens a modal dialog.
    QTimer::singleShot(0, this, &ConfigWindow::connectBoard);
}

void ConfigWindow::setUpPort() {
    connection_.stopWatching();
    connectBoard();
}

void ConfigWindow::connectBoard() {
    connection_.beginConnect();
    if (!choosePort())
        return;
    connection_.setDefaultFilesFolder(QDir::currentPath());
    // Nothing is sent and no time-out runs when the port will not open; "настроить.." can try
    // again.
    if (const auto error = connection_.openAndIdentify())
        showError(*error);
}

bool ConfigWindow::choosePort() {
    const auto chosen = kv3::choosePort(this, port().settings(), &probe_);
    if (!chosen)
        return false;
    try {
        port().setSettings(*chosen);
    } catch (const kv3::PortError&) {
        // A new name closed the port and the new one would not open: the open tells why.
    }
    return true;
}

void ConfigWindow::disconnectBoard() {
    connection_.release();
    controls_.version->clear();
    reconnected_ = false;
    applyEnables();
    showStatusLine();
}

// The board did not answer in time. A reply that comes while the message is open identifies
// the board and closes the message; otherwise the port closes once the user dismissed it.
void ConfigWindow::showNoBoard() {
    if (connection_.watching())
        return; // the returned port has no board on it (yet): the watch goes on quietly
    boxes_.show(
        kv3::BoxQueue::Kind::Message, kv3::texts::text(kv3::texts::kNoBoard),
        [this] { connection_.noBoardDismissed(); }, [this] { return connection_.identified(); });
}

// Changes not written to the board are not lost without a word: "Да" writes them and closes
// the window once the write has ended (a failed write keeps it open), "Нет" closes, "Отмена"
// stays.
void ConfigWindow::closeEvent(QCloseEvent* event) {
    if (closeAfterWrite_) {
        event->ignore(); // the write is under way
        return;
    }
    if (unwritten_->pending() && connection_.enables().writeConfig) {
        const kv3::KeepChanges answer =
            kv3::askAboutChanges(this, texts::text(texts::kWriteChanges));
        if (answer != kv3::KeepChanges::No) {
            event->ignore();
            closeAfterWrite_ = answer == kv3::KeepChanges::Yes;
            if (closeAfterWrite_)
                writeConfig();
            return;
        }
    }
    connection_.release();
    QMainWindow::closeEvent(event);
}

// --- transfers and files

// A request the link refused with a reason: the reason is shown.
void ConfigWindow::tell(const kv3::LinkOutcome& outcome) {
    if (!outcome.message.isEmpty())
        showMessage(outcome.message);
}

void ConfigWindow::writeConfig() {
    tell(connection_.writeRecord(records_->model().record()));
}

// A copy of the board's record is kept first; nothing goes up when it cannot be written.
void ConfigWindow::uploadFirmware() {
    firmware_.start({}, port().settings().portName, false);
}

// New firmware ended: a copy that could not be kept stopped it; a board that did not come back
// is let go and told of; a record the firmware changed or erased is offered back from the copy
// ("Нет" shows the board's record).
void ConfigWindow::firmwareEnded(const kv3::FirmwareUpdate::Result& r) {
    using Record = kv3::FirmwareUpdate::Record;
    const QString copy = r.copyPath.isEmpty()
                             ? QString()
                             : QLatin1Char('\n') + texts::text(texts::kCopyKeptAt).arg(r.copyPath);
    if (r.end == kv3::FirmwareUpdate::End::CopyFailed) {
        showError(r.message);
    } else if (r.end == kv3::FirmwareUpdate::End::Refused) {
        tell(kv3::LinkOutcome::refused(r.message));
    } else if (r.end == kv3::FirmwareUpdate::End::NoNewVersion) {
        disconnectBoard(); // the port can be set up again
        showError(texts::text(texts::kNoReturn) + copy);
    } else if (r.end == kv3::FirmwareUpdate::End::Done && r.recordLost()) {
        boxes_.ask(texts::text(texts::kFirmwareChangedRecord), [this, shown = r.shown()](bool yes) {
            if (!yes || !firmware_.restoreCopy())
                showRecord(shown);
        });
    } else if (r.record == Record::Restored || r.record == Record::NotRestored) {
        showRecord(r.shown());
        if (r.record == Record::NotRestored)
            showError(texts::text(texts::kCopyNotRestored)
                          .arg(kv3::fieldKeys(r.differing).join(QStringLiteral(", ")), r.copyPath));
    }
}

void ConfigWindow::uploadPictures() {
    tell(connection_.uploadPictures());
}

void ConfigWindow::openFirmwareFile() {
    const char* filter =
        connection_.identified() ? texts::kFirmwareFilterIdentified : texts::kFirmwareFilter;
    const QString path = kv3::UserDialogs::current().openFileName(this, texts::text(filter));
    if (!path.isEmpty())
        openFirmware(path);
}

void ConfigWindow::openPictureFile() {
    const QString path =
        kv3::UserDialogs::current().openFileName(this, texts::text(texts::kPictureFilter));
    if (!path.isEmpty())
        tell(connection_.openPictures(path));
}

void ConfigWindow::openFirmware(const QString& path) {
    tell(connection_.openFirmware(path));
}

// --- what the link tells

void ConfigWindow::setProgress(int percent) {
    progress_->setValue(percent);
}

void ConfigWindow::appendLog(const QString& text) {
    QTextCursor cursor = controls_.log->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void ConfigWindow::showVersion(std::uint8_t, const QString& versionText) {
    if (!versionText.isEmpty())
        controls_.version->setText(versionText);
    // A late reply: the board is there after all.
    if (boxes_.openText() == kv3::texts::text(kv3::texts::kNoBoard) && connection_.identified())
        kv3::UserDialogs::current().closeMessage();
}

void ConfigWindow::showFinished(kv3::LinkTransfer transfer) {
    switch (transfer) {
    case kv3::LinkTransfer::Record:
        unwritten_->set(false);
        boxes_.show(kv3::BoxQueue::Kind::Message, kv3::texts::text(kv3::texts::kConfigUpdated),
                    [this] {
                        if (closeAfterWrite_) {
                            closeAfterWrite_ = false;
                            close();
                        }
                    });
        break;
    case kv3::LinkTransfer::Firmware:
        // The board restarts with its new firmware; it is asked for its version meanwhile.
        showMessage(kv3::texts::text(kv3::texts::kFirmwareUpdated));
        break;
    case kv3::LinkTransfer::Pictures:
        showMessage(kv3::texts::text(kv3::texts::kPicturesUpdated));
        break;
    }
}

} // namespace devconfig
