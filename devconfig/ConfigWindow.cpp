#include "ConfigWindow.h"

#include "AboutMenu.h"
#include "ComLed.h"
#include "ConfigFile.h"
#include "ConfigRecord.h"
#include "LanguageMenu.h"
#include "MenuBarKeys.h"
#include "PortMemory.h"
#include "RadioGroup.h"
#include "RegularFile.h"
#include "SafeSave.h"
#include "Texts.h"
#include "UserDialogs.h"
#include "WindowPlacement.h"
#include "ui_ConfigWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QSvgRenderer>

namespace devconfig {

using kv3::JumperPicture;
namespace offset = kv3::offset;

namespace {

constexpr int kClientWidth = 649;
constexpr int kClientHeight = 487;
constexpr int kProgressPaintMs = 40; // 25 paints a second
constexpr int kReplugPollMs = 1000;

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

void showPicture(QLabel* label, const QString& resource) {
    QSvgRenderer renderer(resource);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    const qreal ratio = label->devicePixelRatioF();
    QPixmap pixmap(label->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(label->size())));
    painter.end();
    label->setPixmap(pixmap);
}

// Where the window keeps what the user chose between runs.
QSettings settingsStore() {
    return QSettings(QStringLiteral("kv3-tools"), QStringLiteral("devconfig"));
}

// The entries of an option group, shown in the language chosen; the texts of the sources stay
// with the group for the next change of language.
constexpr const char* kSourceEntries = "sourceEntries";

void setEntries(kv3::RadioGroup* group, const QStringList& entries) {
    group->setProperty(kSourceEntries, entries);
    group->setItems(kv3::shownEntries(entries));
}

using kv3::texts::text;

} // namespace

ConfigWindow::ConfigWindow(QWidget* parent)
    : ConfigWindow(static_cast<kv3::SerialIo*>(nullptr), parent) {}

ConfigWindow::ConfigWindow(kv3::SerialIo& port, QWidget* parent) : ConfigWindow(&port, parent) {}

ConfigWindow::ConfigWindow(kv3::SerialIo* port, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::ConfigWindow>()),
      link_(port ? *port : static_cast<kv3::SerialIo&>(ComPort1)) {
    ui->setupUi(this);
    kv3::addLanguageMenu(*this);
    kv3::addAboutMenu(*this, QStringLiteral("devconfig"),
                      [] { return text(kv3::texts::kCaption); });
    // The port chosen last, when it is there; otherwise the default port.
    ComPort1.setSettings(kv3::startingPort(kv3::rememberedPort(settingsStore()), kv3::portPresent,
                                           ComPort1.settings()));
    buildControls();
    connectHandlers();
    connectLink();
    setTabOrder();
    applyEnables();

    // A fixed client area with the menu bar above it; no resizing, no maximising.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui->centralwidget->setFixedSize(kClientWidth, kClientHeight);
    // A line below the client area tells the rate and time left of an upload.
    auto* line = new QStatusBar(this);
    line->setObjectName(QStringLiteral("transferLine"));
    line->setSizeGripEnabled(false);
    setStatusBar(line);
    setFixedSize(kClientWidth,
                 kClientHeight + menuBar()->sizeHint().height() + line->sizeHint().height());
    clock_.start();
    kv3::placeOnScreen(*this);
    kv3::addMenuBarKeys(*this);
}

ConfigWindow::~ConfigWindow() = default;

void ConfigWindow::buildControls() {
    setFont(windowFont(11));
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("largeFont").toBool())
            label->setFont(windowFont(13));
    fitLabels();
    ui->ProgVersion->setFont(windowFont(16, true));
    ui->ProgVersion->setText(QString());

    setEntries(ui->MCLK1, kv3::masterClocks());
    setEntries(ui->I2S_OUT, kv3::i2sOutputModes());
    setEntries(ui->I2S_FORMAT, kv3::i2sFormats());
    setEntries(ui->DISPLAY_TYPE, kv3::displayTypes());

    inputs_ = {ui->Inp0, ui->Inp1, ui->Inp2, ui->Inp3, ui->Inp4, ui->Inp5, ui->Inp6, ui->Inp7};
    outputs_ = {ui->Out0, ui->Out1, ui->Out2, ui->Out3, ui->Out4, ui->Out5, ui->Out6};
    const std::array<QComboBox*, 5> polarities = {ui->Out0_p, ui->Out1_p, ui->Out2_p, ui->Out3_p,
                                                  ui->Out4_p};

    groupFields_ = {{offset::DISPLAY_TYPE, ui->DISPLAY_TYPE},
                    {offset::MCLK1, ui->MCLK1},
                    {offset::I2S_OUT, ui->I2S_OUT},
                    {offset::I2S_FORMAT, ui->I2S_FORMAT}};
    listFields_ = {{offset::NOS1, ui->NOS1},
                   {offset::NOS2, ui->NOS2},
                   {offset::NOS3, ui->NOS3},
                   {offset::DSD_ONOFF, ui->DSD_ONOFF}};
    for (std::size_t k = 0; k < polarities.size(); ++k) {
        listFields_.push_back({offset::Out0 + 2 * k, outputs_[k]});
        listFields_.push_back({offset::Out0 + 2 * k + 1, polarities[k]});
    }
    listFields_.push_back({offset::Out5, ui->Out5});
    listFields_.push_back({offset::Out6, ui->Out6});
    listFields_.push_back({offset::Inp0_onoff, ui->Inp0_onoff});
    listFields_.push_back({offset::Inp7_ms, ui->Inp7_ms});
    for (std::size_t k = 0; k < inputs_.size(); ++k)
        listFields_.push_back({offset::Inp0 + k, inputs_[k]});

    const std::array<QCheckBox*, 8> mux = {ui->mux0_1, ui->mux0_2, ui->mux0_4, ui->mux0_8,
                                           ui->mux1_1, ui->mux1_2, ui->mux1_4, ui->mux1_8};
    for (std::size_t k = 0; k < mux.size(); ++k)
        checkFields_.push_back({offset::mux0_1 + k, mux[k], false});
    checkFields_.push_back({offset::BCK_DSD_ONOFF, ui->BCK_DSD_ONOFF, true});
    checkFields_.push_back({offset::MCLKO_INVERT, ui->MCLKO_INVERT, false});
    checkFields_.push_back({offset::MCLKI_INVERT, ui->MCLKI_INVERT, false});

    const auto fill = [](QComboBox* list, const QStringList& entries) {
        const QStringList shown = kv3::shownEntries(entries);
        for (qsizetype i = 0; i < entries.size(); ++i)
            list->addItem(shown[i], entries[i]);
        list->setCurrentIndex(-1);
    };
    fill(ui->NOS1, kv3::bitClockStops());
    fill(ui->NOS2, kv3::bitClockSpeeds());
    fill(ui->NOS3, kv3::nosDataCodings());
    fill(ui->DSD_ONOFF, kv3::dsdHandlings());
    for (QComboBox* list : outputs_)
        fill(list, kv3::outputPins());
    for (QComboBox* list : polarities)
        fill(list, kv3::polarities());
    fill(ui->Inp0_onoff, kv3::usbPowerModes());
    fill(ui->Inp7_ms, kv3::auxClockRoles());
    for (QComboBox* list : inputs_)
        fill(list, kv3::inputs());

    showPicture(ui->Image256, QStringLiteral(":/pictures/jumper256.svg"));
    showPicture(ui->Image384, QStringLiteral(":/pictures/jumper384.svg"));
    showPicture(ui->Image512, QStringLiteral(":/pictures/jumper512.svg"));
    for (QLabel* image : {ui->Image256, ui->Image384, ui->Image512})
        image->hide();

    ui->ComLed2->bind(&ComPort1);
    ui->Memo1->setReadOnly(true);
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

void ConfigWindow::retranslate() {
    ui->retranslateUi(this);
    fitLabels();
    // The entries are shown anew at their positions: the selections stay, the record with them.
    for (const GroupField& f : groupFields_) {
        const QStringList shown =
            kv3::shownEntries(f.group->property(kSourceEntries).toStringList());
        for (int i = 0; i < f.group->count(); ++i)
            f.group->button(i)->setText(shown.value(i));
    }
    for (const ListField& f : listFields_)
        for (int i = 0; i < f.list->count(); ++i)
            f.list->setItemText(i, kv3::shownEntries({f.list->itemData(i).toString()}).front());
    showStatusLine();
}

// An upload shows its rate and time left; otherwise the line holds the return of the board or
// nothing.
void ConfigWindow::showStatusLine() {
    if (uploading_) {
        if (estimate_.known())
            statusBar()->showMessage(estimate_.text());
    } else if (!statusBar()->currentMessage().isEmpty()) {
        statusBar()->showMessage(text(kv3::texts::kReconnected).trimmed());
    }
}

void ConfigWindow::connectHandlers() {
    for (std::size_t k = 0; k < inputs_.size(); ++k)
        connect(inputs_[k], &QComboBox::activated, this, [this, k] { inputChanged(k); });
    for (QComboBox* list : {ui->NOS1, ui->NOS2, ui->NOS3, ui->DSD_ONOFF})
        connect(list, &QComboBox::activated, this, &ConfigWindow::Inp7Change);
    for (std::size_t k = 0; k < outputs_.size(); ++k)
        connect(outputs_[k], &QComboBox::activated, this, [this, k] { outputChanged(k); });
    connect(ui->I2S_OUT, &kv3::RadioGroup::userChanged, this, &ConfigWindow::I2S_OUTClick);
    connect(ui->MCLK1, &kv3::RadioGroup::userChanged, this, &ConfigWindow::MCLK1Click);
    connect(ui->DISPLAY_TYPE, &kv3::RadioGroup::userChanged, this,
            &ConfigWindow::DISPLAY_TYPEClick);

    connect(ui->Button5, &QPushButton::clicked, this, &ConfigWindow::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &ConfigWindow::Button6Click);
    connect(ui->Button1, &QPushButton::clicked, this, &ConfigWindow::Button1Click);
    connect(ui->FileOpen1, &QAction::triggered, this, &ConfigWindow::FileOpen1Execute);
    connect(ui->FileOpen2, &QAction::triggered, this, &ConfigWindow::FileOpen2Execute);
    connect(ui->SaveConfig, &QAction::triggered, this, &ConfigWindow::saveConfiguration);
    connect(ui->LoadConfig, &QAction::triggered, this, &ConfigWindow::loadConfiguration);
    connect(ui->FileExit1, &QAction::triggered, this, &ConfigWindow::close);
    connect(ui->setupCOMport, &QAction::triggered, this, &ConfigWindow::setupCOMportExecute);

    progressPaint_.setSingleShot(true);
    progressPaint_.setInterval(kProgressPaintMs);
    connect(&progressPaint_, &QTimer::timeout, this,
            [this] { ui->ProgressBar1->setUpdatesEnabled(true); });
    connect(&ComPort1, &kv3::ComPort::readyRead, this, &ConfigWindow::ComPort1RxChar);
    connect(&ComPort1, &kv3::ComPort::failed, this,
            [this](const QString& text) { link_.portFailed(text); });
    replugWatch_.setInterval(kReplugPollMs);
    connect(&replugWatch_, &QTimer::timeout, this, &ConfigWindow::tryReconnect);
}

void ConfigWindow::connectLink() {
    using kv3::BoardLink;
    connect(&link_, &BoardLink::versionRead, this, &ConfigWindow::showVersion);
    connect(&link_, &BoardLink::recordRead, this,
            [this](const kv3::TDeviceConfig& record, bool) { DecodeConfig(record); });
    connect(&link_, &BoardLink::progress, this, &ConfigWindow::setProgress);
    connect(&link_, &BoardLink::logged, this, &ConfigWindow::appendLog);
    connect(&link_, &BoardLink::stateChanged, this, &ConfigWindow::linkChanged);
    // Boxes are modal: they open once the link's step has returned.
    connect(&link_, &BoardLink::message, this, &ConfigWindow::showMessage, Qt::QueuedConnection);
    connect(&link_, &BoardLink::finished, this, &ConfigWindow::showFinished, Qt::QueuedConnection);
    connect(&link_, &BoardLink::failed, this, &ConfigWindow::showFailure, Qt::QueuedConnection);
    // The port is watched from the moment it is lost, not once its message is dismissed.
    connect(&link_, &BoardLink::failed, this, [this](kv3::LinkFailure failure) {
        if (failure == kv3::LinkFailure::PortLost && link_.Identified())
            watchForReplug();
    });
    connect(&link_, &BoardLink::noBoard, this, &ConfigWindow::showNoBoard, Qt::QueuedConnection);
}

void ConfigWindow::setTabOrder() {
    // Column by column as the window reads: left, the DAC output, the DAC lines, the selector,
    // then the lower part.
    std::vector<QWidget*> order;
    const auto addGroup = [&order](kv3::RadioGroup* group) {
        for (int i = 0; i < group->count(); ++i)
            order.push_back(group->button(i));
    };
    addGroup(ui->MCLK1);
    order.push_back(ui->MCLKI_INVERT);
    addGroup(ui->I2S_OUT);
    addGroup(ui->I2S_FORMAT);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->NOS1,   ui->NOS2,   ui->NOS3,   ui->DSD_ONOFF, ui->BCK_DSD_ONOFF,
             ui->Out0,   ui->Out0_p, ui->Out1,   ui->Out1_p,    ui->Out2,
             ui->Out2_p, ui->Out3,   ui->Out3_p, ui->Out4,      ui->Out4_p,
             ui->Out5,   ui->Out6,   ui->mux0_1, ui->mux1_1,    ui->mux0_2,
             ui->mux1_2, ui->mux0_4, ui->mux1_4, ui->mux0_8,    ui->mux1_8})
        order.push_back(w);
    for (QComboBox* list : inputs_)
        order.push_back(list);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->Inp7_ms, ui->MCLKO_INVERT, ui->Inp0_onoff})
        order.push_back(w);
    addGroup(ui->DISPLAY_TYPE);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Button5, ui->Button1, ui->Button6})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The one place that sets the enabled state of the link's controls.
void ConfigWindow::applyEnables() {
    const kv3::ControlEnables e = link_.enables();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->MCLK1, ui->GroupBox2, ui->GroupBox4,
                                                      ui->GroupBox1, ui->DISPLAY_TYPE})
        w->setEnabled(e.config);
    ui->Button5->setEnabled(e.writeConfig);
    ui->Button6->setEnabled(e.writeFirmware);
    ui->Button1->setEnabled(e.writePictures);
    ui->FileOpen1->setEnabled(e.openFiles);
    ui->FileOpen2->setEnabled(e.openFiles && pictureEntryAllowed_);
    ui->setupCOMport->setEnabled(e.setupPort);
    // Kept and loaded while the board is there and no transfer runs: a load changes controls
    // that a running write has already encoded.
    ui->SaveConfig->setEnabled(e.writeConfig);
    ui->LoadConfig->setEnabled(e.writeConfig);
}

void ConfigWindow::linkChanged() {
    applyEnables();
    // A write transfer is starting: its frame has not gone out yet. Painting the locked controls
    // now keeps that repaint out of the time the board waits for the answer to its first request.
    const kv3::TLinkState state = link_.LinkState();
    const bool uploading = state == kv3::lkWriteFirmware || state == kv3::lkWritePictures;
    if (uploading != uploading_) {
        uploading_ = uploading;
        if (uploading)
            estimate_.start(link_.transferSize(), clock_.elapsed());
        statusBar()->clearMessage();
    }
    if ((state == kv3::lkWriteConfig || uploading) && isVisible())
        repaint();
}

// --- record

// The link has already put the factory defaults in place of a record that is not valid.
void ConfigWindow::DecodeConfig(const kv3::TDeviceConfig& record) {
    showRecord(record);
}

void ConfigWindow::LoadFactoryDefaults() {
    showRecord(kv3::kFactoryDefaults);
}

void ConfigWindow::showRecord(const kv3::TDeviceConfig& record) {
    ui->DISPLAY_TYPE->setItemIndex(record[offset::DISPLAY_TYPE]);
    pictureEntryAllowed_ = record[offset::DISPLAY_TYPE] == kv3::kDisplayMatrix;
    applyEnables();

    ui->MCLK1->setItemIndex(record[offset::MCLK1]);
    showJumperPicture(ui->MCLK1->itemIndex());

    ui->I2S_OUT->setItemIndex(record[offset::I2S_OUT]);
    applyFormatListRule(record[offset::I2S_OUT] == kv3::kOutputModeNos);
    ui->I2S_FORMAT->setItemIndex(record[offset::I2S_FORMAT]);

    // A byte beyond a list leaves it without a selection.
    for (const ListField& f : listFields_) {
        const int value = record[f.offset];
        f.list->setCurrentIndex(value < f.list->count() ? value : -1);
    }
    for (const CheckField& f : checkFields_)
        f.box->setChecked((record[f.offset] != 0) != f.tickedIsZero);
}

kv3::TDeviceConfig ConfigWindow::EncodeConfig() const {
    kv3::TDeviceConfig record{};
    const auto position = [](int index) {
        return index < 0 ? kv3::kNoSelection : std::uint8_t(index);
    };
    for (const GroupField& f : groupFields_)
        record[f.offset] = position(f.group->itemIndex());
    for (const ListField& f : listFields_)
        record[f.offset] = position(f.list->currentIndex());
    for (const CheckField& f : checkFields_)
        record[f.offset] = f.box->isChecked() != f.tickedIsZero ? 1 : 0;
    return record;
}

void ConfigWindow::applyFormatListRule(bool nosDac) {
    setEntries(ui->I2S_FORMAT, nosDac ? kv3::nosWordLengths() : kv3::i2sFormats());
    ui->NOS1->setEnabled(nosDac);
    ui->NOS2->setEnabled(nosDac);
    ui->NOS3->setEnabled(nosDac);
    ui->DSD_ONOFF->setEnabled(!nosDac);
}

void ConfigWindow::showJumperPicture(int masterClockPosition) {
    const JumperPicture picture = kv3::jumperPictureFor(masterClockPosition);
    if (picture == JumperPicture::None)
        return;
    ui->Image256->setVisible(picture == JumperPicture::Fs256);
    ui->Image384->setVisible(picture == JumperPicture::Fs384);
    ui->Image512->setVisible(picture == JumperPicture::Fs512);
}

// --- change rules

void ConfigWindow::inputChanged(std::size_t k) {
    std::array<int, kv3::kInputCount> positions{};
    for (std::size_t j = 0; j < inputs_.size(); ++j)
        positions[j] = inputs_[j]->currentIndex();
    kv3::applySelectorRule(positions, k, kv3::kInputCount);
    for (std::size_t j = 0; j < inputs_.size(); ++j)
        inputs_[j]->setCurrentIndex(positions[j]);
}

void ConfigWindow::outputChanged(std::size_t k) {
    std::array<int, kv3::kOutputCount> positions{};
    for (std::size_t j = 0; j < outputs_.size(); ++j)
        positions[j] = outputs_[j]->currentIndex();
    kv3::applySelectorRule(positions, k, kv3::kOutputCount);
    for (std::size_t j = 0; j < outputs_.size(); ++j)
        outputs_[j]->setCurrentIndex(positions[j]);
}

void ConfigWindow::I2S_OUTClick() {
    const int format = ui->I2S_FORMAT->itemIndex();
    const bool nosDac = ui->I2S_OUT->itemIndex() == kv3::kOutputModeNos;
    applyFormatListRule(nosDac);
    ui->DSD_ONOFF->setCurrentIndex(nosDac ? 0 : 1); // "PCM ONLY" : "PCM&DSD"
    ui->I2S_FORMAT->setItemIndex(format);           // the position stays, not the name
}

void ConfigWindow::MCLK1Click() {
    showJumperPicture(ui->MCLK1->itemIndex());
}

void ConfigWindow::DISPLAY_TYPEClick() {
    pictureEntryAllowed_ = ui->DISPLAY_TYPE->itemIndex() == kv3::kDisplayMatrix;
    applyEnables();
}

// --- connection

// The window counts as activated when it first appears: under a window system that gives it
// no focus of its own (no window manager) it would otherwise never connect.
void ConfigWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormActivate();
}

void ConfigWindow::FormActivate() {
    if (activated_)
        return;
    activated_ = true;
    // Run after the activation has been handled, since the sequence opens a modal dialog.
    QTimer::singleShot(0, this, &ConfigWindow::runConnectionSequence);
}

void ConfigWindow::setupCOMportExecute() {
    stopWatching();
    runConnectionSequence();
}

void ConfigWindow::watchForReplug() {
    replugWatch_.start();
}

void ConfigWindow::stopWatching() {
    replugWatch_.stop();
    reconnecting_ = false;
}

// Once a second while the port is gone. A port that never went (the failure was not an
// unplug) is tried at once; an attempt that finds no board leaves the watch running.
void ConfigWindow::tryReconnect() {
    if (reconnecting_ || link_.enables().config)
        return;
    if (!kv3::portPresent(ComPort1.settings().portName))
        return;
    link_.beginConnect();
    try {
        ComPort1.open();
    } catch (const kv3::PortError&) {
        return; // not ready yet: the next look tries again
    }
    reconnecting_ = true;
    link_.sendIdentify();
}

void ConfigWindow::runConnectionSequence() {
    link_.beginConnect();
    try {
        setUpAndOpenPort();
    } catch (const kv3::PortError& e) {
        // Nothing is sent and no time-out runs; "настроить.." can try again.
        showError(QString::fromUtf8(e.what()));
        return;
    }
    link_.setDefaultFilesFolder(QDir::currentPath());
    link_.sendIdentify();
}

void ConfigWindow::setUpAndOpenPort() {
    kv3::PortSettings chosen = ComPort1.settings();
    if (kv3::UserDialogs::current().portSetup(this, chosen, &probe_)) {
        QSettings store = settingsStore();
        kv3::rememberPort(store, chosen);
        ComPort1.setSettings(chosen);
    }
    if (!ComPort1.connected())
        ComPort1.open();
}

// The board did not answer in time. A reply that comes while the message is open identifies
// the board and closes the message; otherwise the port closes once the user dismissed it.
void ConfigWindow::showNoBoard() {
    if (reconnecting_) {
        // The returned port has no board on it (yet): quietly, and the watch goes on.
        reconnecting_ = false;
        link_.noBoardDismissed();
        return;
    }
    noBoardShown_ = true;
    showMessage(text(kv3::texts::kNoBoard));
    noBoardShown_ = false;
    link_.noBoardDismissed();
}

void ConfigWindow::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
}

void ConfigWindow::FormClose() {
    link_.disconnect();
}

void ConfigWindow::ComPort1RxChar() {
    link_.received();
}

// --- transfers and files

void ConfigWindow::Button5Click() {
    link_.startConfigWrite(EncodeConfig());
}

void ConfigWindow::Button6Click() {
    if (const kv3::LinkOutcome outcome = link_.startFirmwareUpload(); !outcome.message.isEmpty())
        showMessage(outcome.message);
}

void ConfigWindow::Button1Click() {
    if (const kv3::LinkOutcome outcome = link_.startPictureUpload(); !outcome.message.isEmpty())
        showMessage(outcome.message);
}

void ConfigWindow::FileOpen1Execute() {
    const char* filter =
        link_.Identified() ? kv3::texts::kFirmwareFilterIdentified : kv3::texts::kFirmwareFilter;
    const QString path = kv3::UserDialogs::current().openFileName(this, text(filter));
    if (!path.isEmpty())
        FileOpen1Accept(path);
}

void ConfigWindow::FileOpen2Execute() {
    const QString path =
        kv3::UserDialogs::current().openFileName(this, text(kv3::texts::kPictureFilter));
    if (!path.isEmpty())
        FileOpen2Accept(path);
}

void ConfigWindow::FileOpen1Accept(const QString& path) {
    if (const kv3::LinkOutcome outcome = link_.openFirmware(path); !outcome.message.isEmpty())
        showMessage(outcome.message);
}

void ConfigWindow::FileOpen2Accept(const QString& path) {
    if (const kv3::LinkOutcome outcome = link_.openPictures(path); !outcome.message.isEmpty())
        showMessage(outcome.message);
}

// --- the configuration file

void ConfigWindow::saveConfiguration() {
    const QString path =
        kv3::UserDialogs::current().saveFileName(this, text(kv3::texts::kConfigFilter));
    if (!path.isEmpty())
        saveConfigurationTo(path);
}

void ConfigWindow::loadConfiguration() {
    const QString path =
        kv3::UserDialogs::current().openFileName(this, text(kv3::texts::kConfigFilter));
    if (!path.isEmpty())
        loadConfigurationFrom(path);
}

bool ConfigWindow::saveConfigurationTo(const QString& path) {
    QString reason;
    if (kv3::saveFileSafely(path, kv3::ConfigFile::toBytes(EncodeConfig()), &reason) ==
        kv3::SaveStatus::Ok)
        return true;
    showError(text(kv3::texts::kConfigSaveFailed).arg(path, reason));
    return false;
}

bool ConfigWindow::loadConfigurationFrom(const QString& path) {
    // A configuration file is small; anything much larger is no such file.
    constexpr qint64 kLargest = 1 << 20;
    QFile file(path);
    QString reason;
    QByteArray bytes;
    if (!kv3::openRegularFile(file, {}, &reason) ||
        (bytes = file.read(kLargest + 1)).size() > kLargest || file.error() != QFile::NoError) {
        if (reason.isEmpty())
            reason = file.error() != QFile::NoError
                         ? file.errorString()
                         : text(kv3::texts::kConfigTooLarge).arg(kLargest);
        showError(text(kv3::texts::kConfigReadFailed).arg(path, reason));
        return false;
    }
    const kv3::ConfigFile::Parsed parsed = kv3::ConfigFile::fromBytes(bytes, path);
    if (!parsed.record) {
        showError(parsed.error);
        return false;
    }
    applyLoaded(*parsed.record);
    return true;
}

// Each control is set as the user would set it, in the order of the record, with the rule
// that goes with it; nothing goes to the board until "Обновить конфиг".
void ConfigWindow::applyLoaded(const kv3::TDeviceConfig& record) {
    for (const GroupField& f : groupFields_) {
        f.group->setItemIndex(record[f.offset] == kv3::kNoSelection ? -1 : record[f.offset]);
        if (f.group == ui->I2S_OUT)
            I2S_OUTClick();
        else if (f.group == ui->MCLK1)
            MCLK1Click();
        else if (f.group == ui->DISPLAY_TYPE)
            DISPLAY_TYPEClick();
    }
    for (const ListField& f : listFields_) {
        const int value = record[f.offset];
        f.list->setCurrentIndex(value < f.list->count() ? value : -1);
        if (f.list->currentIndex() < 0)
            continue;
        if (const auto in = std::find(inputs_.begin(), inputs_.end(), f.list); in != inputs_.end())
            inputChanged(std::size_t(in - inputs_.begin()));
        if (const auto out = std::find(outputs_.begin(), outputs_.end(), f.list);
            out != outputs_.end())
            outputChanged(std::size_t(out - outputs_.begin()));
    }
    for (const CheckField& f : checkFields_)
        f.box->setChecked((record[f.offset] != 0) != f.tickedIsZero);
}

// --- what the link tells

void ConfigWindow::setProgress(int percent) {
    // With updates held back, the bar takes its value at once but paints it later.
    ui->ProgressBar1->setUpdatesEnabled(false);
    ui->ProgressBar1->setValue(percent);
    if (!progressPaint_.isActive())
        progressPaint_.start();
    if (uploading_ && estimate_.update(link_.SentBytes(), clock_.elapsed()))
        statusBar()->showMessage(estimate_.text());
}

void ConfigWindow::appendLog(const QString& text) {
    QTextCursor cursor = ui->Memo1->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

void ConfigWindow::showMessage(const QString& text) {
    kv3::UserDialogs::current().message(this, text);
}

void ConfigWindow::showError(const QString& text) {
    kv3::UserDialogs::current().error(this, text);
}

void ConfigWindow::showVersion(std::uint8_t, const QString& versionText) {
    if (!versionText.isEmpty())
        ui->ProgVersion->setText(versionText);
    if (reconnecting_) {
        stopWatching();
        appendLog(text(kv3::texts::kReconnected));
        statusBar()->showMessage(text(kv3::texts::kReconnected).trimmed());
    }
    // A late reply: the board is there after all.
    if (noBoardShown_ && link_.Identified())
        kv3::UserDialogs::current().closeMessage();
}

void ConfigWindow::showFailure(kv3::LinkFailure, const QString& message) {
    showError(message);
}

void ConfigWindow::showFinished(kv3::LinkTransfer transfer) {
    switch (transfer) {
    case kv3::LinkTransfer::Record:
        showMessage(text(kv3::texts::kConfigUpdated));
        break;
    case kv3::LinkTransfer::Firmware:
        showMessage(text(kv3::texts::kFirmwareUpdated));
        break;
    case kv3::LinkTransfer::Pictures:
        showMessage(text(kv3::texts::kPicturesUpdated));
        break;
    }
}

} // namespace devconfig
