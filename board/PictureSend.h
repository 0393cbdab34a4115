#pragma once

#include "BoardConnection.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace kv3 {

// A picture send, as the editor starts it: the board answers the identify command, its record
// is read (a board whose indicator is no LED matrix is sent nothing: picturesRefused), the
// pictures in memory go in chunks as the board asks for them, and at the end, whatever it was,
// the board is let go with the disconnect command and the port closed.
class PictureSend : public QObject {
    Q_OBJECT
public:
    enum class End {
        Done,      // the board stored the pictures
        NoBoard,   // nothing answered the identify command
        NoMatrix,  // the board's record names a display that shows no pictures
        Failed,    // the transfer broke off: a stall, an early end, the device gone
        Cancelled, // the user stopped it
    };

    explicit PictureSend(QObject* parent = nullptr);
    ~PictureSend() override;

    // Opens the port with `port`'s settings and asks for the board; the rest follows by
    // itself and ends with ended(). Returns the port's error when it will not open (nothing
    // is sent then, and nothing is running).
    std::optional<QString> start(const kv3::PortSettings& port, const QByteArray& pictures);
    // Stops a running upload and releases the board; ended(Cancelled) follows at once.
    void cancel();

    bool running() const { return running_; }
    // Whether the board on the port has answered during the running (or last) upload.
    bool boardAnswered() const { return answered_; }
    kv3::BoardConnection& connection() { return connection_; }

signals:
    void progressed(int percent);
    // A new rate and time left.
    void estimateChanged(const QString& text);
    // `message` is what to tell the user (empty when cancelled).
    void ended(kv3::PictureSend::End end, const QString& message);

private:
    void recordRead(const kv3::ConfigRecord& record);
    void end(End end, const QString& message);

    kv3::BoardConnection connection_;
    QByteArray pictures_;
    bool running_ = false;
    bool answered_ = false;
};

} // namespace kv3
