/*
 * Runs an upload of the pictures to the board and shows it in the window's status bar. send() has
 * the port chosen and opened, hands the result and the bytes to upload_, and reveals the line;
 * from then on upload_'s signals drive the progress, the estimate and finally ended(), which hides
 * the line again. The window learns of all this through signals: aboutToSend before the port is
 * asked for, runningChanged around the upload, and told for messages.
 */
#include "SendLine.h"

#include "CommonTexts.h"
#include "FormControl.h"
#include "PacedProgress.h"
#include "PortMemory.h"
#include "PortOpen.h"
#include "PortSetupDialog.h"
#include "Texts.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <initializer_list>
#include <utility>

namespace trvk {

using texts::text;

SendLine::SendLine(QMainWindow& window, std::function<QByteArray()> pictures)
    : QObject(&window), window_(window),
      command_(kv3::formControl<QAction>(window, "FileSendToBoard")),
      pictures_(std::move(pictures)) {
    auto* line = new QStatusBar(&window);
    line->setObjectName(QStringLiteral("transferLine"));
    line->setSizeGripEnabled(false);
    sendState_ = new QLabel(line);
    sendState_->setObjectName(QStringLiteral("sendState"));
    sendProgress_ = new QProgressBar(line);
    sendProgress_->setObjectName(QStringLiteral("sendProgress"));
    sendProgress_->setRange(0, 100);
    sendProgress_->setFixedWidth(240);
    sendRate_ = new QLabel(line);
    sendRate_->setObjectName(QStringLiteral("sendRate"));
    sendCancel_ = new QPushButton(line);
    sendCancel_->setObjectName(QStringLiteral("sendCancel"));
    line->addWidget(sendState_, 1);
    line->addPermanentWidget(sendProgress_);
    line->addPermanentWidget(sendRate_);
    line->addPermanentWidget(sendCancel_);
    window.setStatusBar(line);
    // One height, full or empty, so that the client area above it never moves.
    line->setFixedHeight(line->sizeHint().height());
    // Hidden only after the height was fixed above: hidden widgets no longer count in the bar's
    // size hint, and the line would come out too low.
    show(false);

    connect(command_, &QAction::triggered, this, &SendLine::send);
    connect(sendCancel_, &QPushButton::clicked, &upload_, &kv3::PictureSend::cancel);
    connect(&upload_, &kv3::PictureSend::progressed, new kv3::PacedProgress(*sendProgress_),
            &kv3::PacedProgress::setValue);
    connect(&upload_, &kv3::PictureSend::estimateChanged, sendRate_, &QLabel::setText);
    connect(&upload_, &kv3::PictureSend::ended, this, &SendLine::ended);
}

SendLine::~SendLine() = default;

// The state text holds the port's name, so it is built anew from sendingPort_ while an upload
// runs; otherwise the label is hidden and the next send sets it.
void SendLine::retranslate() {
    command_->setText(text(texts::SendItem));
    sendCancel_->setText(kv3::commonTexts::text(kv3::commonTexts::kCancel));
    sendCancel_->setToolTip(text(texts::CancelSendTip));
    if (upload_.running())
        sendState_->setText(text(texts::Sending).arg(sendingPort_.portName));
}

// Reads the upload's state at the moment of the call, so it has to be called again after each
// runningChanged.
void SendLine::applyEnables() {
    command_->setEnabled(!upload_.running());
}

// Hides the widgets in the bar but not the bar itself, which keeps its fixed height.
void SendLine::show(bool shown) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{sendState_, sendProgress_, sendRate_, sendCancel_})
        w->setVisible(shown);
}

// Leaves the status line alone; it goes when upload_ reports its end and ended() runs.
void SendLine::cancel() {
    upload_.cancel();
}

void SendLine::send() {
    if (upload_.running())
        return;
    // Emitted before pictures_() is called below, so that edits still held by the panel are among
    // the bytes sent.
    emit aboutToSend();
    // Every send shows the port list, the port chosen last selected: a board that refused
    // (or a port that went) never keeps the next send from going elsewhere.
    const auto choose = [this](const kv3::PortSettings& offered) {
        return kv3::choosePort(&window_, offered, &probe_);
    };
    kv3::PortOpen open(boardConnection_);
    const kv3::PortOpen::Result opened = open.start(kv3::offeredPort(&kv3::PortSettings::defaults),
                                                    choose, kv3::PortOpen::OnCancel::Stop);
    // Only a cancelled choice stops quietly here. Any other result goes on to upload_.start(),
    // whose error text is told in a box.
    if (opened.end == kv3::PortOpen::End::Cancelled)
        return;
    const kv3::PortSettings port = opened.settings;
    // Exactly the bytes a save writes now; the editor's state stays as it is.
    if (const auto error = upload_.start(opened, pictures_())) {
        emit told(kv3::BoxQueue::Kind::Error, *error);
        return;
    }
    // From here on the upload has started. The port is kept for retranslate(), and the progress
    // and rate left over from the previous send are cleared before the line is shown.
    sendingPort_ = port;
    sendState_->setText(text(texts::Sending).arg(port.portName));
    sendProgress_->setValue(0);
    sendRate_->clear();
    show(true);
    emit runningChanged(true);
}

void SendLine::ended(kv3::PictureSend::End end, const QString& message) {
    // The line is hidden and runningChanged sent before any message, so the window is already out
    // of its sending state when it is told of the outcome. An end without a message shows no box.
    show(false);
    emit runningChanged(false);
    if (message.isEmpty())
        return;
    const bool failure =
        end == kv3::PictureSend::End::Failed || end == kv3::PictureSend::End::Refused;
    emit told(failure ? kv3::BoxQueue::Kind::Error : kv3::BoxQueue::Kind::Message, message);
}

} // namespace trvk
