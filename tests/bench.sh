#!/usr/bin/env bash
# Runs the benchmarks: each folder under tests/ that has one keeps it in bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# The benchmarks flash simulated boards: the copies of their records kept before each firmware
# upload go to a folder of this run, never among the user's own.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME=$data
for script in tests/*/bench.sh; do
    echo "== $script"
    bash "$script"
done
