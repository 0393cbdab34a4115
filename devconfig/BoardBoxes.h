#pragma once

#include "BoardConnection.h"
#include "BoxQueue.h"
#include "PictureSend.h"
#include "PortOpen.h"

#include <QObject>
#include <QString>

class QWidget;

namespace devconfig {

// The configurator's boxes about its board, one at a time in the order things
// happened (its BoxQueue): what the operations ended with (a port that would
// not open, the record taken, new firmware stored, the pictures), a line that
// failed, a port that went (its box closed once the board is back), no board
// (closed by a late answer), another board back. The window hands each to it
// once the link's step has returned; what a box starts when it closes goes back
// as a signal.
class BoardBoxes : public QObject {
    Q_OBJECT
public:
    BoardBoxes(QWidget& window, kv3::BoardConnection& connection);

    kv3::BoxQueue& queue() { return boxes_; }
    void message(const QString& text) { boxes_.show(kv3::BoxQueue::Kind::Message, text); }
    void error(const QString& text) { boxes_.show(kv3::BoxQueue::Kind::Error, text); }
    // A request the link refused with a reason: the reason is shown.
    void tell(const kv3::RequestOutcome& outcome);

    // Nothing is sent and no time-out runs when the port will not open;
    // "настроить.." can try again.
    void portOpened(const kv3::PortOpen::Result& result);
    // A lost port is watched for: its box is not shown, or closed, once the board
    // is back (boardBack()).
    void failed(kv3::TransferFailure failure, const QString& message);
    void boardBack();
    // The board did not answer in time. A reply that comes while the message is
    // open identifies the board and closes the message (versionShown());
    // otherwise the port closes once the user dismissed it.
    void noBoard();
    void versionShown();
    // A board not the one that left came back to `portName`: what differs is
    // said.
    void otherBoard(const QString& portName, const QString& differences);
    // The board restarts with its new firmware: once the user has been told, it
    // is asked for its new version, while the box is open.
    void firmwareStored();
    // The board took a record; recordTakenSeen() once the box is closed.
    void recordTaken();
    // The end told, or why nothing went; a transfer that broke off is told by its
    // own box (failed()).
    void picturesSent(kv3::PictureSend::End end, const QString& message);

    // What differs between a board back on the port and the one that left: the
    // versions, the fields by their labels.
    static QString differences(const kv3::BoardConnection::ReturnCheck& check);

signals:
    void recordTakenSeen();

private:
    kv3::BoardConnection& connection_;
    kv3::BoxQueue boxes_;
    QString lostText_; // the box that tells of the lost port
};

} // namespace devconfig
