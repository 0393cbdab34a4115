#pragma once

#include "PortSettings.h"
#include "SerialIo.h"

#include <QObject>
#include <QSerialPort>

namespace kv3 {

// The serial port component, on QSerialPort.
//
// Line settings are properties (PortSettings: 115200 8N1, no handshaking by default). open()
// opens the named port exclusively with them, takes the device's own lock (one holder per
// device, whatever name it is opened by and whoever opens it, so the windows and kv3ctl exclude
// each other) and holds DTR and RTS inactive where the port has those lines (a pseudo-terminal
// has none; that is not an error). Writes wait until the bytes
// are sent, at most 100 ms per byte plus 1000 ms; one that fails names the port, and says so when
// the board stopped taking data.
//
// A plain pipe: readyRead is emitted when bytes have arrived, and whoever handles it reads
// everything that waits (arrivals come in batches).
class ComPort : public QObject, public SerialIo {
    Q_OBJECT
public:
    // On the default settings, whose port name is the result of a look at the ports present.
    explicit ComPort(QObject* parent = nullptr);
    // On the given settings; nothing is looked up.
    explicit ComPort(const PortSettings& settings, QObject* parent = nullptr);
    ~ComPort() override;

    PortSettings settings() const;
    // Applies the settings; on an open port they take effect at once, and a new port name
    // closes the port and opens the new one (which may throw PortError).
    void setSettings(const PortSettings& settings);

    // Throws PortError when the port cannot be opened: what happened and what to do in the
    // user's words ("Порт занят…", the group to join), then in brackets "Unable to open com
    // port" with the system's error code and text.
    void open() override;
    // Why the last open failed: the user's words where the failure is one a user can mend,
    // else the system's ("Input/output error"); empty after a successful open.
    QString openFailure() const;
    // The last open found the device locked by another holder (openFailure() names it where
    // it can be found); nothing was sent.
    bool heldElsewhere() const;
    bool connected() const { return isOpen(); }

    // SerialIo
    bool isOpen() const override;
    std::int64_t bytesWaiting() const override;
    std::int64_t read(std::uint8_t* data, std::int64_t count) override;
    void write(const std::uint8_t* data, std::int64_t count) override;
    void close() override;

signals:
    void readyRead();
    void connectedChanged(bool connected); // open or closed: the connection lamp follows it
    // The port failed outside a read or write call (the device went away). Emitted once per
    // failure; the port is closed by then.
    void failed(const QString& text);

private:
    class Private;
    Private* d;
};

} // namespace kv3
