#pragma once

#include "BoardConnection.h"
#include "BoardProbe.h"
#include "BoxQueue.h"
#include "PictureSend.h"
#include "PortSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;

namespace trvk {

// The editor's way to the board: "Отправить на плату…" asks for the port (the one chosen last
// offered), sends the pictures, and shows the upload in the status line below the client area
// (what goes where, its progress, rate and time left, and a button that stops it). It tells
// the window when an upload starts or ends and what there is to tell in a box.
class SendLine : public QObject {
    Q_OBJECT
public:
    // The status line goes below `window`'s client area; `pictures` gives the bytes to send,
    // exactly as a save would write them, when the port is chosen.
    SendLine(QMainWindow& window, std::function<QByteArray()> pictures);
    ~SendLine() override;

    // "Отправить на плату…": asks for the port and starts the upload; nothing while one runs or
    // when no port is chosen.
    void send();
    // Stops a running upload and lets the board go.
    void cancel();
    bool running() const { return upload_.running(); }
    kv3::PictureSend& upload() { return upload_; }

    // The command waits while an upload runs.
    void applyEnables();
    // The command's and the line's texts in the language shown now.
    void retranslate();

signals:
    // Before the port is asked for: what the panel holds must reach the pictures.
    void aboutToSend();
    // An upload started or ended: the editing waits while one runs.
    void runningChanged(bool running);
    void told(kv3::BoxQueue::Kind kind, const QString& text);

private:
    void show(bool shown);
    void ended(kv3::PictureSend::End end, const QString& message);

    QMainWindow& window_;
    QAction* command_;
    std::function<QByteArray()> pictures_;
    kv3::BoardConnection boardConnection_;
    kv3::PictureSend upload_{boardConnection_};
    kv3::BoardProbe probe_;
    kv3::PortSettings sendingPort_;
    QLabel* sendState_ = nullptr;
    QProgressBar* sendProgress_ = nullptr;
    QLabel* sendRate_ = nullptr;
    QPushButton* sendCancel_ = nullptr;
};

} // namespace trvk
