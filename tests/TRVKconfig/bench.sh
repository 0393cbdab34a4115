#!/usr/bin/env bash
# Times a slot switch of the picture editor on its real window, offscreen. Build directory:
# $KV3_BUILD_DIR, or build/. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
cmake --build "$build" --target trvk_bench >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tests/TRVKconfig/trvk_bench" "$@"
