#!/usr/bin/env bash
# Makes docs/trvkconfig.png: the editor's window on a virtual display, with "TRVK V3" imported
# onto the panel. Build directory: $KV3_BUILD_DIR, or build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
cmake --build "$build" --target trvk_screenshot >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/TRVKconfig/trvk_screenshot" docs/trvkconfig.png
echo "docs/trvkconfig.png"
