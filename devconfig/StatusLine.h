#pragma once

#include <QString>

class QMainWindow;

namespace kv3 {
class BoardConnection;
}

namespace devconfig {

class UnwrittenEdits;

// The line below the client area (the window's status bar): while an upload
// runs, its rate and time left; otherwise what the window shows that the board
// does not hold, then what happened to the board (its return, or what new
// firmware did); or nothing.
class StatusLine {
public:
    StatusLine(QMainWindow& window, const kv3::BoardConnection& connection);

    void setUnwritten(const UnwrittenEdits* unwritten) { unwritten_ = unwritten; }
    // The board came back (or another one did): told until an upload starts or
    // the board is let go.
    void tellReturn(const QString& text);
    // What new firmware did: told until a record is written.
    void tellFirmware(const QString& text);
    // A record the user wrote ends what the line told of new firmware.
    void recordWritten();
    void clearReturn() { returnText_.clear(); }
    void show();

private:
    QMainWindow& window_;
    const kv3::BoardConnection& connection_;
    const UnwrittenEdits* unwritten_ = nullptr;
    QString returnText_;        // the board's return, or what new firmware did
    bool firmwareLine_ = false; // it tells of new firmware: until a record is written
};

} // namespace devconfig
