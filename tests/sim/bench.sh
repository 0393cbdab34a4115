#!/usr/bin/env bash
# The link benchmark: a 23,234-byte picture file and a 256 KiB firmware file uploaded through
# the configurator's real window (offscreen) and serial port to kv3sim, which measures the
# host's turnaround for each of its requests; then the board search over eight ports.
# --short: one round of each, no goal judged.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
bench=$build/tests/sim/kv3board_bench
probe=$build/tests/sim/devconfig_probe_bench
for exe in "$bench" "$probe"; do
    if [ ! -x "$exe" ]; then
        echo "link bench: $exe is missing; build first (./kv3 build)" >&2
        exit 1
    fi
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
rc=0
QT_QPA_PLATFORM=offscreen "$bench" "$@" || rc=$?
# 3: the figures came, but a goal was missed; they are the result, so the run goes on.
[ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || exit "$rc"
rc=0
"$probe" "$@" || rc=$?
[ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || exit "$rc"
