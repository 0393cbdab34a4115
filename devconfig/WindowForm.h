#pragma once

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kv3 {
class ComLed;
}

namespace devconfig {

// The form's controls the window itself works with, by role, found by the
// object names the form gives them.
struct WindowControls {
    QWidget* client;
    QLabel* version;
    kv3::ComLed* portLamp;
    QProgressBar* progressBar;
    QPlainTextEdit* log;
    QPushButton* writeRecord;
    QPushButton* sendFirmware;
    QPushButton* sendPictures;
    QAction* openFirmware;
    QAction* openPictures;
    QAction* saveRecord;
    QAction* loadRecord;
    QAction* restoreCopy;
    QAction* disconnect;
    QMenu* fileMenu;
    QAction* exit;
    QAction* setUpPort;
    // The parts that show the record: enabled while the record can be edited.
    std::array<QWidget*, 5> recordParts;

    static WindowControls find(const QWidget& form);
};

// The window's look, which the form does not carry: a plain sans font of 11
// pixels, 13 for the larger labels, bold 16 for the version; labels take the
// size of their text.
void setWindowFonts(QWidget& window, QLabel& version);
void fitLabels(QWidget& window);
// "Обновить конфиг" answers Ctrl+U. A button's key is set after its text: the
// form's retranslation sets the text, and QAbstractButton::setText replaces the
// key with the text's mnemonic (none here).
void setButtonKeys(QPushButton& writeRecord);
// A fixed client area with the menu bar above it and, below it, the line that
// tells the rate and time left of an upload; no resizing, no maximising.
void fixWindowSize(QMainWindow& window, QWidget& client);

} // namespace devconfig
