#pragma once

#include "PortSettings.h"

#include <QSettings>

#include <functional>
#include <optional>

namespace kv3 {

// Where the windows keep the port chosen last between runs: the configurator's settings, which
// the editor's upload shares, so that both offer the same port.
QSettings portStore();

// The port settings chosen last, kept between runs.
std::optional<PortSettings> rememberedPort(const QSettings& settings);
void rememberPort(QSettings& settings, const PortSettings& port);

// The settings to start with: the ones chosen last when their port is present, otherwise what
// `fallback` gives (the default port with the default line settings). The fallback is asked
// only when it is needed: finding the default port looks at every serial device.
PortSettings startingPort(const std::optional<PortSettings>& remembered,
                          const std::function<bool(const QString&)>& present,
                          const std::function<PortSettings()>& fallback);

// The port a window offers first: the one chosen last (portStore()) when it is present,
// otherwise what `fallback` gives.
PortSettings offeredPort(const std::function<PortSettings()>& fallback);

// Whether a port of this name can be opened now: a listed serial port, a running simulated
// board, or a device path that exists.
bool portPresent(const QString& name);

} // namespace kv3
