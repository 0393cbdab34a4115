#include "PortSetupDialog.h"
#include "SimulatedPorts.h"

#include <QComboBox>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace kv3;

TEST(PortSetupDialog, IsPresetToTheSettingsAndReturnsThemUnchanged) {
    PortSettings typed;
    typed.portName = QStringLiteral("/dev/pts/77");
    PortSettings other = typed;
    other.portName = QStringLiteral("ttyUSB3");
    other.baudRate = 9600;
    other.dataBits = QSerialPort::Data7;
    other.parity = QSerialPort::EvenParity;
    other.stopBits = QSerialPort::TwoStop;
    other.flowControl = QSerialPort::HardwareControl;
    for (const PortSettings& s : {typed, other}) {
        SCOPED_TRACE(s.portName.toStdString());
        PortSetupDialog dialog(s);
        EXPECT_EQ(dialog.settings(), s);
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("port"))->currentText(), s.portName);
    }
}

TEST(PortSetupDialog, ListsASimulatedBoardAndTakesItsDevicePath) {
    QTemporaryFile device; // stands in for the simulator's pseudo-terminal
    ASSERT_TRUE(device.open());
    QString error; // announced as the simulator does
    const QString announcement = SimulatedPorts::announce(
        device.fileName(), QStringLiteral("Kestrivane V3 (simulated)"), error);
    ASSERT_FALSE(announcement.isEmpty()) << error.toStdString();
    PortSettings s;
    s.portName = QStringLiteral("/dev/pts/77");
    PortSetupDialog dialog(s);
    SimulatedPorts::withdraw(announcement);

    auto* port = dialog.findChild<QComboBox*>(QStringLiteral("port"));
    const int entry = port->findData(device.fileName());
    ASSERT_GE(entry, 0);
    EXPECT_TRUE(port->itemText(entry).contains(QStringLiteral("Kestrivane V3 (simulated)")));
    port->setCurrentIndex(entry);
    emit port->activated(entry);
    EXPECT_EQ(dialog.settings().portName, device.fileName()) << "the path, not the description";
    EXPECT_EQ(dialog.settings().baudRate, 115200);
}
