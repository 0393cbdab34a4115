/*
 * Finds the form's controls by object name and applies in code the fonts, label sizes, shortcut,
 * status bar and fixed size. The functions keep no state of their own and work on the widgets
 * passed in. fixWindowSize measures the menu bar, so whatever changes that bar's height, such as
 * its font, has to come before it.
 */
#include "WindowForm.h"

#include "ComLed.h"
#include "FormControl.h"

#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace devconfig {

namespace {

constexpr int kClientWidth = 649;
constexpr int kClientHeight = 487;

QFont windowFont(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    // Pixels rather than points keep the text from growing with the screen's logical DPI, which
    // matters in a window of fixed size.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

WindowControls WindowControls::find(const QWidget& form) {
    using kv3::formControl;
    const auto action = [&form](const char* name) { return formControl<QAction>(form, name); };
    const auto widget = [&form](const char* name) { return formControl<QWidget>(form, name); };
    // Designated initialisers must follow the order in which the struct declares its members.
    return {
        .client = widget("centralwidget"),
        .version = formControl<QLabel>(form, "ProgVersion"),
        .portLamp = formControl<kv3::ComLed>(form, "ComLed2"),
        .progressBar = formControl<QProgressBar>(form, "ProgressBar1"),
        .log = formControl<QPlainTextEdit>(form, "Memo1"),
        .writeRecord = formControl<QPushButton>(form, "Button5"),
        .sendFirmware = formControl<QPushButton>(form, "Button6"),
        .sendPictures = formControl<QPushButton>(form, "Button1"),
        .openFirmware = action("FileOpen1"),
        .openPictures = action("FileOpen2"),
        .saveRecord = action("SaveConfig"),
        .loadRecord = action("LoadConfig"),
        .restoreCopy = action("RestoreConfig"),
        .disconnect = action("FileDisconnect"),
        .fileMenu = formControl<QMenu>(form, "File1"),
        .exit = action("FileExit1"),
        .setUpPort = action("setupCOMport"),
        .recordParts = {widget("MCLK1"), widget("GroupBox2"), widget("GroupBox4"),
                        widget("GroupBox1"), widget("DISPLAY_TYPE")},
    };
}

void setWindowFonts(QWidget& window, QLabel& version) {
    window.setFont(windowFont(11));
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->property("largeFont").toBool())
            label->setFont(windowFont(13));
    // Runs once the larger fonts are set, because adjustSize measures the text in the label's
    // current font. The version's font comes after it and so does not enter into that label's
    // size.
    fitLabels(window);
    version.setFont(windowFont(16, true));
}

// Has to run again when a label's text or font changes. Empty labels keep the size they have.
void fitLabels(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            label->adjustSize(); // labels take the size of their text
}

void setButtonKeys(QPushButton& writeRecord) {
    writeRecord.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
}

void fixWindowSize(QMainWindow& window, QWidget& client) {
    // CustomizeWindowHint drops the default title bar hints, so each wanted one is listed.
    // Changing the flags hides a window already shown.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    client.setFixedSize(kClientWidth, kClientHeight);
    // A line below the client area tells the rate and time left of an upload.
    auto* line = new QStatusBar(&window);
    line->setObjectName(QStringLiteral("transferLine"));
    line->setSizeGripEnabled(false);
    // The window takes ownership of the bar and deletes the one it had.
    window.setStatusBar(line);
    // The client height is only part of the total: with a menu bar of 22 and a line of 20, the
    // window is 487 + 22 + 20 = 529 high.
    window.setFixedSize(kClientWidth, kClientHeight + window.menuBar()->sizeHint().height() +
                                          line->sizeHint().height());
}

} // namespace devconfig
