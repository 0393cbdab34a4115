#include "PortSetupDialog.h"

#include "CommonTexts.h"
#include "UserDialogs.h"

#include "PortMemory.h"

#include "PortSettings.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv3 {

namespace {

// A list of the given entries, each a text of the catalogue (a number stands for itself).
QComboBox* choice(QWidget* parent,
                  const std::initializer_list<std::pair<const char*, int>>& entries, int current) {
    auto* box = new QComboBox(parent);
    for (const auto& [text, value] : entries)
        box->addItem(commonTexts::text(text), value);
    box->setCurrentIndex(qMax(0, box->findData(current)));
    return box;
}

} // namespace

namespace {
constexpr int kBaseTextRole = Qt::UserRole + 1;
}

PortSetupDialog::PortSetupDialog(const PortSettings& s, QWidget* parent, PortProber* prober)
    : QDialog(parent), prober_(prober) {
    setObjectName(QStringLiteral("PortSetupDialog"));
    setWindowTitle(commonTexts::text(commonTexts::kPortSetupTitle));

    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("port"));
    port_->setEditable(true); // any device path may be typed, a pseudo-terminal for instance
    port_->setInsertPolicy(QComboBox::NoInsert);
    port_->setMinimumContentsLength(32); // room for a device path with its description
    port_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const ListedPort& port : listPorts())
        port_->addItem(port.description.isEmpty()
                           ? port.name
                           : port.name + QStringLiteral(" — ") + port.description,
                       port.name);
    // The entry's own text, to which a search for the board adds what it found.
    for (int i = 0; i < port_->count(); ++i)
        port_->setItemData(i, port_->itemText(i), kBaseTextRole);
    int known = -1;
    for (int i = 0; i < port_->count() && known < 0; ++i)
        if (samePort(port_->itemData(i).toString(), s.portName))
            known = i;
    if (known >= 0)
        port_->setCurrentIndex(known);
    else
        port_->setEditText(s.portName);
    // Typing is never completed in the line itself: a typed path such as /dev/pts/2 stays as
    // typed even when a listed port begins with it. The names that fit are offered below.
    QStringList names;
    for (int i = 0; i < port_->count(); ++i)
        names << port_->itemData(i).toString();
    auto* completer = new QCompleter(names, port_);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    port_->setCompleter(completer);
    // The edit line shows the name to open; the list shows it with its description.
    connect(port_, &QComboBox::activated, this,
            [this](int index) { port_->setEditText(port_->itemData(index).toString()); });
    port_->setEditText(s.portName);

    baud_ = new QComboBox(this);
    baud_->setObjectName(QStringLiteral("baudRate"));
    baud_->setEditable(true);
    for (int rate : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600})
        baud_->addItem(QString::number(rate), rate);
    baud_->setEditText(QString::number(s.baudRate));

    dataBits_ = choice(this,
                       {{"5", QSerialPort::Data5},
                        {"6", QSerialPort::Data6},
                        {"7", QSerialPort::Data7},
                        {"8", QSerialPort::Data8}},
                       s.dataBits);
    stopBits_ = choice(this,
                       {{"1", QSerialPort::OneStop},
                        {commonTexts::kOneAndHalfStop, QSerialPort::OneAndHalfStop},
                        {"2", QSerialPort::TwoStop}},
                       s.stopBits);
    parity_ = choice(this,
                     {{commonTexts::kParityNone, QSerialPort::NoParity},
                      {commonTexts::kParityEven, QSerialPort::EvenParity},
                      {commonTexts::kParityOdd, QSerialPort::OddParity},
                      {commonTexts::kParityMark, QSerialPort::MarkParity},
                      {commonTexts::kParitySpace, QSerialPort::SpaceParity}},
                     s.parity);
    flow_ = choice(this,
                   {{commonTexts::kFlowNone, QSerialPort::NoFlowControl},
                    {commonTexts::kFlowHardware, QSerialPort::HardwareControl},
                    {commonTexts::kFlowSoftware, QSerialPort::SoftwareControl}},
                   s.flowControl);
    dataBits_->setObjectName(QStringLiteral("dataBits"));
    stopBits_->setObjectName(QStringLiteral("stopBits"));
    parity_->setObjectName(QStringLiteral("parity"));
    flow_->setObjectName(QStringLiteral("flowControl"));

    auto* form = new QFormLayout(this);
    form->addRow(commonTexts::text(commonTexts::kPortRow), port_);
    form->addRow(commonTexts::text(commonTexts::kBaudRow), baud_);
    form->addRow(commonTexts::text(commonTexts::kDataBitsRow), dataBits_);
    form->addRow(commonTexts::text(commonTexts::kStopBitsRow), stopBits_);
    form->addRow(commonTexts::text(commonTexts::kParityRow), parity_);
    form->addRow(commonTexts::text(commonTexts::kFlowRow), flow_);
    if (prober_) {
        findBoard_ = new QPushButton(commonTexts::text(commonTexts::kFindBoard), this);
        findBoard_->setObjectName(QStringLiteral("findBoard"));
        form->addRow(QString(), findBoard_);
        // What the search found, where the eye is after pressing the button.
        probeReport_ = new QLabel(this);
        probeReport_->setObjectName(QStringLiteral("probeReport"));
        probeReport_->setWordWrap(true);
        probeReport_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        probeReport_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        probeReport_->hide();
        form->addRow(QString(), probeReport_);
        connect(findBoard_, &QPushButton::clicked, this, &PortSetupDialog::findBoard);
        connect(prober_, &PortProber::portProbed, this, &PortSetupDialog::showProbed);
        connect(prober_, &PortProber::finished, this, &PortSetupDialog::probeFinished);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void PortSetupDialog::findBoard() {
    if (!prober_ || !findBoard_->isEnabled())
        return;
    // The entries lose the answers of an earlier search; the port in the line stays (the
    // current entry's text would replace a path typed there).
    const QString edit = port_->currentText();
    QStringList ports;
    for (int i = 0; i < port_->count(); ++i) {
        ports << port_->itemData(i).toString();
        port_->setItemText(i, port_->itemData(i, kBaseTextRole).toString());
    }
    port_->setEditText(edit);
    findBoard_->setEnabled(false);
    probeAnswers_.clear();
    showProbeReport(commonTexts::text(commonTexts::kProbeRunning));
    prober_->probe(ports, settings());
}

void PortSetupDialog::showProbed(const ProbeResult& result) {
    const int i = port_->findData(result.port);
    if (i < 0)
        return;
    const QString outcome = result.outcomeText();
    // A change of the current entry, its text or its data, puts that entry's text in the line:
    // the port in the line stays.
    const QString edit = port_->currentText();
    port_->setItemText(i, port_->itemData(i, kBaseTextRole).toString() + QStringLiteral(" — ") +
                              outcome);
    port_->setItemData(i, result.outcome == ProbeResult::Outcome::Answered, Qt::UserRole + 2);
    port_->setEditText(edit);
    probeAnswers_[i] = outcome;
}

// The first port where a board answered is selected, and the line under the button says so,
// with every port's answer after it.
void PortSetupDialog::probeFinished() {
    findBoard_->setEnabled(true);
    if (port_->count() == 0) {
        showProbeReport(commonTexts::text(commonTexts::kProbeNoPorts));
        return;
    }
    QString summary = commonTexts::text(commonTexts::kProbeNotFound);
    for (int i = 0; i < port_->count(); ++i) {
        if (port_->itemData(i, Qt::UserRole + 2).toBool()) {
            port_->setCurrentIndex(i);
            const QString name = port_->itemData(i).toString();
            port_->setEditText(name);
            summary = commonTexts::text(commonTexts::kProbeFound).arg(name, probeAnswers_.value(i));
            // Enter now connects to it, rather than searching again.
            if (auto* buttons = findChild<QDialogButtonBox*>())
                buttons->button(QDialogButtonBox::Ok)->setFocus();
            break;
        }
    }
    QStringList answers;
    for (auto a = probeAnswers_.cbegin(); a != probeAnswers_.cend(); ++a)
        answers << port_->itemData(a.key()).toString() + QStringLiteral(" — ") + a.value();
    showProbeReport(
        summary + QLatin1Char('\n') +
        commonTexts::text(commonTexts::kProbeAnswers).arg(answers.join(QStringLiteral("; "))));
}

void PortSetupDialog::showProbeReport(const QString& text) {
    probeReport_->setText(text);
    probeReport_->show();
    // The dialog grows to show every line of it.
    layout()->activate();
    resize(width(), qMax(height(), heightForWidth(width())));
}

PortSettings PortSetupDialog::settings() const {
    PortSettings s;
    s.portName = port_->currentText().trimmed();
    // An entry taken with its description (the list's text) opens the port it names.
    for (int i = 0; i < port_->count(); ++i)
        if (s.portName == port_->itemText(i).trimmed() ||
            s.portName == port_->itemData(i, kBaseTextRole).toString().trimmed())
            s.portName = port_->itemData(i).toString();
    bool ok = false;
    const int rate = baud_->currentText().toInt(&ok);
    s.baudRate = ok && rate > 0 ? rate : 115200;
    s.dataBits = QSerialPort::DataBits(dataBits_->currentData().toInt());
    s.stopBits = QSerialPort::StopBits(stopBits_->currentData().toInt());
    s.parity = QSerialPort::Parity(parity_->currentData().toInt());
    s.flowControl = QSerialPort::FlowControl(flow_->currentData().toInt());
    return s;
}

std::optional<PortSettings> choosePort(QWidget* parent, const PortSettings& offered,
                                       PortProber* prober) {
    PortSettings chosen = offered;
    if (!UserDialogs::current().portSetup(parent, chosen, prober))
        return std::nullopt;
    QSettings store = portStore();
    rememberPort(store, chosen);
    return chosen;
}

} // namespace kv3
