/*
 * Turns what happens to the board into message boxes, put into one queue so that they do not
 * overlap. A box that may become outdated is queued with a condition and is also recognised by its
 * text, so that boardBack and versionShown can close it when the board answers. Closing a box can
 * drive the next step: it tells the connection that the missing board was dismissed, or emits
 * recordTakenSeen, on which the window may close.
 */
#include "BoardBoxes.h"

#include "BoardTexts.h"
#include "ConfigFields.h"
#include "Texts.h"
#include "UserDialogs.h"

#include <QStringList>

namespace devconfig {

BoardBoxes::BoardBoxes(QWidget& window, kv3::BoardConnection& connection)
    : connection_(connection), boxes_(&window) {}

void BoardBoxes::tell(const kv3::RequestOutcome& outcome) {
    if (!outcome.message.isEmpty())
        message(outcome.message);
}

void BoardBoxes::portOpened(const kv3::PortOpen::Result& result) {
    // Other ends stay silent here; a port that opens but gets no answer is told by noBoard,
    // through a signal of its own.
    if (result.end == kv3::PortOpen::End::PortFailed)
        error(result.message);
}

void BoardBoxes::failed(kv3::TransferFailure failure, const QString& message) {
    // Only a lost port that is being watched can come back by itself; any other failure is queued
    // as a plain error.
    if (failure != kv3::TransferFailure::PortLost || !connection_.watching()) {
        error(message);
        return;
    }
    // Kept so that boardBack can tell this box from another one that is open.
    lostText_ = message;
    boxes_.show(kv3::BoxQueue::Kind::Error, message, {},
                [this] { return !connection_.enables().setupPort; });
}

void BoardBoxes::boardBack() {
    // Another open box is left alone. The text is cleared in either case, so a later box with the
    // same words is not closed by mistake.
    if (!lostText_.isEmpty() && boxes_.openText() == lostText_)
        kv3::UserDialogs::current().closeMessage();
    lostText_.clear();
}

void BoardBoxes::noBoard() {
    if (connection_.watching())
        return; // the returned port has no board on it (yet): the watch goes on
                // quietly
    boxes_.show(
        kv3::BoxQueue::Kind::Message, kv3::texts::text(kv3::texts::kNoBoard),
        [this] { connection_.noBoardDismissed(); }, [this] { return connection_.identified(); });
}

void BoardBoxes::versionShown() {
    // A late reply: the board is there after all.
    if (boxes_.openText() == kv3::texts::text(kv3::texts::kNoBoard) && connection_.identified())
        kv3::UserDialogs::current().closeMessage();
}

// The text is put together at once and captured by value, as the references may no longer be valid
// when the queued call runs. With this object as its context, the call is dropped if the object is
// destroyed first.
void BoardBoxes::otherBoard(const QString& portName, const QString& differences) {
    // Once the link's step has returned.
    QMetaObject::invokeMethod(
        this,
        [this, text = texts::text(texts::kOtherBoard).arg(portName, differences)] {
            message(text);
        },
        Qt::QueuedConnection);
}

void BoardBoxes::firmwareStored() {
    // The window switches off the connection's own query after new firmware, so this callback is
    // what asks for the new version.
    boxes_.show(kv3::BoxQueue::Kind::Message, kv3::texts::text(kv3::texts::kFirmwareUpdated), {},
                {}, [this] { connection_.reidentify(); });
}

void BoardBoxes::recordTaken() {
    boxes_.show(kv3::BoxQueue::Kind::Message, kv3::texts::text(kv3::texts::kConfigUpdated),
                [this] { emit recordTakenSeen(); });
}

void BoardBoxes::picturesSent(kv3::PictureSend::End end, const QString& text) {
    if (end != kv3::PictureSend::End::Failed && !text.isEmpty())
        message(text);
}

// Gives at most two parts, the versions and one statement about the record. An empty result makes
// the window treat the record it reads next as that of the same board.
QString BoardBoxes::differences(const kv3::BoardConnection::ReturnCheck& check) {
    QStringList parts;
    if (check.versionNow != check.versionBefore)
        parts << texts::text(texts::kVersionDiffers)
                     .arg(kv3::versionName(check.versionBefore),
                          kv3::versionName(check.versionNow));
    // The record read before the loss comes first; the one written serves when there is none.
    const auto& before = check.recordBefore ? check.recordBefore : check.recordWritten;
    // Checked before the fields, since a list of labels would say little when one of the two
    // records is invalid.
    if (before && check.recordNow && !kv3::recordValid(*before) &&
        kv3::recordValid(*check.recordNow)) {
        parts << texts::text(texts::kRecordWasInvalid);
    } else if (check.recordNow && !kv3::recordValid(*check.recordNow) && check.differing.any()) {
        parts << texts::text(texts::kRecordNowInvalid);
    } else if (check.differing.any()) {
        // The first few fields by their labels, then how many there are in all.
        constexpr int kNamed = 6;
        QStringList fields;
        for (const kv3::Field& field : kv3::kFields)
            if (check.differing.test(field.offset) && fields.size() < kNamed)
                fields << kv3::texts::text(field.label);
        QString named = fields.join(QStringLiteral(", "));
        // With nine bits set, the text gets at most six labels and the number 9; with six or fewer
        // the labels stand alone.
        if (const int all = int(check.differing.count()); all > kNamed)
            named = texts::text(texts::kMoreFields).arg(named).arg(all);
        parts << texts::text(texts::kRecordDiffers).arg(named);
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace devconfig
