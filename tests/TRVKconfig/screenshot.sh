#!/usr/bin/env bash
# Makes docs/trvkconfig.png, the editor's window on a virtual display with "44,1 кГц" drawn by
# the text tool, and docs/trvkconfig-text.png, the text dialog; then the same two in English,
# docs/trvkconfig-en.png and docs/trvkconfig-text-en.png. Build directory: $KV3_BUILD_DIR, or
# build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
cmake --build "$build" --target trvk_screenshot >/dev/null
shoot() {
    KV3_LANG="$1" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
        "$build/tests/TRVKconfig/trvk_screenshot" "$2" "$3"
    echo "$2 $3"
}
shoot ru docs/trvkconfig.png docs/trvkconfig-text.png
shoot en docs/trvkconfig-en.png docs/trvkconfig-text-en.png
