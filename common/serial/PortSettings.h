#pragma once

#include <QSerialPort>
#include <QString>

#include <vector>

namespace kv3 {

// Line settings of the serial port, as the setup dialog shows and changes them.
struct PortSettings {
    QString portName;
    qint32 baudRate = 115200;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    // 115200 8N1 without handshaking, on the first serial port present (a simulated board
    // counts as present); with none, on the system's usual first port ("COM1" on Windows).
    static PortSettings defaults();

    friend bool operator==(const PortSettings&, const PortSettings&) = default;
};

// A serial port as the system lists it, or a running simulated board.
struct ListedPort {
    QString name;           // what opens it: listedPortName() ("/dev/ttyUSB0", "COM3")
    bool hasDevice = false; // a device stands behind it (listedPortHasDevice())
    QString description;    // the system's description and maker, or the simulated board's
    bool simulated = false; // a running simulated board
};

// Every serial port the system lists, then every running simulated board that is not listed
// already: the one listing of the programs, each port under one name.
std::vector<ListedPort> listPorts();

// Whether two names open the same device: "/dev/pts/3", "/dev//pts/3" and a symbolic link to
// it are one port; on Windows "COM3", "com3" and "\\.\COM3" are (portIdentity()).
bool samePort(const QString& a, const QString& b);

// The default port: the first listed port that a device stands behind, then the first running
// simulated board, then any listed port. Legacy serial ports without hardware are listed too
// and should not win over a board.
QString chooseDefaultPort(const std::vector<ListedPort>& listed,
                          const std::vector<QString>& simulatedBoards);

} // namespace kv3
