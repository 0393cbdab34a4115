#pragma once

#include "BoardConnection.h"
#include "PortSettings.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kv3 {

// Choosing a port and opening it for the board on a connection, the way both windows connect.
// A time-out of an earlier attempt is stopped first, so that it cannot close the port being
// chosen; the face's chooser then shows the port setup, offered the port chosen last; the choice
// is applied, and the port is opened and the board asked for its version. A name that will not
// open is told by the open; nothing is sent then. ended() tells the result, once, before start()
// returns. The board's answer comes from the connection as after any identify command; no answer
// in time to the command this open sent is told by unanswered() (the face calls the connection's
// noBoardDismissed() once the user has seen it).
class PortOpen : public QObject {
    Q_OBJECT
public:
    enum class End {
        Opened,     // the identify command went out
        Cancelled,  // the user cancelled the choice, and a cancel stops here
        PortFailed, // the port would not open (`message`); nothing was sent
    };
    // What a cancelled choice means: the configurator keeps the settings and opens the port all
    // the same; the editor sends nothing.
    enum class OnCancel { KeepSettings, Stop };
    struct Result {
        End end = End::Opened;
        QString message;
        PortSettings settings; // the port opened, or tried
        bool opened() const { return end == End::Opened; }
    };
    // The port setup: the settings chosen, or none when the user cancelled.
    using Chooser = std::function<std::optional<PortSettings>(const PortSettings& offered)>;

    explicit PortOpen(BoardConnection& connection, QObject* parent = nullptr);
    ~PortOpen() override;

    Result start(const PortSettings& offered, const Chooser& choose, OnCancel onCancel);
    // The same with no choice: the port of `settings`.
    Result open(const PortSettings& settings);

signals:
    void ended(const kv3::PortOpen::Result& result);
    void unanswered();

private:
    Result openChosen(const std::optional<PortSettings>& chosen);

    BoardConnection& connection_;
    bool awaitsAnswer_ = false; // the identify command of this open waits for its answer
};

} // namespace kv3
