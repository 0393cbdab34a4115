#!/usr/bin/env bash
# Runs the benchmarks: each folder under tests/ that has one keeps it in bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
for script in tests/*/bench.sh; do
    echo "== $script"
    bash "$script"
done
