#pragma once

#include <QSerialPort>
#include <QString>

namespace kv3 {

// Line settings of the serial port, as the setup dialog shows and changes them.
struct PortSettings {
    QString portName;
    qint32 baudRate = 115200;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    // 115200 8N1 without handshaking, on "COM1" on Windows and elsewhere on the first serial
    // port present (a simulated board counts as present).
    static PortSettings defaults();

    friend bool operator==(const PortSettings&, const PortSettings&) = default;
};

} // namespace kv3
