#pragma once

#include "BoardConnection.h"
#include "PortOpen.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace kv3 {

// Pictures for the board on a connection. A board whose indicator is no LED matrix is sent
// nothing (NoMatrix); otherwise the pictures go in chunks as the board asks for them, and
// ended() tells how it went, once. Two ways in:
//  - start(): the editor's, on a connection not yet open, or just opened by PortOpen. The board
//    is asked for, its record is read, the pictures go up, and at the end, whatever it was, the
//    board is let go with the disconnect command and the port closed.
//  - send() and sendOpenFile(): on a board identified and its record read (kv3ctl, the
//    configurator), which stays connected.
class PictureSend : public QObject {
    Q_OBJECT
public:
    enum class End {
        Done,      // the board stored the pictures
        NoBoard,   // nothing answered the identify command
        NoMatrix,  // the board's record names a display that shows no pictures
        Failed,    // the transfer broke off: a stall, an early end, the device gone (failure())
        Refused,   // the upload could not start (too large, the link busy): nothing was sent
        Cancelled, // the user stopped it
    };

    explicit PictureSend(BoardConnection& connection, QObject* parent = nullptr);
    ~PictureSend() override;

    // Opens the port with `port`'s settings and asks for the board; the rest follows by
    // itself and ends with ended(). Returns the port's error when it will not open (nothing
    // is sent then, and nothing is running).
    std::optional<QString> start(const PortSettings& port, const QByteArray& pictures);
    // The same on the port `opened` has just opened (the board asked for), or tried to open: a
    // port that would not open is let go, and its error returned.
    std::optional<QString> start(const PortOpen::Result& opened, const QByteArray& pictures);
    // Sends `pictures` to the identified board, by the display its record names; false when
    // nothing started (ended() has been emitted then).
    bool send(const QByteArray& pictures);
    // The same with the picture file open on the connection (the configurator's).
    bool sendOpenFile();
    // Stops a running upload and releases the board; ended(Cancelled) follows at once.
    void cancel();

    bool running() const { return running_; }
    // Whether the board on the port has answered during the running (or last) upload.
    bool boardAnswered() const { return answered_; }
    // Why the last upload broke off (End::Failed).
    TransferFailure failure() const { return failure_; }
    BoardConnection& connection() { return connection_; }

signals:
    void progressed(int percent);
    // A new rate and time left.
    void estimateChanged(const QString& text);
    // `message` is what to tell the user (empty when cancelled).
    void ended(kv3::PictureSend::End end, const QString& message);

private:
    void recordRead(const ConfigRecord& record);
    void upload(const ConfigRecord& record);
    void end(End end, const QString& message);

    BoardConnection& connection_;
    QByteArray pictures_;
    bool running_ = false;
    bool answered_ = false;
    // The board is let go at the end (start()), or kept for whoever connected it (send()).
    bool releases_ = false;
    bool awaitsRecord_ = false; // start(): the record read after identification decides
    bool fromFile_ = false;     // the connection's open picture file goes up
    TransferFailure failure_ = TransferFailure::PortLost;
};

} // namespace kv3
