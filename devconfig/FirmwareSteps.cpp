#include "FirmwareSteps.h"

#include "BoardBoxes.h"
#include "FirmwareDialogs.h"
#include "RecordControls.h"
#include "StatusLine.h"
#include "Texts.h"
#include "UnwrittenEdits.h"

#include <QWidget>

namespace devconfig {

FirmwareSteps::FirmwareSteps(QWidget& window, kv3::BoardConnection& connection,
                             kv3::FirmwareUpdate& firmware, kv3::RecordWrite& recordWrite,
                             RecordControls& records, UnwrittenEdits& unwritten, BoardBoxes& boxes,
                             StatusLine& status)
    : QObject(&window), window_(window), connection_(connection), firmware_(firmware),
      recordWrite_(recordWrite), records_(records), unwritten_(unwritten), boxes_(boxes),
      status_(status) {}

void FirmwareSteps::upload() {
    carried_.reset();
    const auto plan = firmware_.plan();
    if (!plan)
        return;
    const kv3::ConfigRecord shown = records_.model().record();
    switch (askBeforeFirmware(&window_, *plan, unwritten_.pending())) {
    case BeforeFirmware::Upload:
        start();
        return;
    case BeforeFirmware::WriteEditsFirst: // the upload starts once the board has
                                          // them
        afterWrite_ = true;
        recordWrite_.start(shown, false, false, false);
        return;
    case BeforeFirmware::KeepEdits: // made again on the record the board holds
                                    // afterwards
        if (const auto& board = unwritten_.shownBoardRecord())
            carried_ = CarriedEdits{*board, shown};
        start();
        return;
    case BeforeFirmware::DropEdits:
        if (const auto& board = unwritten_.shownBoardRecord())
            emit showRecord(*board, unwritten_.shownBoardRecordValid());
        start();
        return;
    case BeforeFirmware::Cancel:
        return;
    }
}

void FirmwareSteps::recordTaken() {
    if (afterWrite_) {
        afterWrite_ = false;
        start();
    }
}

// A copy of the board's record is kept first; nothing goes up when it cannot be
// written.
void FirmwareSteps::start() {
    firmware_.start(QString(), connection_.port().settings().portName, false);
}

// After new firmware the window shows the board's record, and changes kept
// across the upload again on top of it, as not written.
void FirmwareSteps::showAfter(const kv3::ConfigRecord& record, bool valid) {
    emit showRecord(record, valid);
    if (!carried_)
        return;
    const kv3::ConfigRecord onTop =
        UnwrittenEdits::editsOnto(record, carried_->from, carried_->edited);
    carried_.reset();
    if (onTop == record)
        return;
    records_.show(onTop);
    emit edited();
}

// A copy that could not be kept stopped it; a board that did not come back is
// let go and told of. Otherwise the status line tells the version and what
// became of the record, and a record the firmware changed or erased is offered
// back from the copy in one question that names the fields and the copy ("Нет"
// shows the board's record, or for one erased the factory values, marked as not
// on the board). Changes kept across the upload come back on top of what is
// shown; where nothing new is shown, the window still shows them.
void FirmwareSteps::ended(const kv3::FirmwareUpdate::Result& r) {
    using Record = kv3::FirmwareUpdate::Record;
    const QString copy = r.copyPath.isEmpty()
                             ? QString()
                             : QLatin1Char('\n') + texts::text(texts::kCopyKeptAt).arg(r.copyPath);
    if (r.end == kv3::FirmwareUpdate::End::CopyFailed) {
        boxes_.error(r.message);
    } else if (r.end == kv3::FirmwareUpdate::End::Refused) {
        boxes_.tell(kv3::RequestOutcome::refused(r.message));
    } else if (r.end == kv3::FirmwareUpdate::End::NoNewVersion) {
        emit boardGone(); // the port can be set up again
        boxes_.error(texts::text(texts::kNoReturn) + copy);
    } else if (r.end == kv3::FirmwareUpdate::End::Done) {
        const AfterFirmware after = afterFirmware(r);
        status_.tellFirmware(after.line);
        if (!after.warning.isEmpty())
            boxes_.error(after.warning);
        if (!after.question.isEmpty()) {
            boxes_.queue().ask(after.question, [this, shown = r.shown(),
                                                valid = kv3::recordValid(r.after)](bool yes) {
                if (!yes || !firmware_.restoreCopy())
                    showAfter(shown, valid);
            });
            return;
        }
        if (r.record == Record::Restored || r.record == Record::NotRestored) {
            showAfter(r.shown(), kv3::recordValid(r.after));
            if (r.record == Record::NotRestored)
                boxes_.error(
                    texts::text(texts::kCopyNotRestored)
                        .arg(kv3::fieldKeys(r.differing).join(QStringLiteral(", ")), r.copyPath));
        }
    }
    carried_.reset();
}

} // namespace devconfig
