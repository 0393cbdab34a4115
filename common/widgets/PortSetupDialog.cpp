#include "PortSetupDialog.h"

#include "SimulatedPorts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSerialPortInfo>

namespace kv3 {

namespace {

QComboBox* choice(QWidget* parent, const std::initializer_list<std::pair<QString, int>>& entries,
                  int current) {
    auto* box = new QComboBox(parent);
    for (const auto& [text, value] : entries)
        box->addItem(text, value);
    box->setCurrentIndex(qMax(0, box->findData(current)));
    return box;
}

QString describe(const QSerialPortInfo& info) {
    QStringList parts;
    if (!info.description().isEmpty())
        parts << info.description();
    if (!info.manufacturer().isEmpty())
        parts << info.manufacturer();
    return parts.isEmpty()
               ? info.portName()
               : info.portName() + QStringLiteral(" — ") + parts.join(QStringLiteral(", "));
}

} // namespace

PortSetupDialog::PortSetupDialog(const PortSettings& s, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PortSetupDialog"));
    setWindowTitle(QStringLiteral("Настройка COM порта"));

    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("port"));
    port_->setEditable(true); // any device path may be typed, a pseudo-terminal for instance
    port_->setInsertPolicy(QComboBox::NoInsert);
    port_->setMinimumContentsLength(32); // room for a device path with its description
    port_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        port_->addItem(describe(info), info.portName());
    for (const SimulatedPort& sim : SimulatedPorts::list())
        port_->addItem(sim.devicePath + QStringLiteral(" — ") + sim.description, sim.devicePath);
    const int known = port_->findData(s.portName);
    if (known >= 0)
        port_->setCurrentIndex(known);
    else
        port_->setEditText(s.portName);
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
                        {"1.5", QSerialPort::OneAndHalfStop},
                        {"2", QSerialPort::TwoStop}},
                       s.stopBits);
    parity_ = choice(this,
                     {{"None", QSerialPort::NoParity},
                      {"Even", QSerialPort::EvenParity},
                      {"Odd", QSerialPort::OddParity},
                      {"Mark", QSerialPort::MarkParity},
                      {"Space", QSerialPort::SpaceParity}},
                     s.parity);
    flow_ = choice(this,
                   {{"None", QSerialPort::NoFlowControl},
                    {"Hardware (RTS/CTS)", QSerialPort::HardwareControl},
                    {"Software (XON/XOFF)", QSerialPort::SoftwareControl}},
                   s.flowControl);
    dataBits_->setObjectName(QStringLiteral("dataBits"));
    stopBits_->setObjectName(QStringLiteral("stopBits"));
    parity_->setObjectName(QStringLiteral("parity"));
    flow_->setObjectName(QStringLiteral("flowControl"));

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Port"), port_);
    form->addRow(QStringLiteral("Baud rate"), baud_);
    form->addRow(QStringLiteral("Data bits"), dataBits_);
    form->addRow(QStringLiteral("Stop bits"), stopBits_);
    form->addRow(QStringLiteral("Parity"), parity_);
    form->addRow(QStringLiteral("Flow control"), flow_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

PortSettings PortSetupDialog::settings() const {
    PortSettings s;
    s.portName = port_->currentText().trimmed();
    bool ok = false;
    const int rate = baud_->currentText().toInt(&ok);
    s.baudRate = ok && rate > 0 ? rate : 115200;
    s.dataBits = QSerialPort::DataBits(dataBits_->currentData().toInt());
    s.stopBits = QSerialPort::StopBits(stopBits_->currentData().toInt());
    s.parity = QSerialPort::Parity(parity_->currentData().toInt());
    s.flowControl = QSerialPort::FlowControl(flow_->currentData().toInt());
    return s;
}

} // namespace kv3
