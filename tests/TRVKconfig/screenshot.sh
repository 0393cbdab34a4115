#!/usr/bin/env bash
# Makes docs/trvkconfig.png, the editor's window on a virtual display with "44,1 кГц" drawn by
# the text tool, and docs/trvkconfig-text.png, the text dialog; then the same two in English,
# docs/trvkconfig-en.png and docs/trvkconfig-text-en.png; and docs/trvkconfig-scale2.png, the
# whole screen with the window at scale 2; docs/trvkconfig-import.png, the import dialog fitting a
# large picture; docs/trvkconfig-fill.png, docs/trvkconfig-filled.png
# and docs/trvkconfig-board-view.png, the fill dialog, the window after the fill and the board's
# view; and docs/trvkconfig-upload.png, an upload to kv3sim under way. Build directory:
# $KV3_BUILD_DIR, or build/.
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
# The fill dialog, every state filled, and what the board shows for 24 bits at 96 kHz.
cmake --build "$build" --target trvk_fill_screenshot >/dev/null
KV3_LANG=ru QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/TRVKconfig/trvk_fill_screenshot" docs/trvkconfig-fill.png \
    docs/trvkconfig-filled.png docs/trvkconfig-board-view.png
echo docs/trvkconfig-fill.png docs/trvkconfig-filled.png docs/trvkconfig-board-view.png
# The window on a 1920 × 1080 screen scaled by 2: laid out narrower, it fits the screen without
# scrolling sideways.
KV3_LANG=ru QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$build/tests/TRVKconfig/trvk_screenshot" --screen docs/trvkconfig-scale2.png
echo docs/trvkconfig-scale2.png
# The import dialog over the window, a 440 × 80 picture fitted to the matrix.
KV3_LANG=ru QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/TRVKconfig/trvk_screenshot" --import docs/trvkconfig-import.png
echo docs/trvkconfig-import.png
# The editor sending its pictures to kv3sim at 115200 baud, the upload under way.
cmake --build "$build" --target trvk_upload_screenshot >/dev/null
KV3_LANG=ru QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$build/tests/TRVKconfig/trvk_upload_screenshot" docs/trvkconfig-upload.png
echo docs/trvkconfig-upload.png
