#!/usr/bin/env bash
# Times the picture editor on its real window, offscreen: a full repaint of the matrix panel, a
# stroke of 1,000 mouse events, a slot switch with and without its repaint. Reports medians of
# 10 runs. Build directory: $KV3_BUILD_DIR, or build/. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
cmake --build "$build" --target trvk_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tests/TRVKconfig/trvk_bench" \
    --benchmark_repetitions=10 --benchmark_report_aggregates_only=true "$@"
