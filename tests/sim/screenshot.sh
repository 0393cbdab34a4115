#!/usr/bin/env bash
# docs/demo-devconfig.png: the configurator's window after it read and decoded the record of
# the simulated board (kv3sim); docs/devconfig-find-board.png: the port setup dialog after
# "Найти плату" asked two simulated boards and a silent port, the board found selected and the
# line under the button telling each port's answer; docs/devconfig-firmware-question.png: the
# question after new firmware changed the board's record, field by field. Made under a virtual
# display.
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=${KV3_BUILD_DIR:-build}/tests/sim/devconfig_demo_screenshot
find_tool=${KV3_BUILD_DIR:-build}/tests/sim/devconfig_find_board_screenshot
question_tool=${KV3_BUILD_DIR:-build}/tests/sim/devconfig_firmware_question_screenshot
for t in "$tool" "$find_tool" "$question_tool"; do
    if [ ! -x "$t" ]; then
        echo "screenshot: $t is missing; build first (./kv3 build)" >&2
        exit 1
    fi
done
# 384Fs, "24 RJ", USB power always on, AUX as master, S/PDIF - 3 first in the selector,
# MCLKO inverted: a record that differs visibly from the factory defaults.
record=0101000200000001050106010301010000000204000100010000010101010301020004050607010100
mkdir -p docs
xvfb-run -a -s "-screen 0 1600x1000x24" \
    env QT_QPA_PLATFORM=xcb "$tool" docs/demo-devconfig.png --record "$record" --version 12
xvfb-run -a -s "-screen 0 1600x1000x24" \
    env QT_QPA_PLATFORM=xcb "$find_tool" docs/devconfig-find-board.png
# The same record after new firmware that went back to the factory's master clock and format
# and to the inputs in their order.
changed=0102000000000001050106010301010000000204000100010000010101010001020304050607010100
xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb "$question_tool" \
    docs/devconfig-firmware-question.png --record "$record" --record-after-firmware "$changed"
