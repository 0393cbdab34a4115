#include "EditorWindow.h"

#include "AboutMenu.h"
#include "BoardView.h"
#include "CommonTexts.h"
#include "DataFiles.h"
#include "FillDialog.h"
#include "ImageEdits.h"
#include "ImportDialog.h"
#include "LanguageMenu.h"
#include "LedPanel.h"
#include "MenuBarKeys.h"
#include "NarrowLayout.h"
#include "PacedProgress.h"
#include "PictureExport.h"
#include "PictureImport.h"
#include "PortMemory.h"
#include "PortSetupDialog.h"
#include "TextDialog.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "WindowPlacement.h"
#include "ui_EditorWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QWindow>

#include <algorithm>

namespace trvk {

namespace {

using texts::text;

// Sizes in the window's own pixels. The column of pictures beside the slot list widens the
// client area by its own width and the gap before it; every other control keeps its place.
constexpr QSize ClientSize(1312, 288);
constexpr int SlotItemHeight = 13;
// The sample set: installed beside the program, else in the data folders (kv3-tools/ in each).
QString samplePath() {
    const QString name = QStringLiteral("sample.pct");
    const QString beside = kv3::installedFile(name);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString located = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   kv3::dataFolderName() + QLatin1Char('/') + name);
    // Named even when missing, so that opening it says so as for any file.
    return located.isEmpty() ? beside : located;
}

QFont windowFont(int pixelSize) {
    QFont font;
    // The narrow sans faces of each platform, so that the slot texts fit their list.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

QIcon programIcon() {
    QSvgRenderer renderer(QStringLiteral(":/icons/trvkconfig.svg"));
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// The width the window's client area may take on the screen it opens on: the available area
// less the frame, which before the window is shown is allowed for.
int widthForClient(const QWidget& window) {
    constexpr int FrameAllowance = 16;
    const QScreen* screen = window.screen();
    if (!screen)
        return ClientSize.width();
    const QWindow* handle = window.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return screen->availableGeometry().width() -
           std::max(frame.left() + frame.right(), FrameAllowance);
}

// The import's filter: the bitmap entry, then every format the platform reads.
QString importFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    // Every picture the platform reads comes first, the dialog's default: PNG is not hidden.
    return text(texts::AnyPictureFilter) + QLatin1Char('|') + patterns.join(QLatin1Char(';')) +
           QLatin1Char('|') + text(texts::ImportFilter);
}

// The labels of the exported sheet, a picture for people to read: in the language the window
// shows.
QStringList sheetSlotNames() {
    QStringList names;
    for (const char* name : texts::SlotNames)
        names << text(name);
    return names;
}

// Draws the slot list's items as the style does and, while the list has the keyboard focus, a
// dotted frame around the current item: the style marks it only after a key moved the focus.
class SlotItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!(option.state & QStyle::State_HasFocus))
            return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        QPen pen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        pen.setStyle(Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::EditorWindow>()), boxes_(this) {
    ui->setupUi(this);
    panel_ = ui->Shape1;
    slotList_ = ui->ListBox1;
    addItems();
    kv3::addLanguageMenu(*this);
    kv3::addAboutMenu(*this, QStringLiteral("TRVKconfig"), [] { return text(texts::Caption); });
    connectControls();
    connectEditMenu();
    connectModel();
    addStatusLine();
    retranslate();
    ui->Label1->setText(text(texts::NoCopyPending));

    ui->centralwidget->setFont(windowFont(11));
    ui->Label1->setFont(windowFont(19));
    ui->Label1->adjustSize();
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    slotList_->viewport()->installEventFilter(this);
    slotList_->setItemDelegate(new SlotItemDelegate(slotList_));
    ui->SlotThumbnails->follow(slotList_);
    updateThumbnails();
    setWindowIcon(programIcon());

    // The client area keeps its controls in their places when the window is maximised, and
    // those below the designed area then come into view. Where the screen's area is narrower
    // than it (a small screen, or one scaled up), it is laid out narrower; where it is still
    // larger than the area, it scrolls, so that the window always fits the screen.
    ui->centralwidget->setMinimumSize(ClientSize);
    arrangeClient(*ui->centralwidget, ledPitchFor(*ui->centralwidget, widthForClient(*this)));
    const QSize client = ui->centralwidget->minimumSize();
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("clientScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(takeCentralWidget());
    setCentralWidget(scroller_);
    slotList_->setFocus();
    resize(client.width(),
           client.height() + menuBar()->sizeHint().height() + statusBar()->height());
    setMinimumSize(size());
    kv3::placeOnScreen(*this);
    if (width() < client.width()) {
        // The client area scrolls sideways: room below it for the scroll bar, where the screen
        // has it.
        resize(width(), height() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        kv3::placeOnScreen(*this);
    }
    kv3::addMenuBarKeys(*this);
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::addItems() {
    for (std::size_t i = 0; i < texts::DisplayOptionItems.size(); ++i)
        ui->ComboBox1->addItem(QString());
    for (std::size_t i = 0; i < texts::ZeroStreamOptionItems.size(); ++i)
        ui->ComboBox2->addItem(QString());
    for (std::size_t slot = 0; slot < texts::SlotNames.size(); ++slot) {
        auto* item = new QListWidgetItem(slotList_);
        item->setSizeHint(QSize(slotList_->width(), SlotItemHeight));
    }
}

void EditorWindow::retranslate() {
    updateTitle();
    ui->N1->setTitle(text(texts::FileMenu));
    ui->FileOpen1->setText(text(texts::OpenItem));
    ui->FileOpenSample->setText(text(texts::OpenSampleItem));
    ui->FileSaveAs1->setText(text(texts::SaveItem));
    ui->FileOpen2->setText(text(texts::ImportItem));
    ui->FileExportSlot->setText(text(texts::ExportSlotItem));
    ui->FileExportAll->setText(text(texts::ExportAllItem));
    ui->FileSendToBoard->setText(text(texts::SendItem));
    ui->FileExit1->setText(text(texts::ExitItem));
    ui->EditMenu->setTitle(text(texts::EditMenu));
    ui->EditUndo->setText(text(texts::UndoItem));
    ui->EditRedo->setText(text(texts::RedoItem));
    ui->EditShiftLeft->setText(text(texts::ShiftLeftItem));
    ui->EditShiftRight->setText(text(texts::ShiftRightItem));
    ui->EditShiftUp->setText(text(texts::ShiftUpItem));
    ui->EditShiftDown->setText(text(texts::ShiftDownItem));
    ui->EditInvert->setText(text(texts::InvertItem));
    ui->EditMirrorLeftRight->setText(text(texts::MirrorLeftRightItem));
    ui->EditMirrorTopBottom->setText(text(texts::MirrorTopBottomItem));
    ui->EditText->setText(text(texts::TextItem));
    ui->EditFill->setText(text(texts::FillItem));
    ui->ViewMenu->setTitle(text(texts::ViewMenu));
    ui->ViewBoard->setText(text(texts::BoardViewItem));
    ui->Button1->setText(text(texts::CopyButton));
    ui->Button2->setText(text(texts::PasteButton));
    ui->Button3->setText(text(texts::ClearButton));
    ui->BitBtn1->setText(text(texts::ShowButton));
    ui->BitBtn2->setText(text(texts::RecordButton));
    ui->BitBtn3->setText(text(texts::ToggleButton));
    // Items are renamed in place: the chosen option and the current slot stay as they are.
    for (std::size_t i = 0; i < texts::DisplayOptionItems.size(); ++i)
        ui->ComboBox1->setItemText(int(i), text(texts::DisplayOptionItems[i]));
    for (std::size_t i = 0; i < texts::ZeroStreamOptionItems.size(); ++i)
        ui->ComboBox2->setItemText(int(i), text(texts::ZeroStreamOptionItems[i]));
    for (std::size_t slot = 0; slot < texts::SlotNames.size(); ++slot)
        slotList_->item(int(slot))->setText(text(texts::SlotNames[slot]));
    sendCancel_->setText(kv3::commonTexts::text(kv3::commonTexts::kCancel));
    if (upload_.running())
        sendState_->setText(text(texts::Sending).arg(sendingPort_.portName));
    applyEditingEnables();
}

void EditorWindow::connectControls() {
    connect(ui->FileOpen1, &QAction::triggered, this, [this] {
        if (!maybeSave())
            return;
        const QString name =
            kv3::UserDialogs::current().openFileName(this, text(texts::OpenFilter));
        if (!name.isEmpty())
            openFile(name);
    });
    connect(ui->FileOpenSample, &QAction::triggered, this, [this] {
        if (maybeSave())
            openFile(samplePath());
    });
    connect(ui->ViewBoard, &QAction::triggered, this, &EditorWindow::showBoardView);
    connect(ui->FileSaveAs1, &QAction::triggered, this, [this] {
        const QString name =
            kv3::chooseFileToSave(this, text(texts::SaveFilter));
        if (!name.isEmpty())
            saveFileAs(name);
    });
    connect(ui->FileOpen2, &QAction::triggered, this, [this] {
        const QString name = kv3::UserDialogs::current().openFileName(this, importFilter());
        if (!name.isEmpty())
            importFile(name);
    });
    connect(ui->FileExportSlot, &QAction::triggered, this, [this] {
        const QString name = kv3::chooseFileToSave(this, text(texts::PngFilter));
        if (!name.isEmpty())
            exportSlotAccept(name);
    });
    connect(ui->FileExportAll, &QAction::triggered, this, [this] {
        const QString name = kv3::chooseFileToSave(this, text(texts::PngFilter));
        if (!name.isEmpty())
            exportAllAccept(name);
    });
    connect(ui->FileSendToBoard, &QAction::triggered, this, &EditorWindow::sendToBoard);
    connect(ui->FileExit1, &QAction::triggered, this, &QWidget::close);

    // A changed item (mouse or keyboard) switches slots; so does a click on the item that was
    // already selected. Selections made by the program are made with the signals blocked.
    connect(slotList_, &QListWidget::currentRowChanged, this, [this] { switchToListedSlot(); });
    connect(slotList_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == rowAtPress_)
            switchToListedSlot();
    });
    // The selected item is always the current slot: a Ctrl-click or Ctrl+Space cannot clear
    // it, and moving with Ctrl and an arrow key selects where it moves.
    const auto keepCurrentSelected = [this] {
        QListWidgetItem* current = slotList_->currentItem();
        if (current && slotList_->selectedItems() != QList<QListWidgetItem*>{current})
            slotList_->setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
    };
    connect(slotList_, &QListWidget::currentRowChanged, this, keepCurrentSelected);
    connect(slotList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            keepCurrentSelected);

    connect(ui->Button1, &QPushButton::clicked, this, [this] { copyImage(); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { pasteImage(); });
    connect(ui->Button3, &QPushButton::clicked, this, [this] { clearImage(); });
    // Ctrl+C and Ctrl+V are "Копировать" and "Вставить", enabled exactly when the buttons are.
    for (const auto& [keys, target] : {std::pair{QKeySequence::Copy, ui->Button1},
                                       std::pair{QKeySequence::Paste, ui->Button2}}) {
        auto* shortcut = new QShortcut(keys, this);
        QPushButton* button = target; // a copy: a structured binding is not captured everywhere
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { showCurrentImage(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { recordPanel(); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { toggleLastPressed(); });
    connect(ui->ComboBox1, &QComboBox::activated, this, [this](int item) {
        panel_->finishStroke();
        model_.chooseOption(Option::Display, item);
    });
    connect(ui->ComboBox2, &QComboBox::activated, this, [this](int item) {
        panel_->finishStroke();
        model_.chooseOption(Option::ZeroStream, item);
    });

    connect(panel_, &LedPanel::ledPressed, this, [this](int led) { notePressedLed(led); });
    // Where the client area scrolls, the LED under the keyboard cursor stays in view.
    connect(panel_, &LedPanel::cursorMoved, this, [this](int led) {
        const QRect square = panel_->ledArea(led);
        const QPoint centre = panel_->mapTo(ui->centralwidget, square.center());
        scroller_->ensureVisible(centre.x(), centre.y(), square.width(), square.height());
    });
    connect(panel_, &LedPanel::strokeFinished, this,
            [this](const Image& image) { model_.changeShown(image); });
}

void EditorWindow::connectEditMenu() {
    // Redo answers to both keys in use for it.
    ui->EditRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QUndoStack& history = model_.history();
    connect(&history, &QUndoStack::canUndoChanged, this, &EditorWindow::applyEditingEnables);
    connect(&history, &QUndoStack::canRedoChanged, this, &EditorWindow::applyEditingEnables);
    connect(ui->EditUndo, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        model_.history().undo();
    });
    connect(ui->EditRedo, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        model_.history().redo();
    });

    connect(ui->EditShiftLeft, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, -1, 0); }); });
    connect(ui->EditShiftRight, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, 1, 0); }); });
    connect(ui->EditShiftUp, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, 0, -1); }); });
    connect(ui->EditShiftDown, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, 0, 1); }); });
    connect(ui->EditInvert, &QAction::triggered, this, [this] { editShown(inverted); });
    connect(ui->EditMirrorLeftRight, &QAction::triggered, this,
            [this] { editShown(mirroredLeftRight); });
    connect(ui->EditMirrorTopBottom, &QAction::triggered, this,
            [this] { editShown(mirroredTopBottom); });

    connect(ui->EditText, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        TextDialog dialog(model_.shown(), textSettings_, this);
        const kv3::UserDialogs::Open open;
        if (dialog.exec() == QDialog::Accepted)
            drawText(dialog.settings());
    });
    connect(ui->EditFill, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        FillDialog dialog(model_.setToSave().Images, model_.currentSlot(), fillSettings_, this);
        const kv3::UserDialogs::Open open;
        if (dialog.exec() == QDialog::Accepted)
            fillStates(dialog.settings());
    });
}

void EditorWindow::connectModel() {
    connect(&model_, &EditorModel::shownChanged, panel_, &LedPanel::setImage);
    connect(&model_, &EditorModel::shownChanged, this, &EditorWindow::updateThumbnails);
    connect(&model_, &EditorModel::slotChanged, this, &EditorWindow::selectSlotQuietly);
    connect(&model_, &EditorModel::optionChanged, this, [this](Option which, int item) {
        (which == Option::Display ? ui->ComboBox1 : ui->ComboBox2)->setCurrentIndex(item);
    });
    connect(&model_, &EditorModel::modifiedChanged, this, &EditorWindow::updateTitle);
}

bool EditorWindow::event(QEvent* event) {
    // Message boxes and file dialogs hand the activation back when they close; only the
    // first activation starts the editor.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        setStartState();
    }
    return QMainWindow::event(event);
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == slotList_->viewport() && event->type() == QEvent::MouseButtonPress)
        rowAtPress_ = slotList_->currentRow();
    return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    upload_.cancel();
    event->accept();
}

bool EditorWindow::maybeSave() {
    panel_->finishStroke();
    if (!model_.isModified())
        return true;
    switch (kv3::askAboutChanges(this, text(texts::SaveChangesQuestion))) {
    case kv3::KeepChanges::Yes: { // into the file of the last load or save, else where the user
                                  // says
        QString name = fileName_;
        if (name.isEmpty())
            name = kv3::chooseFileToSave(this, text(texts::SaveFilter));
        return !name.isEmpty() && saveFileAs(name);
    }
    case kv3::KeepChanges::No:
        return true;
    case kv3::KeepChanges::Cancel:
        break;
    }
    return false;
}

void EditorWindow::updateTitle() {
    const QString mark = model_.isModified() ? text(texts::ModifiedMark) : QString();
    if (fileName_.isEmpty())
        setWindowTitle(text(texts::Caption) + mark);
    else
        setWindowTitle(QFileInfo(fileName_).fileName() + mark + text(texts::TitleSeparator) +
                       text(texts::Caption));
}

void EditorWindow::message(const char* utf8) {
    boxes_.show(kv3::BoxQueue::Kind::Message, text(utf8));
}

void EditorWindow::selectSlotQuietly(int slot) {
    const QSignalBlocker blocker(slotList_);
    slotList_->setCurrentRow(slot);
}

void EditorWindow::setStartState() {
    // The panel is not redrawn: every LED is still unlit, as the all-zero images are.
    model_.start();
    selectSlotQuietly(0);
}

void EditorWindow::openAtStart(const QString& fileName) {
    // The start state now, so that the first activation, which may come late or not at all
    // (a desktop may start the window in the background), does not wipe the file's pictures.
    activated_ = true;
    setStartState();
    // Loaded once the event loop runs, so that a failure's box opens over the window. A file
    // that loads shows no box: the title names it.
    QMetaObject::invokeMethod(
        this, [this, fileName] { loadFile(fileName); }, Qt::QueuedConnection);
}

void EditorWindow::openFile(const QString& fileName) {
    if (loadFile(fileName))
        message(texts::ReadDone);
}

bool EditorWindow::loadFile(const QString& fileName) {
    panel_->finishStroke();
    ImageSet set = model_.imageSet();
    if (loadPictureFile(fileName, set) != FileStatus::Ok) {
        message(texts::ReadFailed);
        return false;
    }
    model_.load(set);
    selectSlotQuietly(0);
    fileName_ = fileName;
    updateTitle();
    return true;
}

bool EditorWindow::saveFileAs(const QString& fileName) {
    panel_->finishStroke();
    // The panel is recorded and the options are taken from their boxes once the file is
    // written; a failed save changes nothing.
    const ImageSet written = model_.setToSave();
    const FileStatus status = savePictureFile(fileName, written);
    switch (status) {
    case FileStatus::Ok:
        model_.saved(written);
        fileName_ = fileName;
        updateTitle();
        message(texts::WriteDone);
        return true;
    case FileStatus::OpenFailed:
        message(texts::WriteOpenFailed);
        return false;
    case FileStatus::WriteFailed:
        message(texts::WriteFailed);
        return false;
    }
    return false;
}

void EditorWindow::importFile(const QString& fileName) {
    panel_->finishStroke();
    ImportedPicture picture;
    const PictureImportResult result = importPicture(fileName, picture);
    if (!result.ok) {
        const char* headline = result.bitmap ? texts::ImportFailed : texts::PictureImportFailed;
        boxes_.show(kv3::BoxQueue::Kind::Error, text(headline) + QLatin1Char('\n') + result.error);
        return;
    }
    // A picture larger than the matrix may be fitted to it instead; the exact copy of its
    // corner is offered first.
    const char* nothingLit = texts::ImportNothingLit;
    if (largerThanMatrix(picture.whole)) {
        ImportDialog dialog(picture, fitSettings_, this);
        const kv3::UserDialogs::Open open;
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (dialog.fitChosen()) {
            fitSettings_ = dialog.settings();
            nothingLit = texts::ImportFitNothingLit;
        }
        picture = dialog.result();
    }
    ui->PaintBox1->setPicture(picture.preview);
    model_.changeShown(imageOf(picture.lit));
    // A picture that lights nothing (no pure black pixel in its top-left 44 × 8, or none
    // darker than the threshold) is said to.
    const bool anyLit = std::find(picture.lit.begin(), picture.lit.end(), true) != picture.lit.end();
    message(anyLit ? texts::ImportDone : nothingLit);
}

void EditorWindow::exportSlotAccept(const QString& fileName) {
    panel_->finishStroke();
    const QString error = writePng(fileName, LedPanel::picture(model_.shown()));
    if (error.isEmpty())
        message(texts::ExportDone);
    else
        boxes_.show(kv3::BoxQueue::Kind::Error,
                    text(texts::ExportFailed) + QLatin1Char('\n') + error);
}

void EditorWindow::exportAllAccept(const QString& fileName) {
    panel_->finishStroke();
    // The working copy of the current slot is shown as the panel shows it, without recording.
    const QString error = writePng(fileName, sheetPicture(model_.setToSave(), sheetSlotNames()));
    if (error.isEmpty())
        message(texts::ExportDone);
    else
        boxes_.show(kv3::BoxQueue::Kind::Error,
                    text(texts::ExportFailed) + QLatin1Char('\n') + error);
}

void EditorWindow::switchToListedSlot() {
    panel_->finishStroke();
    model_.switchTo(slotList_->currentRow());
}

void EditorWindow::notePressedLed(int led) {
    lastPressed_ = led;
}

void EditorWindow::showCurrentImage() {
    panel_->finishStroke();
    model_.show();
}

void EditorWindow::recordPanel() {
    panel_->finishStroke();
    model_.record();
}

void EditorWindow::toggleLastPressed() {
    if (lastPressed_ < 0)
        return;
    panel_->finishStroke();
    Image image = model_.shown();
    std::uint8_t& byte = image[LedMap[std::size_t(lastPressed_)]];
    byte = byte != 0 ? 0 : 1;
    model_.changeShown(image);
}

void EditorWindow::copyImage() {
    ui->Label1->setText(text(texts::CopyPending));
    ui->Label1->adjustSize();
    pastePending_ = true;
    applyEditingEnables();
    copySource_ = std::int8_t(model_.currentSlot());
}

void EditorWindow::pasteImage() {
    panel_->finishStroke();
    ui->Label1->setText(text(texts::NoCopyPending));
    ui->Label1->adjustSize();
    pastePending_ = false;
    applyEditingEnables();
    model_.paste(copySource_);
}

void EditorWindow::clearImage() {
    panel_->finishStroke();
    model_.clear();
}

void EditorWindow::editShown(Image (*edit)(const Image&)) {
    panel_->finishStroke();
    model_.changeShown(edit(model_.shown()));
}

void EditorWindow::fillStates(const FillSettings& settings) {
    panel_->finishStroke();
    // The font and alignment are offered again next time; which states, never: the dialog
    // always opens on all of them.
    fillSettings_ = settings;
    fillSettings_.onlyEmpty = false;
    model_.replaceImages(trvk::fillStates(model_.setToSave().Images, settings).images);
}

void EditorWindow::showBoardView() {
    if (!boardView_)
        boardView_ = new BoardView(model_, this);
    boardView_->show();
    boardView_->raise();
    boardView_->activateWindow();
}

void EditorWindow::updateThumbnails() {
    // The current slot as the panel shows it.
    const ImageSet set = model_.setToSave();
    for (int slot = 0; slot < SlotCount; ++slot)
        ui->SlotThumbnails->setImage(slot, set.Images[std::size_t(slot)]);
}

void EditorWindow::drawText(const TextSettings& settings) {
    panel_->finishStroke();
    textSettings_ = settings;
    model_.changeShown(trvk::drawText(settings, model_.shown()).image);
}

// --- sending to the board

void EditorWindow::addStatusLine() {
    auto* line = new QStatusBar(this);
    line->setObjectName(QStringLiteral("transferLine"));
    line->setSizeGripEnabled(false);
    sendState_ = new QLabel(line);
    sendState_->setObjectName(QStringLiteral("sendState"));
    sendProgress_ = new QProgressBar(line);
    sendProgress_->setObjectName(QStringLiteral("sendProgress"));
    sendProgress_->setRange(0, 100);
    sendProgress_->setFixedWidth(240);
    sendRate_ = new QLabel(line);
    sendRate_->setObjectName(QStringLiteral("sendRate"));
    sendCancel_ = new QPushButton(line);
    sendCancel_->setObjectName(QStringLiteral("sendCancel"));
    line->addWidget(sendState_, 1);
    line->addPermanentWidget(sendProgress_);
    line->addPermanentWidget(sendRate_);
    line->addPermanentWidget(sendCancel_);
    setStatusBar(line);
    // One height, full or empty, so that the client area above it never moves.
    line->setFixedHeight(line->sizeHint().height());
    showSendLine(false);

    connect(sendCancel_, &QPushButton::clicked, &upload_, &kv3::PictureSend::cancel);
    connect(&upload_, &kv3::PictureSend::progressed, new kv3::PacedProgress(*sendProgress_),
            &kv3::PacedProgress::setValue);
    connect(&upload_, &kv3::PictureSend::estimateChanged, sendRate_, &QLabel::setText);
    connect(&upload_, &kv3::PictureSend::ended, this, &EditorWindow::uploadEnded);
}

void EditorWindow::showSendLine(bool shown) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{sendState_, sendProgress_, sendRate_, sendCancel_})
        w->setVisible(shown);
}

void EditorWindow::applyEditingEnables() {
    const bool editable = !upload_.running();
    for (QAction* action :
         {ui->FileOpen1, ui->FileOpenSample, ui->EditFill, ui->FileOpen2, ui->FileSendToBoard,
          ui->EditShiftLeft, ui->EditShiftRight, ui->EditShiftUp, ui->EditShiftDown, ui->EditInvert,
          ui->EditMirrorLeftRight, ui->EditMirrorTopBottom, ui->EditText})
        action->setEnabled(editable);
    ui->EditUndo->setEnabled(editable && model_.history().canUndo());
    ui->EditRedo->setEnabled(editable && model_.history().canRedo());
    ui->Button2->setEnabled(editable && pastePending_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->Button3, ui->ComboBox1, ui->ComboBox2, panel_})
        w->setEnabled(editable);
    const QString why = editable ? QString() : text(texts::EditingLocked);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Button2, ui->Button3, ui->ComboBox1,
                                                      ui->ComboBox2, panel_})
        w->setToolTip(why);
}

void EditorWindow::sendToBoard() {
    if (upload_.running())
        return;
    panel_->finishStroke();
    // Every send shows the port list, the port chosen last selected: a board that refused
    // (or a port that went) never keeps the next send from going elsewhere.
    const auto chosen =
        kv3::choosePort(this, kv3::offeredPort(kv3::PortSettings::defaults()), &probe_);
    if (!chosen)
        return;
    const kv3::PortSettings port = *chosen;
    // Exactly the bytes a save writes now; the editor's state stays as it is.
    if (const auto error = upload_.start(port, pictureFileBytes(model_.setToSave()))) {
        boxes_.show(kv3::BoxQueue::Kind::Error, *error);
        return;
    }
    sendingPort_ = port;
    sendState_->setText(text(texts::Sending).arg(port.portName));
    sendProgress_->setValue(0);
    sendRate_->clear();
    showSendLine(true);
    applyEditingEnables();
}

void EditorWindow::uploadEnded(kv3::PictureSend::End end, const QString& message) {
    showSendLine(false);
    applyEditingEnables();
    if (message.isEmpty())
        return;
    const bool failure = end == kv3::PictureSend::End::Failed;
    boxes_.show(failure ? kv3::BoxQueue::Kind::Error : kv3::BoxQueue::Kind::Message, message);
}

} // namespace trvk
