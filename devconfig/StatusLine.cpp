/*
 * Chooses one message by priority: the upload's estimate, then unwritten values with any note,
 * then the note alone, otherwise an empty line. Both kinds of note share returnText_, and
 * firmwareLine_ tells them apart, so recordWritten() removes only one about firmware.
 */
#include "StatusLine.h"

#include "BoardConnection.h"
#include "UnwrittenEdits.h"

#include <QMainWindow>
#include <QStatusBar>

namespace devconfig {

StatusLine::StatusLine(QMainWindow& window, const kv3::BoardConnection& connection)
    : window_(window), connection_(connection) {}

// Only stores the text; it appears at the next show(), whereas tellFirmware() shows at once.
void StatusLine::tellReturn(const QString& text) {
    firmwareLine_ = false;
    returnText_ = text;
}

void StatusLine::tellFirmware(const QString& text) {
    returnText_ = text;
    firmwareLine_ = true;
    show();
}

void StatusLine::recordWritten() {
    if (!firmwareLine_)
        return;
    firmwareLine_ = false;
    returnText_.clear();
    show();
}

void StatusLine::show() {
    QStatusBar* line = window_.statusBar();
    if (connection_.uploading()) {
        // Until the estimate is known, the previous message stays.
        if (connection_.estimate().known())
            line->showMessage(connection_.estimate().text());
    } else if (unwritten_ && unwritten_->unwritten()) {
        // What the board does not hold first, then what happened to it.
        const QString note = returnText_.trimmed();
        line->showMessage(unwritten_->lineText() +
                          (note.isEmpty() ? QString() : QStringLiteral(" · ") + note));
    } else if (!returnText_.isEmpty()) {
        line->showMessage(returnText_.trimmed());
    } else {
        line->clearMessage();
    }
}

} // namespace devconfig
