#!/usr/bin/env bash
# The link benchmark: a 23,234-byte picture file and a 256 KiB firmware file uploaded through
# the configurator's real window (offscreen) and serial port to kv3sim, which measures the
# host's turnaround for each of its requests.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=${KV3_BUILD_DIR:-build}/tests/sim/devconfig_link_bench
if [ ! -x "$bench" ]; then
    echo "link bench: $bench is missing; build first (./kv3 build)" >&2
    exit 1
fi
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "machine: $(nproc) cores, ${cpu:-unknown CPU}, load average $(cut -d' ' -f1-3 /proc/loadavg)"
rc=0
QT_QPA_PLATFORM=offscreen "$bench" "$@" || rc=$?
# 3: the figures came, but a goal was missed; they are the result, so the run goes on.
[ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || exit "$rc"
probe=${KV3_BUILD_DIR:-build}/tests/sim/devconfig_probe_bench
rc=0
"$probe" || rc=$?
[ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || exit "$rc"
