#!/usr/bin/env bash
# Runs the benchmarks: each folder under tests/ that has one keeps it in bench.sh.
#   tests/bench.sh           the figures, each against its goal (./kv3 bench)
#   tests/bench.sh --short   each benchmark once, a few seconds, no goal judged: the check that
#                            every benchmark still builds and runs (a CTest test of the build)
# Build directory: $KV3_BUILD_DIR, or build/.
set -euo pipefail
cd "$(dirname "$0")/.."
# The benchmarks flash simulated boards: the copies of their records kept before each firmware
# upload go to a folder of this run, never among the user's own.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME=$data
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "load at the start: $(uptime)"
for script in tests/*/bench.sh; do
    echo "== $script (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    bash "$script" "$@"
done
echo "load at the end: $(uptime)"
