#pragma once

#include "FirmwareUpdate.h"

#include <QString>

#include <optional>

class QMainWindow;
class QWidget;

namespace devconfig {

// What the user decided before new firmware goes up.
enum class BeforeFirmware {
    Upload,          // nothing waits in the window: the firmware goes up
    WriteEditsFirst, // the changes in the window are written first, then the firmware
    KeepEdits,       // shown again after the new firmware, on top of the board's record
    DropEdits,       // the board's record is shown again, then the firmware goes up
    Cancel,          // nothing is sent
};

// The one question before new firmware goes up: the file by its name and size, and the board's
// version now. With changes waiting in the window the same box asks what becomes of them. The
// default answer (Enter) is "Отмена", as Escape is.
BeforeFirmware askBeforeFirmware(QWidget* parent, const kv3::FirmwareUpdate::Plan& plan,
                                 bool editsWait);
// Its first sentence: "Записать прошивку new.kv3 (117 КБ) в плату V1.0?"
QString firmwareQuestion(const kv3::FirmwareUpdate::Plan& plan);
// A file's size for people in the language shown: "300 байт", "2,5 КБ", "117 КБ" (kilobytes
// of 1000 bytes, as the upload's rate counts them).
QString sizeText(std::int64_t bytes);

// What became of the board and its record after new firmware, told once, from the update's
// result: the status line always says it; a record the firmware changed or erased is offered back
// from the copy in one question that names the fields (each with its value before and after)
// and the copy's file; a version that did not rise is a warning box that says the rest too.
struct AfterFirmware {
    QString line;     // the status line
    QString question; // whether to write the copy back; empty when there is nothing to ask
    QString warning;  // a box of its own (when there is no question): the version did not rise
};
AfterFirmware afterFirmware(const kv3::FirmwareUpdate::Result& result);

// The files open for the uploads, named at the right of the window's status line, their paths
// and sizes in its tooltip (object name "loadedFiles"); nothing shows while none is open.
void showLoadedFiles(QMainWindow& window, const std::optional<kv3::OpenFile>& firmware,
                     const std::optional<kv3::OpenFile>& pictures);

} // namespace devconfig
