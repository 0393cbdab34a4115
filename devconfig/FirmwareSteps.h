#pragma once

#include "ConfigModel.h"
#include "FirmwareUpdate.h"
#include "RecordWrite.h"

#include <QObject>

#include <optional>

class QWidget;

namespace devconfig {

class BoardBoxes;
class RecordControls;
class StatusLine;
class UnwrittenEdits;

// The window's side of new firmware, which the board library's FirmwareUpdate
// runs. One look before the leap: the file, its size and the board's version,
// with "Отмена" the default. Changes that wait are not lost on firmware day:
// the same question asks whether they are written before the upload, kept to be
// shown again after it, or dropped. When it has ended, what became of the board
// and its record is told and shown. The record shown, and the board let go, are
// the window's: asked for by signal.
class FirmwareSteps : public QObject {
    Q_OBJECT
public:
    FirmwareSteps(QWidget& window, kv3::BoardConnection& connection, kv3::FirmwareUpdate& firmware,
                  kv3::RecordWrite& recordWrite, RecordControls& records, UnwrittenEdits& unwritten,
                  BoardBoxes& boxes, StatusLine& status);

    // "Записать прошивку" (Button6).
    void upload();
    // A record write ended: new firmware that waited for it goes up once the
    // board has it, and not at all when the write failed.
    void recordTaken();
    void recordNotTaken() { afterWrite_ = false; }
    // New firmware ended.
    void ended(const kv3::FirmwareUpdate::Result& result);

signals:
    void showRecord(const kv3::ConfigRecord& record, bool valid);
    // Changes kept across the upload are shown again on top of the board's
    // record.
    void edited();
    // The board did not come back: it is let go, and the port can be set up
    // again.
    void boardGone();

private:
    void start();
    void showAfter(const kv3::ConfigRecord& record, bool valid);

    QWidget& window_;
    kv3::BoardConnection& connection_;
    kv3::FirmwareUpdate& firmware_;
    kv3::RecordWrite& recordWrite_;
    RecordControls& records_;
    UnwrittenEdits& unwritten_;
    BoardBoxes& boxes_;
    StatusLine& status_;
    bool afterWrite_ = false; // the changes go to the board before new firmware
    // Changes kept across a firmware upload: the board's record they were made
    // on, and the record they made.
    struct CarriedEdits {
        kv3::ConfigRecord from;
        kv3::ConfigRecord edited;
    };
    std::optional<CarriedEdits> carried_;
};

} // namespace devconfig
