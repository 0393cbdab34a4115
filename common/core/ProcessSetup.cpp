/*
 * Ignores the file-size signal on Unix; elsewhere prepareProcess() does nothing.
 */
#include "ProcessSetup.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace kv3 {

void prepareProcess() {
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace kv3
