#include "ConfigWindow.h"

#include "AboutMenu.h"
#include "BoardTexts.h"
#include "ComLed.h"
#include "CommonTexts.h"
#include "FirmwareDialogs.h"
#include "FirmwareSteps.h"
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
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include <utility>

namespace devconfig {

ConfigWindow::ConfigWindow(QWidget* parent) : ConfigWindow(nullptr, parent) {}

ConfigWindow::ConfigWindow(kv3::SerialIo& io, QWidget* parent) : ConfigWindow(&io, parent) {}

ConfigWindow::ConfigWindow(kv3::SerialIo* io, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::ConfigWindow>()), connection_(io),
      firmware_(connection_), recordWrite_(connection_), pictureSend_(connection_),
      restore_(connection_), portOpen_(connection_), boxes_(*this, connection_),
      status_(*this, connection_) {
    ui->setupUi(this);
    controls_ = WindowControls::find(*this);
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
    fixWindowSize(*this, *controls_.client);
    scrollClientWhenCut(*this);
    kv3::placeOnScreen(*this);
    kv3::addMenuBarKeys(*this);
}

ConfigWindow::~ConfigWindow() = default;

void ConfigWindow::buildControls() {
    setWindowFonts(*this, *controls_.version);
    controls_.version->setText(QString());

    records_ = new RecordControls(this);
    showWindowHelp(*this);
    unwritten_ = new UnwrittenEdits(*this, [this] { status_.show(); });
    status_.setUnwritten(unwritten_);
    firmwareSteps_ = new FirmwareSteps(*this, connection_, firmware_, recordWrite_, *records_,
                                       *unwritten_, boxes_, status_);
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
        boxes_.queue().show(error ? kv3::BoxQueue::Kind::Error : kv3::BoxQueue::Kind::Message,
                            text);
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
    fitLabels(*this);
    records_->showAll();
    showWindowHelp(*this);
    status_.show();
    showLoadedFiles(*this, connection_.firmwareFile(), connection_.picturesFile());
}

// The caption is the program's, whatever the window holds; the form carries none of its own.
void ConfigWindow::showSharedTexts() {
    setWindowTitle(texts::text(texts::kCaption));
    controls_.fileMenu->setTitle(kv3::commonTexts::text(kv3::commonTexts::kFileMenu));
    controls_.exit->setText(kv3::commonTexts::text(kv3::commonTexts::kExitItem));
}

void ConfigWindow::connectControls() {
    connect(controls_.writeRecord, &QPushButton::clicked, this, &ConfigWindow::writeConfig);
    connect(controls_.sendFirmware, &QPushButton::clicked, firmwareSteps_, &FirmwareSteps::upload);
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
    connect(c, &BoardConnection::message, &boxes_, &BoardBoxes::message, Qt::QueuedConnection);
    connect(c, &BoardConnection::failed, &boxes_, &BoardBoxes::failed, Qt::QueuedConnection);
    connect(c, &BoardConnection::returned, this, &ConfigWindow::boardReturned);
    connect(c, &BoardConnection::estimateChanged, this, [this] { status_.show(); });
    connect(c, &BoardConnection::uploadingChanged, this, [this] {
        status_.clearReturn();
        status_.show();
    });
    connect(&firmware_, &kv3::FirmwareUpdate::uploaded, &boxes_, &BoardBoxes::firmwareStored,
            Qt::QueuedConnection);
    connect(&firmware_, &kv3::FirmwareUpdate::ended, firmwareSteps_, &FirmwareSteps::ended,
            Qt::QueuedConnection);
    connect(firmwareSteps_, &FirmwareSteps::showRecord, this, &ConfigWindow::showRecord);
    connect(firmwareSteps_, &FirmwareSteps::edited, this, &ConfigWindow::edited);
    connect(firmwareSteps_, &FirmwareSteps::boardGone, this, &ConfigWindow::disconnectBoard);
    // The copy written back after new firmware is taken as any record the user writes.
    connect(&firmware_, &kv3::FirmwareUpdate::copyWritten, this, &ConfigWindow::showRecordTaken,
            Qt::QueuedConnection);
    connect(&recordWrite_, &kv3::RecordWrite::ended, this, &ConfigWindow::recordWritten,
            Qt::QueuedConnection);
    connect(&pictureSend_, &kv3::PictureSend::ended, &boxes_, &BoardBoxes::picturesSent);
    connect(&restore_, &kv3::CopyRestore::ended, records_, &RecordControls::showRestored);
    connect(&portOpen_, &kv3::PortOpen::ended, &boxes_, &BoardBoxes::portOpened);
    connect(&portOpen_, &kv3::PortOpen::unanswered, &boxes_, &BoardBoxes::noBoard,
            Qt::QueuedConnection);
    connect(&boxes_, &BoardBoxes::recordTakenSeen, this, [this] {
        if (closeAfterWrite_) {
            closeAfterWrite_ = false;
            close();
        }
    });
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
        unwritten_->boardRecordRead(record, valid, boxes_.queue(), show, write);
        return;
    }
    const QString portName = port().settings().portName;
    if (unwritten_->pending()) {
        unwritten_->boardRecordRead(record, valid, boxes_.queue(), show, write,
                                    texts::text(texts::kOtherBoardEdits).arg(portName, other));
        return;
    }
    showRecord(record, valid);
    boxes_.otherBoard(portName, other);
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

// The port came back with a board on it: the box of the loss is closed, and a board that is not
// the one that left is told as such, with what differs.
void ConfigWindow::boardReturned(const kv3::BoardConnection::ReturnCheck& check) {
    boxes_.boardBack();
    QString text = texts::text(texts::kReconnected);
    if (!check.sameBoard()) {
        text = texts::text(texts::kOtherBoardRead);
        otherBoard_ = BoardBoxes::differences(check);
    }
    status_.tellReturn(text);
    appendLog(text);
    status_.show();
}

void ConfigWindow::disconnectBoard() {
    connection_.release();
    controls_.version->clear();
    status_.clearReturn();
    applyEnables();
    status_.show();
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
    firmwareSteps_->recordNotTaken();
    if (result.end == kv3::RecordWrite::End::Refused)
        boxes_.tell(kv3::RequestOutcome::refused(result.message));
}

// The picture file chosen goes up to a board whose display shows pictures.
void ConfigWindow::uploadPictures() {
    pictureSend_.sendOpenFile();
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
        boxes_.tell(connection_.openPictures(path));
}

void ConfigWindow::openFirmware(const QString& path) {
    boxes_.tell(connection_.openFirmware(path));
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
    boxes_.versionShown();
}

void ConfigWindow::showRecordTaken() {
    // A record the user wrote ends what the line told of new firmware.
    if (!firmware_.running())
        status_.recordWritten();
    // The board holds what it took (a read-back may be under way: its bytes are not it).
    unwritten_->boardRecordShown(connection_.boardRecord().value_or(records_->model().record()),
                                 true);
    firmwareSteps_->recordTaken();
    boxes_.recordTaken();
}

} // namespace devconfig
