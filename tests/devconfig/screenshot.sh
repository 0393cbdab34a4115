#!/usr/bin/env bash
# Makes docs/devconfig.png and docs/devconfig-en.png: the configurator window in Russian and in
# English, menu bar included, after a board answered and its configuration record was decoded;
# docs/devconfig-tooltip.png, the Russian window with the tooltip of "BCK_DSD OFF"; and
# docs/devconfig-firmware-confirm.png, the question before new firmware goes up, while a change in
# the window waits.
# Needs Xvfb; KV3_BUILD_DIR picks the build (build/).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
cmake --build "$build" --target devconfig_screenshot
mkdir -p docs
for shot in "devconfig.png ru" "devconfig-en.png en" "devconfig-tooltip.png ru tooltip" \
    "devconfig-firmware-confirm.png ru firmware-edits"; do
    set -- $shot
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" \
        "$build/tests/devconfig/window/devconfig_screenshot" "docs/$1" "$2" ${3:+"$3"}
done
