#pragma once

#include "PortSettings.h"

#include <QDialog>

class QComboBox;

namespace kv3 {

// The modal port setup dialog: the port (chosen from the serial ports present, each with its
// description, or any device path typed in), baud rate, data bits, stop bits, parity and flow
// control, preset to the settings it is given.
class PortSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortSetupDialog(const PortSettings& settings, QWidget* parent = nullptr);
    PortSettings settings() const;

private:
    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* dataBits_;
    QComboBox* stopBits_;
    QComboBox* parity_;
    QComboBox* flow_;
};

} // namespace kv3
