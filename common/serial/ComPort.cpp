#include "ComPort.h"

#include "CommonTexts.h"

#include "LowLatency.h"
#include "PortLock.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <optional>

namespace kv3 {

namespace {

// A failed open in the user's words first ("Такого порта нет: …", or that the port would not
// open), then the port component's own message with the system's error code, in brackets.
QString openFailureText(const QString& portName, const QString& hint, const PortOpenError& error) {
    const QString words =
        hint.isEmpty() ? commonTexts::text(commonTexts::kCannotOpen).arg(portName) : hint;
    return words + QStringLiteral("\n(Unable to open com port %1: system error %2 (%3))")
                       .arg(portName)
                       .arg(error.code)
                       .arg(error.text);
}

// Why a write did not complete, in words a board owner understands, the system's words after.
QString writeFailure(const QString& portName, const QSerialPort& serial, qint64 count,
                     bool timedOut) {
    const qint64 notSent = serial.bytesToWrite();
    const std::optional<int> fullCode = sendBufferFull(serial);
    if (timedOut || fullCode) {
        const QString why =
            timedOut ? commonTexts::text(commonTexts::kRestNotTaken).arg(100 * count + 1000)
                     : commonTexts::text(commonTexts::kSendBufferFull)
                           .arg(*fullCode)
                           .arg(serial.errorString());
        return commonTexts::text(commonTexts::kBoardNotTaking)
            .arg(portName)
            .arg(notSent)
            .arg(count)
            .arg(why);
    }
    if (serial.error() == QSerialPort::ResourceError)
        return commonTexts::text(commonTexts::kPortLost).arg(portName, serial.errorString());
    return commonTexts::text(commonTexts::kWriteFailed).arg(portName, serial.errorString());
}

} // namespace

class ComPort::Private {
public:
    Private(ComPort* q, const PortSettings& settings) : q(q), settings(settings) {}

    // Errors raised while one of our own calls runs are reported by that call.
    struct InCall {
        explicit InCall(Private* d) : d(d) { ++d->inCall; }
        ~InCall() { --d->inCall; }
        Private* d;
    };

    void onError(QSerialPort::SerialPortError error);
    void holdLinesInactive();
    void applyLineSettings();

    ComPort* q;
    QSerialPort serial;
    PortSettings settings;
    int inCall = 0;
    bool failing = false;
    QString openFailure;
    bool heldElsewhere = false;
    // Held for as long as the port is open.
    PortLock lock;
    LowLatency latency;
};

void ComPort::Private::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::UnsupportedOperationError:
    case QSerialPort::NotOpenError:
        return;
    default:
        break;
    }
    if (inCall > 0 || !serial.isOpen() || failing)
        return;
    failing = true;
    // The system's text for a vanished device ("Resource temporarily unavailable" and the
    // like) says little; name what happened and keep the system's words after it. A read that
    // finds the end of the device (a pseudo-terminal whose other side went away) comes as a
    // read error with no system error of its own, so its text is whatever failed before.
    QString text;
    if (error == QSerialPort::ResourceError)
        text =
            commonTexts::text(commonTexts::kPortLost).arg(settings.portName, serial.errorString());
    else if (error == QSerialPort::ReadError)
        text = commonTexts::text(commonTexts::kPortLost)
                   .arg(settings.portName, commonTexts::text(commonTexts::kNoLongerReadable));
    else
        text = commonTexts::text(commonTexts::kPortLostOther)
                   .arg(settings.portName, serial.errorString());
    // Closed after the port's own notification has returned, and reported once.
    QMetaObject::invokeMethod(
        q,
        [this, text] {
            if (!failing)
                return;
            q->close();
            emit q->failed(text);
        },
        Qt::QueuedConnection);
}

void ComPort::Private::holdLinesInactive() {
    // A pseudo-terminal has no modem lines ("Inappropriate ioctl for device"); lines that
    // cannot be set are none the board needs, so failures here are not reported.
    InCall call(this);
    if (serial.flowControl() != QSerialPort::HardwareControl)
        serial.setRequestToSend(false);
    serial.setDataTerminalReady(false);
    serial.clearError();
}

void ComPort::Private::applyLineSettings() {
    serial.setBaudRate(settings.baudRate);
    serial.setDataBits(settings.dataBits);
    serial.setParity(settings.parity);
    serial.setStopBits(settings.stopBits);
    serial.setFlowControl(settings.flowControl);
}

ComPort::ComPort(QObject* parent) : ComPort(PortSettings::defaults(), parent) {}

ComPort::ComPort(const PortSettings& settings, QObject* parent)
    : QObject(parent), d(new Private(this, settings)) {
    d->serial.setReadBufferSize(1024);
    connect(&d->serial, &QSerialPort::readyRead, this, &ComPort::readyRead);
    connect(&d->serial, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { d->onError(error); });
}

ComPort::~ComPort() {
    d->serial.close();
    d->lock.release();
    delete d;
}

PortSettings ComPort::settings() const {
    return d->settings;
}

void ComPort::setSettings(const PortSettings& settings) {
    const bool wasOpen = isOpen();
    const bool renamed = settings.portName != d->settings.portName;
    d->settings = settings;
    if (!wasOpen)
        return;
    if (renamed) {
        close();
        open();
        return;
    }
    Private::InCall call(d);
    d->applyLineSettings();
    if (d->serial.error() != QSerialPort::NoError &&
        d->serial.error() != QSerialPort::UnsupportedOperationError)
        throw PortError(commonTexts::text(commonTexts::kLineSettingsFailed)
                            .arg(d->settings.portName, d->serial.errorString())
                            .toStdString());
    d->holdLinesInactive();
}

void ComPort::open() {
    if (isOpen())
        return;
    Private::InCall call(d);
    d->heldElsewhere = false;
    if (!d->lock.take(d->settings.portName)) {
        const QString holder = PortLock::holder(d->settings.portName);
        d->openFailure = holder.isEmpty() ? commonTexts::text(commonTexts::kPortHeld) : holder;
        d->heldElsewhere = true;
        throw PortError(
            openFailureText(d->settings.portName,
                            holder.isEmpty() ? commonTexts::text(commonTexts::kPortBusy) : holder,
                            portBusyError())
                .toStdString());
    }
    d->serial.setPortName(d->settings.portName);
    d->applyLineSettings();
    errno = 0;
    if (!d->serial.open(QIODevice::ReadWrite)) {
        const PortOpenError error = portOpenError(d->serial, d->settings.portName);
        d->lock.release();
        QString hint = portOpenHint(d->settings.portName, error);
        d->openFailure = hint.isEmpty() ? error.text : hint;
        // Held under this very name: the holder is named where the system tells it.
        if (error.busy) {
            d->heldElsewhere = true;
            const QString holder = PortLock::holder(d->settings.portName);
            d->openFailure = holder.isEmpty() ? commonTexts::text(commonTexts::kPortHeld) : holder;
            if (!holder.isEmpty())
                hint = holder;
        }
        d->serial.clearError();
        throw PortError(openFailureText(d->settings.portName, hint, error).toStdString());
    }
    d->holdLinesInactive();
    d->latency.ask(d->serial);
    // Bytes queued before the open (a stale reply, noise of the line) belong to no exchange
    // of this connection.
    d->serial.clear(QSerialPort::Input);
    d->serial.clearError();
    d->failing = false;
    d->openFailure.clear();
    emit connectedChanged(true);
}

QString ComPort::openFailure() const {
    return d->openFailure;
}

bool ComPort::heldElsewhere() const {
    return d->heldElsewhere;
}

bool ComPort::isOpen() const {
    return d->serial.isOpen();
}

std::int64_t ComPort::bytesWaiting() const {
    return d->serial.isOpen() ? d->serial.bytesAvailable() : 0;
}

std::int64_t ComPort::read(std::uint8_t* data, std::int64_t count) {
    if (!isOpen())
        throw PortError(commonTexts::text(commonTexts::kNotOpen).toStdString());
    Private::InCall call(d);
    const qint64 n = d->serial.read(reinterpret_cast<char*>(data), count);
    if (n < 0)
        throw PortError(commonTexts::text(commonTexts::kReadFailed)
                            .arg(d->settings.portName, d->serial.errorString())
                            .toStdString());
    return n;
}

void ComPort::write(const std::uint8_t* data, std::int64_t count) {
    if (!isOpen())
        throw PortError(commonTexts::text(commonTexts::kNotOpen).toStdString());
    Private::InCall call(d);
    // Straight to the device while nothing of an earlier write waits in the port's buffer.
    if (d->serial.bytesToWrite() == 0) {
        const DirectWrite put = writeDirectly(d->serial, data, count);
        if (put.failed)
            throw PortError(
                commonTexts::text(put.lost ? commonTexts::kPortLost : commonTexts::kWriteFailed)
                    .arg(d->settings.portName, put.text)
                    .toStdString());
        if (put.written == count)
            return;
        data += put.written;
        count -= put.written;
    }
    if (d->serial.write(reinterpret_cast<const char*>(data), count) != count)
        throw PortError(writeFailure(d->settings.portName, d->serial, count, false).toStdString());
    // Mostly the bytes go out at once; only what the driver did not take is waited for.
    d->serial.flush();
    const QDeadlineTimer deadline(100 * count + 1000);
    while (d->serial.bytesToWrite() > 0) {
        const bool progressed = d->serial.waitForBytesWritten(int(deadline.remainingTime()));
        if (progressed)
            continue;
        const bool timedOut =
            deadline.hasExpired() || d->serial.error() == QSerialPort::TimeoutError;
        throw PortError(
            writeFailure(d->settings.portName, d->serial, count, timedOut).toStdString());
    }
}

void ComPort::close() {
    d->failing = false;
    if (!d->serial.isOpen()) {
        d->lock.release();
        return;
    }
    d->latency.restore(d->serial);
    d->serial.close();
    d->lock.release();
    emit connectedChanged(false);
}

} // namespace kv3
