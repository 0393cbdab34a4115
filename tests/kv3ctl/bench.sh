#!/usr/bin/env bash
# kv3ctl's benchmark: its per-request turnaround and the configurator window's, as ratios of a
# plain blocking uploader on the same simulated board; `kv3ctl identify` start to exit; eight
# boards at 115200 baud against one.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
bench=$build/tests/kv3ctl/kv3ctl_bench
window=$build/tests/sim/devconfig_link_bench
for exe in "$bench" "$window"; do
    if [ ! -x "$exe" ]; then
        echo "kv3ctl bench: $exe is missing; build first (./kv3 build)" >&2
        exit 1
    fi
done
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (uptime: $(uptime))"
rc=0
QT_QPA_PLATFORM=offscreen "$bench" --rounds 7 --window-bench "$window" "$@" || rc=$?
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
# 3: the figures came, but a goal was missed; they are the result, so the run goes on.
[ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || exit "$rc"
