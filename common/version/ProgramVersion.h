#pragma once

#include "Version.h"

#include <cstdio>
#include <cstring>

namespace kv3 {

// Prints "<program> <version>" when `--version` or `-v` is on the command line and says so.
// The window programs ask before they make their application object, so the answer needs no
// display.
inline bool printVersionIfAsked(int argc, char** argv, const char* program) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("%s %s\n", program, kVersion);
            return true;
        }
    }
    return false;
}

} // namespace kv3
