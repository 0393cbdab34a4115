#include "EditorWindow.h"

#include "AboutMenu.h"
#include "BoardView.h"
#include "FillDialog.h"
#include "FormControl.h"
#include "ImageEdits.h"
#include "LanguageMenu.h"
#include "LedPanel.h"
#include "MenuBarKeys.h"
#include "NarrowLayout.h"
#include "Pictures.h"
#include "TextDialog.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "UserSettings.h"
#include "WindowPlacement.h"
#include "ui_EditorWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QLayout>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

namespace trvk {

namespace {

using texts::text;

// Sizes in the window's own pixels. The column of pictures beside the slot list, shown on
// request, widens the client area by its own width and the gap before it; every other control
// keeps its place.
constexpr QSize ClientSize(1264, 288);
// Whether the column of pictures beside the slot list is shown, as the user chose last.
QSettings editorSettings() {
    return kv3::userSettings(QStringLiteral("TRVKconfig"));
}
const QString SlotPicturesKey = QStringLiteral("view/slotPictures");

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

} // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::EditorWindow>()), boxes_(this) {
    ui->setupUi(this);
    controls_ = findControls(*this);
    panel_ = kv3::formControl<LedPanel>(*this, "Shape1");
    slotItems_ = kv3::formControl<QListWidget>(*this, "ListBox1");
    addItems();
    kv3::addLanguageMenu(*this);
    kv3::addAboutMenu(*this, QStringLiteral("TRVKconfig"), [] { return text(texts::Caption); });
    addParts();
    connectControls();
    connectEditMenu();
    connectModel();
    retranslate();

    controls_.client->setFont(windowFont(11));
    controls_.copyNote->setFont(windowFont(19));
    controls_.copyNote->adjustSize();
    controls_.displayOption->setCurrentIndex(0);
    controls_.zeroStreamOption->setCurrentIndex(0);
    // The start state once, as the window is built: activations (the first may come late, after
    // a file was opened) leave the pictures alone.
    setStartState();
    slotList_->updateThumbnails();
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
    slotItems_->setFocus();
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
        const int rightMargin = ClientSize.width() - (slotItems_->x() + slotItems_->width());
        designed.setWidth(column.x() + column.width() + rightMargin);
    }
    area.setMinimumSize(designed);
    arrangeClient(area, ledPitchFor(area, widthForClient(*this, ClientSize.width())));
    const QSize client = area.minimumSize();
    const QSize window(client.width(),
                       client.height() + menuBar()->sizeHint().height() + statusBar()->height());
    if (!isVisible()) {
        resize(window);
        // The bars as the platform lays them out may be taller than measured above (its menu
        // font, say): laid out once, the window grows by what its client area still lacks.
        layout()->activate();
        resize(size() + (client - scroller_->maximumViewportSize()).expandedTo(QSize(0, 0)));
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
        .showButton = formControl<QPushButton>(form, "BitBtn1"),
        .recordButton = formControl<QPushButton>(form, "BitBtn2"),
        .toggleButton = formControl<QPushButton>(form, "BitBtn3"),
        .editMenu = formControl<QMenu>(form, "EditMenu"),
        .viewMenu = formControl<QMenu>(form, "ViewMenu"),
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
}

void EditorWindow::addParts() {
    files_ = new FileCommands(*this, model_);
    slotList_ = new SlotList(*this, model_);
    sendLine_ = new SendLine(*this, [this] { return pictureFileBytes(model_.setToSave()); });
    // A stroke under way on the panel ends before the model is read or changed.
    connect(files_, &FileCommands::aboutToChange, panel_, &LedPanel::finishStroke);
    connect(slotList_, &SlotList::aboutToChange, panel_, &LedPanel::finishStroke);
    connect(sendLine_, &SendLine::aboutToSend, panel_, &LedPanel::finishStroke);
    connect(files_, &FileCommands::loaded, slotList_, [this] { slotList_->select(0); });
    connect(sendLine_, &SendLine::runningChanged, this, &EditorWindow::applyEditingEnables);
    // Boxes open one at a time, the upload's with the rest.
    const auto showBox = [this](kv3::BoxQueue::Kind kind, const QString& text) {
        boxes_.show(kind, text);
    };
    connect(files_, &FileCommands::told, this, showBox);
    connect(sendLine_, &SendLine::told, this, showBox);
}

void EditorWindow::retranslate() {
    files_->retranslate();
    slotList_->retranslate();
    sendLine_->retranslate();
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
    controls_.showButton->setText(text(texts::ShowButton));
    controls_.recordButton->setText(text(texts::RecordButton));
    controls_.toggleButton->setText(text(texts::ToggleButton));
    // Items are renamed in place: the chosen option and the current slot stay as they are.
    for (std::size_t i = 0; i < texts::DisplayOptionItems.size(); ++i)
        controls_.displayOption->setItemText(int(i), text(texts::DisplayOptionItems[i]));
    for (std::size_t i = 0; i < texts::ZeroStreamOptionItems.size(); ++i)
        controls_.zeroStreamOption->setItemText(int(i), text(texts::ZeroStreamOptionItems[i]));
    applyEditingEnables();
}

void EditorWindow::connectControls() {
    connect(controls_.showBoardView, &QAction::triggered, this, &EditorWindow::showBoardView);
    connect(controls_.showSlotPictures, &QAction::toggled, this, [this](bool shown) {
        editorSettings().setValue(SlotPicturesKey, shown);
        layoutClient();
    });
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
    connect(&model_, &EditorModel::optionChanged, this, [this](Option which, int item) {
        (which == Option::Display ? controls_.displayOption : controls_.zeroStreamOption)
            ->setCurrentIndex(item);
    });
}

void EditorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!files_->maybeSave()) {
        event->ignore();
        return;
    }
    sendLine_->cancel();
    event->accept();
}

void EditorWindow::setStartState() {
    // The panel is not redrawn: every LED is still unlit, as the all-zero images are.
    model_.start();
    slotList_->select(0);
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

void EditorWindow::drawText(const TextSettings& settings) {
    panel_->finishStroke();
    textSettings_ = settings;
    model_.changeShown(trvk::drawText(settings, model_.shown()).image);
}

void EditorWindow::applyEditingEnables() {
    const bool editable = !sendLine_->running();
    for (QAction* action :
         {controls_.fill, controls_.shiftLeft, controls_.shiftRight, controls_.shiftUp,
          controls_.shiftDown, controls_.invert, controls_.mirrorLeftRight,
          controls_.mirrorTopBottom, controls_.writeText})
        action->setEnabled(editable);
    controls_.undo->setEnabled(editable && model_.history().canUndo());
    controls_.redo->setEnabled(editable && model_.history().canRedo());
    for (QWidget* w : std::initializer_list<QWidget*>{controls_.displayOption,
                                                      controls_.zeroStreamOption, panel_})
        w->setEnabled(editable);
    files_->setEditable(editable);
    slotList_->setEditable(editable);
    sendLine_->applyEnables();
    applyToolTips();
}

void EditorWindow::applyToolTips() {
    const bool editable = !sendLine_->running();
    const auto tip = [editable](QWidget* control, const char* own, bool waitsForUpload) {
        control->setToolTip(text(waitsForUpload && !editable ? texts::EditingLocked : own));
    };
    tip(panel_, texts::PanelTip, true);
    tip(controls_.displayOption, texts::DisplayOptionTip, true);
    tip(controls_.zeroStreamOption, texts::ZeroStreamOptionTip, true);
    tip(controls_.preview, texts::PreviewTip, false);
}

} // namespace trvk
