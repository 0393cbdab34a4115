#include "SystemErrors.h"

#include <cstring>

namespace kv3 {

// The system's calls report through errno here.
QString systemCallWords(unsigned long code) {
    return QString::fromLocal8Bit(std::strerror(int(code)));
}

QString systemCallErrorText(unsigned long code) {
    return systemErrorText(int(code));
}

} // namespace kv3
