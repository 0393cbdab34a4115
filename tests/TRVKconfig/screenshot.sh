#!/usr/bin/env bash
# Makes docs/trvkconfig.png, the editor's window on a virtual display with "44,1 кГц" drawn by
# the text tool, and docs/trvkconfig-text.png, the text dialog. Build directory: $KV3_BUILD_DIR,
# or build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
cmake --build "$build" --target trvk_screenshot >/dev/null
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/TRVKconfig/trvk_screenshot" docs/trvkconfig.png docs/trvkconfig-text.png
echo "docs/trvkconfig.png docs/trvkconfig-text.png"
