#include "ConfigWindow.h"

#include "AboutMenu.h"
#include "BoardTexts.h"
#include "ComLed.h"
#include "CommonTexts.h"
#include "FirmwareDialogs.h"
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

#include <utility>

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

// What differs between a board back on the port and the one that left: the versions, the
// fields by their labels.
QString differences(const kv3::BoardConnection::ReturnCheck& check) {
    QStringList parts;
    if (check.versionNow != check.versionBefore)
        parts << texts::text(texts::kVersionDiffers)
                     .arg(kv3::versionName(check.versionBefore),
                          kv3::versionName(check.versionNow));
    const auto& before = check.recordBefore ? check.recordBefore : check.recordWritten;
    if (before && check.recordNow && !kv3::recordValid(*before) &&
        kv3::recordValid(*check.recordNow)) {
        parts << texts::text(texts::kRecordWasInvalid);
    } else if (check.recordNow && !kv3::recordValid(*check.recordNow) && check.differing.any()) {
        parts << texts::text(texts::kRecordNowInvalid);
    } else if (check.differing.any()) {
        // The first few fields by their labels, then how many there are in all.
        constexpr int kNamed = 6;
        QStringList fields;
        for (const kv3::Field& field : kv3::kFields)
            if (check.differing.test(field.offset) && fields.size() < kNamed)
                fields << kv3::texts::text(field.label);
        QString named = fields.join(QStringLiteral(", "));
        if (const int all = int(check.differing.count()); all > kNamed)
            named = texts::text(texts::kMoreFields).arg(named).arg(all);
        parts << texts::text(texts::kRecordDiffers).arg(named);
    }
    return parts.join(QStringLiteral("; "));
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
      firmware_(connection_), recordWrite_(connection_), pictureSend_(connection_),
      restore_(connection_), portOpen_(connection_), boxes_(this) {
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
    // After new firmware the board is asked for its version once the success box is open.
    connection_.setReidentifyAtFirmwareDone(false);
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
    unwritten_ = new UnwrittenEdits(*this, [this] { showStatusLine(); });
    // A change of the user's, or a file's record shown: the picture entry follows the display.
    // A file loaded with no board is edited in the window until a board is connected. Before a
    // configuration is in the controls (no board's record read, no file loaded) a change is no
    // edit of one: the board's record, once read, is shown as it is ("MCLKI invert" is usable
    // before the board has answered).
    connect(records_, &RecordControls::changedByUser, this, [this] {
        if (holdsConfiguration_)
            edited();
    });
    connect(records_, &RecordControls::loaded, this, [this] {
        holdsConfiguration_ = true;
        edited();
    });
    connect(records_, &RecordControls::told, this, [this](bool error, const QString& text) {
        boxes_.show(error ? kv3::BoxQueue::Kind::Error : kv3::BoxQueue::Kind::Message, text);
    });

    controls_.portLamp->bind(&port());
    progress_ = new kv3::PacedProgress(*controls_.progressBar);
    controls_.log->setReadOnly(true);
}

void ConfigWindow::edited() {
    offlineFile_ = offlineFile_ || connection_.enables().setupPort;
    unwritten_->edited();
    showPictureEntry(kv3::takesPictures(records_->model().record()));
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
    showStatusLine();
    showLoadedFiles(*this, connection_.firmwareFile(), connection_.picturesFile());
}

// The caption is the program's, whatever the window holds; the form carries none of its own.
void ConfigWindow::showSharedTexts() {
    setWindowTitle(texts::text(texts::kCaption));
    controls_.fileMenu->setTitle(kv3::commonTexts::text(kv3::commonTexts::kFileMenu));
    controls_.exit->setText(kv3::commonTexts::text(kv3::commonTexts::kExitItem));
}

// An upload shows its rate and time left; otherwise the line tells of what the window shows
// that the board does not hold, or of the board's return, or nothing.
void ConfigWindow::showStatusLine() {
    if (connection_.uploading()) {
        if (connection_.estimate().known())
            statusBar()->showMessage(connection_.estimate().text());
    } else if (unwritten_ && unwritten_->unwritten()) {
        // What the board does not hold first, then what happened to it.
        const QString note = returnText_.trimmed();
        statusBar()->showMessage(unwritten_->lineText() +
                                 (note.isEmpty() ? QString() : QStringLiteral(" · ") + note));
    } else if (!returnText_.isEmpty()) {
        statusBar()->showMessage(returnText_.trimmed());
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
    connect(controls_.restoreCopy, &QAction::triggered, this, [this] {
        restore_.choose([this](const auto& copies) { return records_->chooseCopy(copies); });
    });
    connect(controls_.disconnect, &QAction::triggered, this, &ConfigWindow::disconnectBoard);
    connect(controls_.exit, &QAction::triggered, this, &ConfigWindow::close);
    connect(controls_.setUpPort, &QAction::triggered, this, &ConfigWindow::setUpPort);
}

void ConfigWindow::connectLink() {
    using kv3::BoardConnection;
    BoardConnection* c = &connection_;
    connect(c, &BoardConnection::versionRead, this, &ConfigWindow::showVersion);
    // The reads of new firmware's check are shown once it has ended.
    connect(c, &BoardConnection::recordRead, this, &ConfigWindow::boardRecordRead);
    connect(c, &BoardConnection::progressed, this, &ConfigWindow::setProgress);
    connect(c, &BoardConnection::logged, this, &ConfigWindow::appendLog);
    connect(c, &BoardConnection::stateChanged, this, &ConfigWindow::linkChanged);
    // Boxes are modal: they open once the link's step has returned.
    connect(c, &BoardConnection::message, this, &ConfigWindow::showMessage, Qt::QueuedConnection);
    connect(c, &BoardConnection::failed, this, &ConfigWindow::showFailure, Qt::QueuedConnection);
    connect(c, &BoardConnection::returned, this, &ConfigWindow::boardReturned);
    connect(c, &BoardConnection::estimateChanged, this, &ConfigWindow::showStatusLine);
    connect(c, &BoardConnection::uploadingChanged, this, [this] {
        returnText_.clear();
        showStatusLine();
    });
    connect(&firmware_, &kv3::FirmwareUpdate::uploaded, this, &ConfigWindow::showFirmwareStored,
            Qt::QueuedConnection);
    connect(&firmware_, &kv3::FirmwareUpdate::ended, this, &ConfigWindow::firmwareEnded,
            Qt::QueuedConnection);
    // The copy written back after new firmware is taken as any record the user writes.
    connect(&firmware_, &kv3::FirmwareUpdate::copyWritten, this, &ConfigWindow::showRecordTaken,
            Qt::QueuedConnection);
    connect(&recordWrite_, &kv3::RecordWrite::ended, this, &ConfigWindow::recordWritten,
            Qt::QueuedConnection);
    connect(&pictureSend_, &kv3::PictureSend::ended, this, &ConfigWindow::picturesSent);
    connect(&restore_, &kv3::CopyRestore::ended, records_, &RecordControls::showRestored);
    connect(&portOpen_, &kv3::PortOpen::ended, this, &ConfigWindow::portOpened);
    connect(&portOpen_, &kv3::PortOpen::unanswered, this, &ConfigWindow::showNoBoard,
            Qt::QueuedConnection);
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
    showLoadedFiles(*this, connection_.firmwareFile(), connection_.picturesFile());
    // A write transfer is starting: its frame has not gone out yet. Painting the locked controls
    // now keeps that repaint out of the time the board waits for the answer to its first request.
    if (connection_.writing() && isVisible())
        repaint();
}

// --- the record in the controls

// The board's record as read: shown, unless changes wait (the user decides then). After a
// return of another board, the user is told so first, or asked with it said.
void ConfigWindow::boardRecordRead(const kv3::ConfigRecord& record, bool valid) {
    if (firmware_.running())
        return; // the reads of new firmware's check are shown once it has ended
    const QString other = std::exchange(otherBoard_, QString());
    const auto show = [this](const kv3::ConfigRecord& r, bool v) { showRecord(r, v); };
    const auto write = [this] { writeConfig(); };
    if (other.isEmpty()) {
        unwritten_->boardRecordRead(record, valid, boxes_, show, write);
        return;
    }
    const QString portName = port().settings().portName;
    if (unwritten_->pending()) {
        unwritten_->boardRecordRead(record, valid, boxes_, show, write,
                                    texts::text(texts::kOtherBoardEdits).arg(portName, other));
        return;
    }
    showRecord(record, valid);
    // Once the link's step has returned.
    QMetaObject::invokeMethod(
        this,
        [this, text = texts::text(texts::kOtherBoard).arg(portName, other)] { showMessage(text); },
        Qt::QueuedConnection);
}

// The link has already put the factory defaults in place of a record that is not valid.
void ConfigWindow::showRecord(const kv3::ConfigRecord& record, bool valid) {
    records_->show(record);
    offlineFile_ = false;
    holdsConfiguration_ = true;
    unwritten_->boardRecordShown(record, valid);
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

// "Отмена" in the port setup keeps the settings as they were, and the sequence goes on with
// them; "Файл › Отключиться" is the way to let a board go.
void ConfigWindow::connectBoard() {
    connection_.setDefaultFilesFolder(QDir::currentPath());
    portOpen_.start(
        port().settings(), [this](const kv3::PortSettings& offered) { return choosePort(offered); },
        kv3::PortOpen::OnCancel::KeepSettings);
}

std::optional<kv3::PortSettings> ConfigWindow::choosePort(const kv3::PortSettings& offered) {
    return kv3::choosePort(this, offered, &probe_);
}

// Nothing is sent and no time-out runs when the port will not open; "настроить.." can try again.
void ConfigWindow::portOpened(const kv3::PortOpen::Result& result) {
    if (result.end == kv3::PortOpen::End::PortFailed)
        showError(result.message);
}

// The port came back with a board on it: the box of the loss is closed, and a board that is not
// the one that left is told as such, with what differs.
void ConfigWindow::boardReturned(const kv3::BoardConnection::ReturnCheck& check) {
    if (!lostText_.isEmpty() && boxes_.openText() == lostText_)
        kv3::UserDialogs::current().closeMessage();
    lostText_.clear();
    firmwareLine_ = false;
    if (check.sameBoard()) {
        returnText_ = texts::text(texts::kReconnected);
    } else {
        returnText_ = texts::text(texts::kOtherBoardRead);
        otherBoard_ = differences(check);
    }
    appendLog(returnText_);
    showStatusLine();
}

// A lost port is watched for: its box is not shown, or closed, once the board is back.
void ConfigWindow::showFailure(kv3::TransferFailure failure, const QString& message) {
    if (failure != kv3::TransferFailure::PortLost || !connection_.watching()) {
        showError(message);
        return;
    }
    lostText_ = message;
    boxes_.show(kv3::BoxQueue::Kind::Error, message, {},
                [this] { return !connection_.enables().setupPort; });
}

void ConfigWindow::disconnectBoard() {
    connection_.release();
    controls_.version->clear();
    returnText_.clear();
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
    if (unwritten_->unwritten() && connection_.enables().writeConfig) {
        const kv3::KeepChanges answer = kv3::askAboutChanges(
            this, texts::text(unwritten_->boardHoldsNoRecord() ? texts::kWriteNoValidRecord
                                                               : texts::kWriteChanges));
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
void ConfigWindow::tell(const kv3::RequestOutcome& outcome) {
    if (!outcome.message.isEmpty())
        showMessage(outcome.message);
}

// What the window shows goes to the board, also when the board holds it already.
void ConfigWindow::writeConfig() {
    recordWrite_.start(records_->model().record(), false, false, false);
}

// A write the user asked for on closing, or before new firmware: the window stays, and nothing
// goes up, when it fails or cannot start (why is told; a failure of the link by its own box).
void ConfigWindow::recordWritten(const kv3::RecordWrite::Result& result) {
    if (result.ok()) {
        showRecordTaken();
        return;
    }
    closeAfterWrite_ = false;
    firmwareAfterWrite_ = false;
    if (result.end == kv3::RecordWrite::End::Refused)
        tell(kv3::RequestOutcome::refused(result.message));
}

// One look before the leap: the file, its size and the board's version, with "Отмена" the
// default. Changes that wait are not lost on firmware day: the same question asks whether they
// are written before the upload, kept to be shown again after it, or dropped.
void ConfigWindow::uploadFirmware() {
    carried_.reset();
    const auto plan = firmware_.plan();
    if (!plan)
        return;
    const kv3::ConfigRecord shown = records_->model().record();
    switch (askBeforeFirmware(this, *plan, unwritten_->pending())) {
    case BeforeFirmware::Upload:
        startFirmware();
        return;
    case BeforeFirmware::WriteEditsFirst: // the upload starts once the board has them
        firmwareAfterWrite_ = true;
        recordWrite_.start(shown, false, false, false);
        return;
    case BeforeFirmware::KeepEdits: // made again on the record the board holds afterwards
        if (const auto& board = unwritten_->shownBoardRecord())
            carried_ = CarriedEdits{*board, shown};
        startFirmware();
        return;
    case BeforeFirmware::DropEdits:
        if (const auto& board = unwritten_->shownBoardRecord())
            showRecord(*board, unwritten_->shownBoardRecordValid());
        startFirmware();
        return;
    case BeforeFirmware::Cancel:
        return;
    }
}

// A copy of the board's record is kept first; nothing goes up when it cannot be written.
void ConfigWindow::startFirmware() {
    firmware_.start(QString(), port().settings().portName, false);
}

// After new firmware the window shows the board's record, and changes kept across the upload
// again on top of it, as not written.
void ConfigWindow::showAfterFirmware(const kv3::ConfigRecord& record, bool valid) {
    showRecord(record, valid);
    if (!carried_)
        return;
    const kv3::ConfigRecord onTop =
        UnwrittenEdits::editsOnto(record, carried_->from, carried_->edited);
    carried_.reset();
    if (onTop == record)
        return;
    records_->show(onTop);
    edited();
}

// New firmware ended: a copy that could not be kept stopped it; a board that did not come back
// is let go and told of. Otherwise the status line tells the version and what became of the
// record, and a record the firmware changed or erased is offered back from the copy in one
// question that names the fields and the copy ("Нет" shows the board's record, or for one
// erased the factory values, marked as not on the board). Changes kept across the upload come
// back on top of what is shown; where nothing new is shown, the window still shows them.
void ConfigWindow::firmwareEnded(const kv3::FirmwareUpdate::Result& r) {
    using Record = kv3::FirmwareUpdate::Record;
    const QString copy = r.copyPath.isEmpty()
                             ? QString()
                             : QLatin1Char('\n') + texts::text(texts::kCopyKeptAt).arg(r.copyPath);
    if (r.end == kv3::FirmwareUpdate::End::CopyFailed) {
        showError(r.message);
    } else if (r.end == kv3::FirmwareUpdate::End::Refused) {
        tell(kv3::RequestOutcome::refused(r.message));
    } else if (r.end == kv3::FirmwareUpdate::End::NoNewVersion) {
        disconnectBoard(); // the port can be set up again
        showError(texts::text(texts::kNoReturn) + copy);
    } else if (r.end == kv3::FirmwareUpdate::End::Done) {
        const AfterFirmware after = afterFirmware(r);
        returnText_ = after.line;
        firmwareLine_ = true;
        showStatusLine();
        if (!after.warning.isEmpty())
            showError(after.warning);
        if (!after.question.isEmpty()) {
            boxes_.ask(after.question,
                       [this, shown = r.shown(), valid = kv3::recordValid(r.after)](bool yes) {
                           if (!yes || !firmware_.restoreCopy())
                               showAfterFirmware(shown, valid);
                       });
            return;
        }
        if (r.record == Record::Restored || r.record == Record::NotRestored) {
            showAfterFirmware(r.shown(), kv3::recordValid(r.after));
            if (r.record == Record::NotRestored)
                showError(
                    texts::text(texts::kCopyNotRestored)
                        .arg(kv3::fieldKeys(r.differing).join(QStringLiteral(", ")), r.copyPath));
        }
    }
    carried_.reset();
}

// The picture file chosen goes up to a board whose display shows pictures.
void ConfigWindow::uploadPictures() {
    pictureSend_.sendOpenFile();
}

// The end told, or why nothing went; a transfer that broke off is told by its own box
// (showFailure).
void ConfigWindow::picturesSent(kv3::PictureSend::End end, const QString& message) {
    if (end != kv3::PictureSend::End::Failed && !message.isEmpty())
        showMessage(message);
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

void ConfigWindow::showRecordTaken() {
    // A record the user wrote ends what the line told of new firmware.
    if (firmwareLine_ && !firmware_.running()) {
        firmwareLine_ = false;
        returnText_.clear();
        showStatusLine();
    }
    // The board holds what it took (a read-back may be under way: its bytes are not it).
    unwritten_->boardRecordShown(connection_.boardRecord().value_or(records_->model().record()),
                                 true);
    if (firmwareAfterWrite_) {
        firmwareAfterWrite_ = false;
        startFirmware();
    }
    boxes_.show(kv3::BoxQueue::Kind::Message, kv3::texts::text(kv3::texts::kConfigUpdated), [this] {
        if (closeAfterWrite_) {
            closeAfterWrite_ = false;
            close();
        }
    });
}

// The board stored new firmware and restarts: once the user has been told, it is asked for its
// new version, while the box is open. A record taken is told by its write (showRecordTaken),
// pictures by their send (picturesSent).
void ConfigWindow::showFirmwareStored() {
    boxes_.show(kv3::BoxQueue::Kind::Message, kv3::texts::text(kv3::texts::kFirmwareUpdated), {},
                {}, [this] { connection_.reidentify(); });
}

} // namespace devconfig
