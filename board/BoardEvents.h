#pragma once

#include <QString>

#include <cstdint>

namespace kv3 {

// What the board library tells its faces of a board: the kinds of transfer, why one failed, the
// answer to a request, which controls may be used, the version's name, and the files open for
// the uploads. The faces know the
// board through these and through the connection and its operations, never through the link.

// Which controls the user may operate, derived from the connection's state alone.
struct ControlEnables {
    bool config = false;        // MCLK1, GroupBox1, GroupBox2, GroupBox4, DISPLAY_TYPE
    bool writeConfig = false;   // Button5
    bool writeFirmware = false; // Button6
    bool writePictures = false; // Button1
    bool openFiles = false;     // FileOpen1 and FileOpen2 with their menu entries (FileOpen2
                                // also follows the display type)
    bool setupPort = false;     // "настроить.."

    friend bool operator==(const ControlEnables&, const ControlEnables&) = default;
};

// Firmware version text for the second byte of the identify reply; empty when the label is to
// keep the text it has.
QString versionText(std::uint8_t version);
// The version text, or for a byte no text stands for, that byte named.
QString versionName(std::uint8_t version);

// The answer to a request the user made (open a file, start an upload): done, or refused with
// the text to show (none when the request is not possible in the link's state).
struct RequestOutcome {
    bool done = true;
    QString message;
    explicit operator bool() const { return done; }
    static RequestOutcome refused(const QString& message = {}) { return {false, message}; }
};

// A file open for an upload: where it lies and how large it is now.
struct OpenFile {
    QString path;
    std::int64_t size = 0;
};

// What the connection is doing with its board.
enum class Activity {
    Idle,              // nothing runs (a board may be linked, or none)
    Connecting,        // the board is asked for its version (or is about to be)
    ReadingRecord,     // the board sends its record
    WritingRecord,     // the board takes a record
    UploadingFirmware, // the board takes new firmware
    UploadingPictures, // the board takes pictures
    AskingVersion,     // after new firmware (or on request) the board is asked for its version
};

// A transfer that the board completed.
enum class TransferKind { Record, Firmware, Pictures };

// Why a transfer ended without success.
enum class TransferFailure {
    PortLost,   // the device went away or the port failed
    Stalled,    // the board stopped answering in the middle of a transfer
    EndedEarly, // the board reported the end before it had asked for every byte
    OutOfStep,  // a record read lost its lockstep: a byte came before the echo of the last
};

} // namespace kv3
