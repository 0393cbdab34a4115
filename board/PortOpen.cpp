/*
 * Applies port settings, opens the port and has the identify command sent. start() and open()
 * differ in where the settings come from and meet in openChosen(), whose Result is both emitted
 * and returned. awaitsAnswer_ ties a later noBoard to the command sent from here.
 */
#include "PortOpen.h"

#include <utility>

namespace kv3 {

PortOpen::PortOpen(BoardConnection& connection, QObject* parent)
    : QObject(parent), connection_(connection) {
    connect(&connection_, &BoardConnection::versionRead, this, [this] { awaitsAnswer_ = false; });
    connect(&connection_, &BoardConnection::noBoard, this, [this] {
        // With the flag down, the time-out belongs to no open of this object and is passed over;
        // taking it down here tells each open's silence once.
        if (std::exchange(awaitsAnswer_, false))
            emit unanswered();
    });
}

PortOpen::~PortOpen() = default;

PortOpen::Result PortOpen::start(const PortSettings& offered, const Chooser& choose,
                                 OnCancel onCancel) {
    awaitsAnswer_ = false;
    connection_.beginConnect();
    const std::optional<PortSettings> chosen = choose(offered);
    if (!chosen && onCancel == OnCancel::Stop) {
        Result result{End::Cancelled, {}, offered};
        emit ended(result);
        return result;
    }
    // After a cancel with KeepSettings `chosen` is empty, and openChosen() leaves the port's own
    // settings in place.
    return openChosen(chosen);
}

PortOpen::Result PortOpen::open(const PortSettings& settings) {
    awaitsAnswer_ = false;
    connection_.beginConnect();
    return openChosen(settings);
}

PortOpen::Result PortOpen::openChosen(const std::optional<PortSettings>& chosen) {
    if (chosen) {
        try {
            connection_.port().setSettings(*chosen);
        } catch (const PortError&) {
            // A new name closed the port and the new one would not open: the open tells why.
        }
    }
    Result result;
    result.settings = chosen.value_or(connection_.port().settings());
    if (const auto error = connection_.openAndIdentify()) {
        result.end = End::PortFailed;
        result.message = *error;
    } else {
        awaitsAnswer_ = true;
    }
    emit ended(result);
    return result;
}

} // namespace kv3
