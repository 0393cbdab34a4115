#pragma once

#include "PortProber.h"
#include "PortSettings.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;

namespace kv3 {

// The modal port setup dialog: the port (chosen from the serial ports present, each with its
// description, or any device path typed in), baud rate, data bits, stop bits, parity and flow
// control, preset to the settings it is given. Given a prober, it has a button "Найти плату"
// that asks every listed port at once, shows each port's answer in its entry and selects the
// first port where a board answered.
class PortSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortSetupDialog(const PortSettings& settings, QWidget* parent = nullptr,
                             PortProber* prober = nullptr);
    PortSettings settings() const;
    void findBoard();

private:
    void showProbed(const ProbeResult& result);
    void probeFinished();

    PortProber* prober_ = nullptr;
    QPushButton* findBoard_ = nullptr;
    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* dataBits_;
    QComboBox* stopBits_;
    QComboBox* parity_;
    QComboBox* flow_;
};

// The port choice of both windows: the port setup dialog preset to `offered`, and the choice
// remembered for the next start of either window. Nothing when the user cancelled.
std::optional<PortSettings> choosePort(QWidget* parent, const PortSettings& offered,
                                       PortProber* prober);

} // namespace kv3
