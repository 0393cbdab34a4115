#include "ProcessSetup.h"

#include <csignal>

namespace kv3 {

void prepareProcess() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace kv3
