#include "EditorWindow.h"

#include "AboutMenu.h"
#include "BoardView.h"
#include "CommonTexts.h"
#include "DataFiles.h"
#include "FillDialog.h"
#include "FormControl.h"
#include "ImageEdits.h"
#include "ImportDialog.h"
#include "LanguageMenu.h"
#include "LedPanel.h"
#include "MenuBarKeys.h"
#include "NarrowLayout.h"
#include "PacedProgress.h"
#include "PictureExport.h"
#include "PictureImport.h"
#include "Pictures.h"
#include "PortMemory.h"
#include "PortSetupDialog.h"
#include "TextDialog.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "UserSettings.h"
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
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWindow>

#include <algorithm>

namespace trvk {

namespace {

using texts::text;

// Sizes in the window's own pixels. The column of pictures beside the slot list, shown on
// request, widens the client area by its own width and the gap before it; every other control
// keeps its place.
constexpr QSize ClientSize(1264, 288);
constexpr int SlotItemHeight = 13;
// Whether the column of pictures beside the slot list is shown, as the user chose last.
QSettings editorSettings() {
    return kv3::userSettings(QStringLiteral("TRVKconfig"));
}
const QString SlotPicturesKey = QStringLiteral("view/slotPictures");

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

bool isSampleSet(const QString& fileName) {
    const QString sample = QFileInfo(samplePath()).canonicalFilePath();
    return !sample.isEmpty() && QFileInfo(fileName).canonicalFilePath() == sample;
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
    return kv3::pictureIcon(QStringLiteral(":/icons/trvkconfig"));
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

// The import's filter: the bitmap entry first, the dialog's default, then every format the
// platform reads.
QString importFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return text(texts::ImportFilter) + QLatin1Char('|') + text(texts::AnyPictureFilter) +
           QLatin1Char('|') + patterns.join(QLatin1Char(';'));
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
    controls_ = findControls(*this);
    panel_ = kv3::formControl<LedPanel>(*this, "Shape1");
    slotList_ = kv3::formControl<QListWidget>(*this, "ListBox1");
    addItems();
    kv3::addLanguageMenu(*this);
    kv3::addAboutMenu(*this, QStringLiteral("TRVKconfig"), [] { return text(texts::Caption); });
    connectControls();
    connectEditMenu();
    connectModel();
    addStatusLine();
    retranslate();
    controls_.copyNote->setText(text(texts::NoCopyPending));

    controls_.client->setFont(windowFont(11));
    controls_.copyNote->setFont(windowFont(19));
    controls_.copyNote->adjustSize();
    controls_.displayOption->setCurrentIndex(0);
    controls_.zeroStreamOption->setCurrentIndex(0);
    slotList_->viewport()->installEventFilter(this);
    slotList_->setItemDelegate(new SlotItemDelegate(slotList_));
    controls_.thumbnails->follow(slotList_);
    // The start state once, as the window is built: activations (the first may come late, after
    // a file was opened) leave the pictures alone.
    setStartState();
    updateThumbnails();
    setWindowIcon(programIcon());

    for (QWidget* control : controls_.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        designedPlaces_.emplace_back(control, control->geometry());
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("clientScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(takeCentralWidget());
    setCentralWidget(scroller_);
    slotList_->setFocus();
    {
        const QSignalBlocker quietly(controls_.showSlotPictures);
        controls_.showSlotPictures->setChecked(
            editorSettings().value(SlotPicturesKey, false).toBool());
    }
    layoutClient();
    kv3::addMenuBarKeys(*this);
}

void EditorWindow::layoutClient() {
    // The client area keeps its controls in their places when the window is maximised, and
    // those below the designed area then come into view. Where the screen's area is narrower
    // than it (a small screen, or one scaled up), it is laid out narrower; where it is still
    // larger than the area, it scrolls, so that the window always fits the screen.
    QWidget& area = *controls_.client;
    for (const auto& [control, place] : designedPlaces_)
        control->setGeometry(place);
    panel_->setScale(1);
    const bool pictures = controls_.showSlotPictures->isChecked();
    controls_.thumbnails->setVisible(pictures);
    QSize designed = ClientSize;
    if (pictures) {
        const QRect column = controls_.thumbnails->geometry();
        const int rightMargin = ClientSize.width() - (slotList_->x() + slotList_->width());
        designed.setWidth(column.x() + column.width() + rightMargin);
    }
    area.setMinimumSize(designed);
    arrangeClient(area, ledPitchFor(area, widthForClient(*this)));
    const QSize client = area.minimumSize();
    const QSize window(client.width(),
                       client.height() + menuBar()->sizeHint().height() + statusBar()->height());
    if (!isVisible()) {
        resize(window);
        setMinimumSize(size());
        kv3::placeOnScreen(*this);
        if (width() < client.width()) {
            // The client area scrolls sideways: room below it for the scroll bar, where the
            // screen has it.
            resize(width(), height() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
            kv3::placeOnScreen(*this);
        }
        return;
    }
    // Shown: the window takes the new size where it stands, moved only as far as it must to
    // stay on its screen.
    setMinimumSize(window);
    if (!isMaximized() && !isFullScreen()) {
        resize(window);
        if (const QScreen* shownOn = screen()) {
            const QRect available = shownOn->availableGeometry();
            QRect outer = frameGeometry();
            outer.moveRight(std::min(outer.right(), available.right()));
            outer.moveLeft(std::max(outer.left(), available.left()));
            move(outer.topLeft());
        }
    }
}

EditorWindow::~EditorWindow() = default;

// The controls by the object names the form gives them.
EditorWindow::Controls EditorWindow::findControls(const QWidget& form) {
    using kv3::formControl;
    const auto action = [&form](const char* name) { return formControl<QAction>(form, name); };
    return {
        .client = formControl<QWidget>(form, "centralwidget"),
        .copyNote = formControl<QLabel>(form, "Label1"),
        .displayOption = formControl<QComboBox>(form, "ComboBox1"),
        .zeroStreamOption = formControl<QComboBox>(form, "ComboBox2"),
        .thumbnails = formControl<SlotThumbnails>(form, "SlotThumbnails"),
        .preview = formControl<PreviewBox>(form, "PaintBox1"),
        .copyButton = formControl<QPushButton>(form, "Button1"),
        .pasteButton = formControl<QPushButton>(form, "Button2"),
        .clearButton = formControl<QPushButton>(form, "Button3"),
        .showButton = formControl<QPushButton>(form, "BitBtn1"),
        .recordButton = formControl<QPushButton>(form, "BitBtn2"),
        .toggleButton = formControl<QPushButton>(form, "BitBtn3"),
        .fileMenu = formControl<QMenu>(form, "N1"),
        .editMenu = formControl<QMenu>(form, "EditMenu"),
        .viewMenu = formControl<QMenu>(form, "ViewMenu"),
        .openFile = action("FileOpen1"),
        .openSample = action("FileOpenSample"),
        .newSet = action("FileNew"),
        .saveFileAs = action("FileSaveAs1"),
        .importPicture = action("FileOpen2"),
        .exportSlot = action("FileExportSlot"),
        .exportAll = action("FileExportAll"),
        .sendToBoard = action("FileSendToBoard"),
        .exit = action("FileExit1"),
        .undo = action("EditUndo"),
        .redo = action("EditRedo"),
        .shiftLeft = action("EditShiftLeft"),
        .shiftRight = action("EditShiftRight"),
        .shiftUp = action("EditShiftUp"),
        .shiftDown = action("EditShiftDown"),
        .invert = action("EditInvert"),
        .mirrorLeftRight = action("EditMirrorLeftRight"),
        .mirrorTopBottom = action("EditMirrorTopBottom"),
        .writeText = action("EditText"),
        .fill = action("EditFill"),
        .showBoardView = action("ViewBoard"),
        .showSlotPictures = action("ViewSlotPictures"),
    };
}

void EditorWindow::addItems() {
    for (std::size_t i = 0; i < texts::DisplayOptionItems.size(); ++i)
        controls_.displayOption->addItem(QString());
    for (std::size_t i = 0; i < texts::ZeroStreamOptionItems.size(); ++i)
        controls_.zeroStreamOption->addItem(QString());
    for (std::size_t slot = 0; slot < texts::SlotNames.size(); ++slot) {
        auto* item = new QListWidgetItem(slotList_);
        item->setSizeHint(QSize(slotList_->width(), SlotItemHeight));
    }
}

void EditorWindow::retranslate() {
    updateTitle();
    controls_.fileMenu->setTitle(kv3::commonTexts::text(kv3::commonTexts::kFileMenu));
    controls_.openFile->setText(text(texts::OpenItem));
    controls_.openSample->setText(text(texts::OpenSampleItem));
    controls_.newSet->setText(text(texts::NewItem));
    controls_.saveFileAs->setText(text(texts::SaveItem));
    controls_.importPicture->setText(text(texts::ImportItem));
    controls_.exportSlot->setText(text(texts::ExportSlotItem));
    controls_.exportAll->setText(text(texts::ExportAllItem));
    controls_.sendToBoard->setText(text(texts::SendItem));
    controls_.exit->setText(kv3::commonTexts::text(kv3::commonTexts::kExitItem));
    controls_.editMenu->setTitle(text(texts::EditMenu));
    controls_.undo->setText(text(texts::UndoItem));
    controls_.redo->setText(text(texts::RedoItem));
    controls_.shiftLeft->setText(text(texts::ShiftLeftItem));
    controls_.shiftRight->setText(text(texts::ShiftRightItem));
    controls_.shiftUp->setText(text(texts::ShiftUpItem));
    controls_.shiftDown->setText(text(texts::ShiftDownItem));
    controls_.invert->setText(text(texts::InvertItem));
    controls_.mirrorLeftRight->setText(text(texts::MirrorLeftRightItem));
    controls_.mirrorTopBottom->setText(text(texts::MirrorTopBottomItem));
    controls_.writeText->setText(text(texts::TextItem));
    controls_.fill->setText(text(texts::FillItem));
    controls_.viewMenu->setTitle(text(texts::ViewMenu));
    controls_.showBoardView->setText(text(texts::BoardViewItem));
    controls_.showSlotPictures->setText(text(texts::SlotPicturesItem));
    controls_.copyButton->setText(text(texts::CopyButton));
    controls_.pasteButton->setText(text(texts::PasteButton));
    controls_.clearButton->setText(text(texts::ClearButton));
    controls_.showButton->setText(text(texts::ShowButton));
    controls_.recordButton->setText(text(texts::RecordButton));
    controls_.toggleButton->setText(text(texts::ToggleButton));
    // Items are renamed in place: the chosen option and the current slot stay as they are.
    for (std::size_t i = 0; i < texts::DisplayOptionItems.size(); ++i)
        controls_.displayOption->setItemText(int(i), text(texts::DisplayOptionItems[i]));
    for (std::size_t i = 0; i < texts::ZeroStreamOptionItems.size(); ++i)
        controls_.zeroStreamOption->setItemText(int(i), text(texts::ZeroStreamOptionItems[i]));
    for (std::size_t slot = 0; slot < texts::SlotNames.size(); ++slot)
        slotList_->item(int(slot))->setText(text(texts::SlotNames[slot]));
    sendCancel_->setText(kv3::commonTexts::text(kv3::commonTexts::kCancel));
    if (upload_.running())
        sendState_->setText(text(texts::Sending).arg(sendingPort_.portName));
    applyEditingEnables();
}

void EditorWindow::connectControls() {
    connect(controls_.openFile, &QAction::triggered, this, [this] {
        if (!maybeSave())
            return;
        const QString name =
            kv3::UserDialogs::current().openFileName(this, text(texts::OpenFilter));
        if (!name.isEmpty())
            openFile(name);
    });
    connect(controls_.openSample, &QAction::triggered, this, [this] {
        if (maybeSave())
            openFile(samplePath());
    });
    connect(controls_.newSet, &QAction::triggered, this, [this] {
        if (maybeSave())
            newSet();
    });
    connect(controls_.showBoardView, &QAction::triggered, this, &EditorWindow::showBoardView);
    connect(controls_.showSlotPictures, &QAction::toggled, this, [this](bool shown) {
        editorSettings().setValue(SlotPicturesKey, shown);
        layoutClient();
    });
    connect(controls_.saveFileAs, &QAction::triggered, this, [this] {
        const QString name =
            kv3::chooseFileToSave(this, text(texts::SaveFilter));
        if (!name.isEmpty())
            saveFileAs(name);
    });
    connect(controls_.importPicture, &QAction::triggered, this, [this] {
        const QString name = kv3::UserDialogs::current().openFileName(this, importFilter());
        if (!name.isEmpty())
            importFile(name);
    });
    connect(controls_.exportSlot, &QAction::triggered, this, [this] {
        const QString name = kv3::chooseFileToSave(this, text(texts::PngFilter));
        if (!name.isEmpty())
            exportSlotAccept(name);
    });
    connect(controls_.exportAll, &QAction::triggered, this, [this] {
        const QString name = kv3::chooseFileToSave(this, text(texts::PngFilter));
        if (!name.isEmpty())
            exportAllAccept(name);
    });
    connect(controls_.sendToBoard, &QAction::triggered, this, &EditorWindow::sendToBoard);
    connect(controls_.exit, &QAction::triggered, this, &QWidget::close);
    // Ctrl+Q closes the window as "Выход" does; the item itself shows no key.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setObjectName(QStringLiteral("quitShortcut"));
    connect(quit, &QShortcut::activated, controls_.exit, &QAction::trigger);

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

    connect(controls_.copyButton, &QPushButton::clicked, this, [this] { copyImage(); });
    connect(controls_.pasteButton, &QPushButton::clicked, this, [this] { pasteImage(); });
    connect(controls_.clearButton, &QPushButton::clicked, this, [this] { clearImage(); });
    // Ctrl+C and Ctrl+V are "Копировать" and "Вставить", enabled exactly when the buttons are.
    for (const auto& [keys, target] : {std::pair{QKeySequence::Copy, controls_.copyButton},
                                       std::pair{QKeySequence::Paste, controls_.pasteButton}}) {
        auto* shortcut = new QShortcut(keys, this);
        QPushButton* button = target; // a copy: a structured binding is not captured everywhere
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    connect(controls_.showButton, &QPushButton::clicked, this, [this] { showCurrentImage(); });
    connect(controls_.recordButton, &QPushButton::clicked, this, [this] { recordPanel(); });
    connect(controls_.toggleButton, &QPushButton::clicked, this, [this] { toggleLastPressed(); });
    connect(controls_.displayOption, &QComboBox::activated, this, [this](int item) {
        panel_->finishStroke();
        model_.chooseOption(Option::Display, item);
    });
    connect(controls_.zeroStreamOption, &QComboBox::activated, this, [this](int item) {
        panel_->finishStroke();
        model_.chooseOption(Option::ZeroStream, item);
    });

    connect(panel_, &LedPanel::ledPressed, this, [this](int led) { notePressedLed(led); });
    // Where the client area scrolls, the LED under the keyboard cursor stays in view.
    connect(panel_, &LedPanel::cursorMoved, this, [this](int led) {
        const QRect square = panel_->ledArea(led);
        const QPoint centre = panel_->mapTo(controls_.client, square.center());
        scroller_->ensureVisible(centre.x(), centre.y(), square.width(), square.height());
    });
    connect(panel_, &LedPanel::strokeFinished, this,
            [this](const Image& image) { model_.changeShown(image); });
}

void EditorWindow::connectEditMenu() {
    // Redo answers to both keys in use for it.
    controls_.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QUndoStack& history = model_.history();
    connect(&history, &QUndoStack::canUndoChanged, this, &EditorWindow::applyEditingEnables);
    connect(&history, &QUndoStack::canRedoChanged, this, &EditorWindow::applyEditingEnables);
    connect(controls_.undo, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        model_.history().undo();
    });
    connect(controls_.redo, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        model_.history().redo();
    });

    connect(controls_.shiftLeft, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, -1, 0); }); });
    connect(controls_.shiftRight, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, 1, 0); }); });
    connect(controls_.shiftUp, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, 0, -1); }); });
    connect(controls_.shiftDown, &QAction::triggered, this,
            [this] { editShown([](const Image& i) { return shifted(i, 0, 1); }); });
    connect(controls_.invert, &QAction::triggered, this, [this] { editShown(inverted); });
    connect(controls_.mirrorLeftRight, &QAction::triggered, this,
            [this] { editShown(mirroredLeftRight); });
    connect(controls_.mirrorTopBottom, &QAction::triggered, this,
            [this] { editShown(mirroredTopBottom); });

    connect(controls_.writeText, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        TextDialog dialog(model_.shown(), textSettings_, this);
        const kv3::UserDialogs::Open open;
        if (dialog.exec() == QDialog::Accepted)
            drawText(dialog.settings());
    });
    connect(controls_.fill, &QAction::triggered, this, [this] {
        panel_->finishStroke();
        FillDialog dialog(model_.setToSave().images, model_.currentSlot(), fillSettings_, this);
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
        (which == Option::Display ? controls_.displayOption : controls_.zeroStreamOption)
            ->setCurrentIndex(item);
    });
    connect(&model_, &EditorModel::modifiedChanged, this, &EditorWindow::updateTitle);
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
    case kv3::KeepChanges::Yes: { // into the file of the last load or save, else (nothing
                                  // loaded yet, or the sample set) where the user says
        QString name = saveTarget_;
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
    // Loaded once the event loop runs, so that a failure's box opens over the window. A file
    // that loads shows no box: the title names it.
    QMetaObject::invokeMethod(
        this, [this, fileName] { loadFile(fileName); }, Qt::QueuedConnection);
}

void EditorWindow::newSet() {
    panel_->finishStroke();
    model_.load(ImageSet{});
    selectSlotQuietly(0);
    fileName_.clear();
    saveTarget_.clear();
    updateTitle();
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
    // The sample set is a starting point: changes to it go where the user says.
    saveTarget_ = isSampleSet(fileName) ? QString() : fileName;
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
        saveTarget_ = fileName;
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
    controls_.preview->setPicture(picture.preview);
    model_.changeShown(imageOf(picture.lit));
    // A picture that lights nothing (no pure black pixel in its top-left 44 × 8, or none
    // darker than the threshold) is said to, after the usual sentence.
    const bool anyLit = std::find(picture.lit.begin(), picture.lit.end(), true) != picture.lit.end();
    if (anyLit)
        message(texts::ImportDone);
    else
        boxes_.show(kv3::BoxQueue::Kind::Message,
                    text(texts::ImportDone) + QLatin1Char('\n') + text(nothingLit));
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
    controls_.copyNote->setText(text(texts::CopyPending));
    controls_.copyNote->adjustSize();
    pastePending_ = true;
    applyEditingEnables();
    copySource_ = std::int8_t(model_.currentSlot());
}

void EditorWindow::pasteImage() {
    panel_->finishStroke();
    controls_.copyNote->setText(text(texts::NoCopyPending));
    controls_.copyNote->adjustSize();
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
    model_.replaceImages(trvk::fillStates(model_.setToSave().images, settings).images);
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
        controls_.thumbnails->setImage(slot, set.images[std::size_t(slot)]);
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
         {controls_.openFile, controls_.openSample, controls_.newSet, controls_.fill,
          controls_.importPicture,
          controls_.sendToBoard, controls_.shiftLeft, controls_.shiftRight, controls_.shiftUp,
          controls_.shiftDown, controls_.invert, controls_.mirrorLeftRight,
          controls_.mirrorTopBottom, controls_.writeText})
        action->setEnabled(editable);
    controls_.undo->setEnabled(editable && model_.history().canUndo());
    controls_.redo->setEnabled(editable && model_.history().canRedo());
    controls_.pasteButton->setEnabled(editable && pastePending_);
    for (QWidget* w : std::initializer_list<QWidget*>{
             controls_.clearButton, controls_.displayOption, controls_.zeroStreamOption, panel_})
        w->setEnabled(editable);
    applyToolTips();
}

void EditorWindow::applyToolTips() {
    const bool editable = !upload_.running();
    const auto tip = [editable](QWidget* control, const char* own, bool waitsForUpload) {
        control->setToolTip(text(waitsForUpload && !editable ? texts::EditingLocked : own));
    };
    tip(panel_, texts::PanelTip, true);
    tip(slotList_, texts::SlotListTip, false);
    tip(controls_.thumbnails, texts::SlotPicturesTip, false);
    tip(controls_.clearButton, texts::ClearTip, true);
    for (QWidget* marker : {kv3::formControl<QWidget>(*this, "Bevel1"),
                            static_cast<QWidget*>(controls_.copyNote)})
        tip(marker, texts::CopyMarkTip, false);
    tip(controls_.copyButton, texts::CopyTip, false);
    tip(controls_.pasteButton, texts::PasteTip, true);
    tip(controls_.displayOption, texts::DisplayOptionTip, true);
    tip(controls_.zeroStreamOption, texts::ZeroStreamOptionTip, true);
    tip(controls_.preview, texts::PreviewTip, false);
    tip(sendCancel_, texts::CancelSendTip, false);
}

void EditorWindow::sendToBoard() {
    if (upload_.running())
        return;
    panel_->finishStroke();
    // Every send shows the port list, the port chosen last selected: a board that refused
    // (or a port that went) never keeps the next send from going elsewhere.
    const auto choose = [this](const kv3::PortSettings& offered) {
        return kv3::choosePort(this, offered, &probe_);
    };
    kv3::PortOpen open(boardConnection_);
    const kv3::PortOpen::Result opened = open.start(kv3::offeredPort(&kv3::PortSettings::defaults),
                                                    choose, kv3::PortOpen::OnCancel::Stop);
    if (opened.end == kv3::PortOpen::End::Cancelled)
        return;
    const kv3::PortSettings port = opened.settings;
    // Exactly the bytes a save writes now; the editor's state stays as it is.
    if (const auto error = upload_.start(opened, pictureFileBytes(model_.setToSave()))) {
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
    const bool failure =
        end == kv3::PictureSend::End::Failed || end == kv3::PictureSend::End::Refused;
    boxes_.show(failure ? kv3::BoxQueue::Kind::Error : kv3::BoxQueue::Kind::Message, message);
}

} // namespace trvk
