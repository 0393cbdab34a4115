/*
 * Removes an announcement file; an empty name, which announce() returns on failure, is ignored.
 */
#include "SimulatedPorts.h"

#include <QFile>

namespace kv3 {

void SimulatedPorts::withdraw(const QString& file) {
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace kv3
