#pragma once

#include "CommandLine.h"

namespace kv3ctl {

// Runs a parsed request to its end on the calling thread's event loop; returns the exit code.
int run(const Request& request);

// The end of every run: stdout and stderr are flushed, and a result or message that could not
// be written (a full disk, /dev/full, a closed stream) turns success into exit code 1 ("output").
// `request` is null when the command line ended the run (help, version, a usage error).
int finish(int exitCode, const Request* request);

} // namespace kv3ctl
