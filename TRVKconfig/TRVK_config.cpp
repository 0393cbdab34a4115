/*
 * The editor's main window: a set of images, one per slot, edited on a panel of LED shapes. The
 * LEDs' brush colours are the working copy of the current slot, and images_ holds the stored
 * bytes. BitBtn1Click() copies the stored image to the panel, BitBtn2Click() copies the panel
 * back, and a click on an LED changes its colour alone. A slot change or a save must therefore run
 * BitBtn2Click() while currentSlot_ still names the slot on the panel; after a change to the
 * stored image, BitBtn1Click() has to follow.
 */
#include "TRVK_config.h"

#include "AboutMenu.h"
#include "BitmapImport.h"
#include "Shape.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "ui_TRVK_config.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QSignalBlocker>
#include <QSvgRenderer>

using namespace trvk;

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Sizes in the window's own pixels.
constexpr QSize ClientSize(1264, 288);
constexpr QPoint ClientPosition(229, 393);
constexpr QRect BoardGeometry(8, 8, 1089, 225);
constexpr int LedOrigin = 24;
constexpr int LedPitch = 24; // neighbours share one line of pixels
// One more than the pitch: the first LED covers pixels 24 to 48 and the second starts at 48.
constexpr int LedSize = 25;
constexpr int SlotItemHeight = 13;

QFont windowFont(int pixelSize) {
    QFont font;
    // The narrow sans faces of each platform, so that the slot texts fit their list.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Pixels rather than points keep the text in proportion to the fixed pixel layout at any
    // screen DPI.
    font.setPixelSize(pixelSize);
    return font;
}

// Renders the SVG anew for each size, so the small icons are not scaled down from a large bitmap.
QIcon programIcon() {
    QSvgRenderer renderer(QStringLiteral(":/icons/trvkconfig.svg"));
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(side, side);
        // A new pixmap's contents are undefined, so it is cleared before the drawing goes on top.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui(new Ui::TForm1) {
    ui->setupUi(this);
    applyTexts();
    kv3::addAboutMenu(*this, QStringLiteral("TRVKconfig"), text(texts::Caption));
    // The LEDs have to exist before connectControls(): the list's handlers read and paint every
    // entry of leds_.
    createPanel();
    connectControls();

    ui->centralwidget->setFont(windowFont(11));
    ui->Label1->setFont(windowFont(19));
    // The label's size depends on its font, so it is fitted again after the font is set.
    ui->Label1->adjustSize();
    ui->ComboBox1->setCurrentIndex(0);
    ui->ComboBox2->setCurrentIndex(0);
    ui->ListBox1->viewport()->installEventFilter(this);
    ui->ListBox1->setFocus();
    setWindowIcon(programIcon());

    // The client area is the central widget; the controls keep their places when the window
    // is maximised, and those below the designed area then come into view.
    ui->centralwidget->setMinimumSize(ClientSize);
    // The window's geometry includes the menu bar, so the window starts higher and is taller by
    // the menu's height. With a menu 22 pixels high it starts at y 371 and is 310 high, which
    // leaves the central widget at y 393 with its 288 pixels.
    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(QRect(ClientPosition - QPoint(0, menuHeight),
                      QSize(ClientSize.width(), ClientSize.height() + menuHeight)));
}

TForm1::~TForm1() {
    // Frees only the structure of pointers; the widgets belong to their Qt parents.
    delete ui;
}

// Call this once: it appends the combo boxes' and the list's items, so a second call would double
// them.
void TForm1::applyTexts() {
    setWindowTitle(text(texts::Caption));
    ui->N1->setTitle(text(texts::FileMenu));
    ui->FileOpen1->setText(text(texts::OpenItem));
    ui->FileSaveAs1->setText(text(texts::SaveItem));
    ui->FileOpen2->setText(text(texts::ImportItem));
    ui->FileExit1->setText(text(texts::ExitItem));
    ui->Button1->setText(text(texts::CopyButton));
    ui->Button2->setText(text(texts::PasteButton));
    ui->Button3->setText(text(texts::ClearButton));
    ui->BitBtn1->setText(text(texts::ShowButton));
    ui->BitBtn2->setText(text(texts::RecordButton));
    ui->BitBtn3->setText(text(texts::ToggleButton));
    ui->Label1->setText(text(texts::NoCopyPending));
    for (const char* item : texts::DisplayOptionItems)
        ui->ComboBox1->addItem(text(item));
    for (const char* item : texts::ZeroStreamOptionItems)
        ui->ComboBox2->addItem(text(item));
    for (const char* name : texts::SlotNames) {
        auto* item = new QListWidgetItem(text(name), ui->ListBox1);
        item->setSizeHint(QSize(ui->ListBox1->width(), SlotItemHeight));
    }
}

void TForm1::createPanel() {
    auto* board = new Shape(Shape::Kind::RoundRect, 1, ui->centralwidget);
    board->setObjectName(QStringLiteral("Shape1"));
    board->setGeometry(BoardGeometry);
    // The board goes beneath its sibling widgets, so that it neither hides them nor takes their
    // clicks.
    board->lower();
    for (int n = 0; n < LedCount; ++n) {
        auto* led = new Shape(Shape::Kind::Circle, 2, ui->centralwidget);
        led->setObjectName(QStringLiteral("led_%1").arg(n));
        // LEDs are numbered down each column, then on to the next. If a column has 8 rows, LED 10
        // is in column 1, row 2, with its corner at (48, 72).
        const int column = n / MatrixRows;
        const int row = n % MatrixRows;
        led->setGeometry(LedOrigin + LedPitch * column, LedOrigin + LedPitch * row, LedSize,
                         LedSize);
        connect(led, &Shape::mouseDown, this, [this, led] { led_NMouseDown(led); });
        leds_[std::size_t(n)] = led;
    }
}

void TForm1::connectControls() {
    connect(ui->FileOpen1, &QAction::triggered, this, [this] {
        const QString name =
            kv3::UserDialogs::current().openFileName(this, text(texts::OpenFilter));
        if (!name.isEmpty())
            FileOpen1Accept(name);
    });
    connect(ui->FileSaveAs1, &QAction::triggered, this, [this] {
        const QString name =
            kv3::UserDialogs::current().saveFileName(this, text(texts::SaveFilter));
        if (!name.isEmpty())
            FileSaveAs1Accept(name);
    });
    connect(ui->FileOpen2, &QAction::triggered, this, [this] {
        const QString name =
            kv3::UserDialogs::current().openFileName(this, text(texts::ImportFilter));
        if (!name.isEmpty())
            FileOpen2Accept(name);
    });
    connect(ui->FileExit1, &QAction::triggered, this, &QWidget::close);

    // A changed item (mouse or keyboard) switches slots; so does a click on the item that was
    // already selected. Selections made by the program are made with the signals blocked.
    connect(ui->ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ui->ListBox1, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        // By the time of the click the press has already moved the current row. Clicking row 5
        // while row 3 is current records 3, switches through currentRowChanged, and is passed over
        // here; only a click on the row that was current at the press switches from here.
        if (index.row() == rowAtPress_)
            ListBox1Click();
    });
    // The selected item is always the current slot: a Ctrl-click or Ctrl+Space cannot clear
    // it, and moving with Ctrl and an arrow key selects where it moves.
    const auto keepCurrentSelected = [this] {
        QListWidgetItem* current = ui->ListBox1->currentItem();
        // The comparison also ends the recursion: setCurrentItem() changes the selection, which
        // calls this again, and the second call finds nothing left to do.
        if (current && ui->ListBox1->selectedItems() != QList<QListWidgetItem*>{current})
            ui->ListBox1->setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
    };
    connect(ui->ListBox1, &QListWidget::currentRowChanged, this, keepCurrentSelected);
    connect(ui->ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            keepCurrentSelected);

    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ui->Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

bool TForm1::event(QEvent* event) {
    // Message boxes and file dialogs hand the activation back when they close; only the
    // first activation starts the editor.
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        FormActivate();
    }
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the press before the list does, so currentRow() is still the row from before
    // the click.
    if (watched == ui->ListBox1->viewport() && event->type() == QEvent::MouseButtonPress)
        rowAtPress_ = ui->ListBox1->currentRow();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::message(const char* utf8) {
    kv3::UserDialogs::current().message(this, text(utf8));
}

Image& TForm1::currentImage() {
    return images_.Images[std::size_t(currentSlot_)];
}

void TForm1::selectFirstSlotQuietly() {
    // With signals on, a changed row would run ListBox1Click(), which first stores the panel.
    // After a file is loaded the panel still shows the old picture, and that would overwrite a
    // freshly loaded image.
    const QSignalBlocker blocker(ui->ListBox1);
    ui->ListBox1->setCurrentRow(0);
}

// Clears the whole set, so it must not run again once there are pictures; both callers set
// activated_ before they call it.
void TForm1::FormActivate() {
    // The panel is not redrawn: every LED is still unlit, as the all-zero images are.
    for (Image& image : images_.Images)
        image.fill(0);
    selectFirstSlotQuietly();
    currentSlot_ = 0;
}

void TForm1::openAtStart(const QString& fileName) {
    // The start state now, so that the first activation, which may come late or not at all
    // (a desktop may start the window in the background), does not wipe the file's pictures.
    activated_ = true;
    FormActivate();
    // Loaded once the event loop runs, so that its box opens over the window.
    QMetaObject::invokeMethod(
        this, [this, fileName] { FileOpen1Accept(fileName); }, Qt::QueuedConnection);
}

void TForm1::FileOpen1Accept(const QString& fileName) {
    if (loadPictureFile(fileName, images_) != FileStatus::Ok) {
        message(texts::ReadFailed);
        return;
    }
    ui->ComboBox1->setCurrentIndex(images_.DisplayOption);
    ui->ComboBox2->setCurrentIndex(images_.ZeroStreamOption);
    currentSlot_ = 0;
    selectFirstSlotQuietly();
    // The panel is refreshed without being stored first, so the picture it showed before the load
    // is dropped.
    BitBtn1Click();
    message(texts::ReadDone);
}

void TForm1::FileSaveAs1Accept(const QString& fileName) {
    // The callback brings the set up to date: BitBtn2Click() stores the panel in the current
    // slot's image, and the two options are read from the combo boxes here, since
    // connectControls() attaches no handler to their changes.
    const FileStatus status = savePictureFile(fileName, images_, [this](TImageSet& set) {
        BitBtn2Click();
        set.DisplayOption = std::uint8_t(ui->ComboBox1->currentIndex());
        set.ZeroStreamOption = std::uint8_t(ui->ComboBox2->currentIndex());
    });
    switch (status) {
    case FileStatus::Ok:
        message(texts::WriteDone);
        break;
    case FileStatus::OpenFailed:
        message(texts::WriteOpenFailed);
        break;
    case FileStatus::WriteFailed:
        message(texts::WriteFailed);
        break;
    }
}

void TForm1::FileOpen2Accept(const QString& fileName) {
    ImportedPicture picture;
    QString reason;
    if (!importBitmap(fileName, picture, reason)) {
        kv3::UserDialogs::current().error(this,
                                          text(texts::ImportFailed) + QLatin1Char('\n') + reason);
        return;
    }
    ui->PaintBox1->setPicture(picture.preview);
    // The import reaches the panel only; the slot's image takes it at the next slot change or
    // save. Unlike the stored images, picture.lit is indexed by LED number, so LedMap is not
    // applied.
    for (int n = 0; n < LedCount; ++n)
        leds_[std::size_t(n)]->setBrushColor(picture.lit[std::size_t(n)] ? LitColor : UnlitColor);
    message(texts::ImportDone);
}

void TForm1::ListBox1Click() {
    // The panel is stored before currentSlot_ moves. Going from slot 3 to slot 5 writes the panel
    // to image 3 and then shows image 5; in the other order, picture 3 would land in image 5.
    BitBtn2Click();
    const int row = ui->ListBox1->currentRow();
    // Without a current item the row is -1; the slot then stays and its just stored image is shown
    // again.
    if (row >= 0 && row < SlotCount)
        currentSlot_ = std::int8_t(row);
    BitBtn1Click();
}

void TForm1::led_NMouseDown(Shape* led) {
    lastPressed_ = led;
    BitBtn3Click();
}

void TForm1::BitBtn1Click() {
    const Image& image = currentImage();
    // LedMap turns an LED's number into its byte in the image. Only a byte of exactly 1 lights the
    // LED; any other value shows as unlit, and BitBtn2Click() later writes it back as 0.
    for (int n = 0; n < LedCount; ++n)
        leds_[std::size_t(n)]->setBrushColor(image[LedMap[std::size_t(n)]] == 1 ? LitColor
                                                                                : UnlitColor);
}

void TForm1::BitBtn2Click() {
    Image& image = currentImage();
    for (int n = 0; n < LedCount; ++n)
        image[LedMap[std::size_t(n)]] =
            leds_[std::size_t(n)]->brushColor().rgb() == LitColor.rgb() ? 1 : 0;
}

// Serves both an LED press and the BitBtn3 button, which flips the LED pressed last once more.
void TForm1::BitBtn3Click() {
    if (!lastPressed_)
        return;
    const bool unlit = lastPressed_->brushColor().rgb() == UnlitColor.rgb();
    lastPressed_->setBrushColor(unlit ? LitColor : UnlitColor);
}

void TForm1::Button1Click() {
    ui->Label1->setText(text(texts::CopyPending));
    ui->Label1->adjustSize();
    ui->Button2->setEnabled(true);
    // Only the slot's number is kept, not its picture: Button2Click() takes what images_ holds for
    // that slot at the time of pasting.
    copySource_ = currentSlot_;
}

void TForm1::Button2Click() {
    ui->Label1->setText(text(texts::NoCopyPending));
    ui->Label1->adjustSize();
    // One copy serves one paste; Button1Click() enables the button again.
    ui->Button2->setEnabled(false);
    currentImage() = images_.Images[std::size_t(copySource_)];
    BitBtn1Click();
}

void TForm1::Button3Click() {
    currentImage().fill(0);
    // Without this refresh the panel would keep the old picture, and the next slot change or save
    // would write it back over the cleared image.
    BitBtn1Click();
}
