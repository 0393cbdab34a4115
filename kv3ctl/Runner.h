#pragma once

#include "CommandLine.h"

namespace kv3ctl {

// Runs a parsed request to its end on the calling thread's event loop; returns the exit code.
int run(const Request& request);

} // namespace kv3ctl
