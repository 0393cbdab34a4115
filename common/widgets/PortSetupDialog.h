#pragma once

#include "PortProber.h"
#include "PortSettings.h"

#include <QDialog>
#include <QMap>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace kv3 {

// The modal port setup dialog: the port (chosen from the serial ports present, each with its
// description, or any device path typed in), baud rate, data bits, stop bits, parity and flow
// control, preset to the settings it is given. Given a prober, it has a button "Найти плату"
// that asks every listed port at once, shows each port's answer in its entry and selects the
// first port where a board answered; a line under the button (object name "probeReport")
// says what was found and what each port answered.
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
    void showProbeReport(const QString& summary);

    PortProber* prober_ = nullptr;
    QPushButton* findBoard_ = nullptr;
    QLabel* probeReport_ = nullptr;
    QMap<int, QString> probeAnswers_; // what each port answered, by its entry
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
