#!/usr/bin/env bash
# kv3ctl's benchmark: the per-request turnaround of kv3ctl, of the configurator's window in its
# link bench and of the devconfig program (offscreen, and on a display with the accessibility
# bridge on), as ratios of two plain hosts on the same simulated board; `kv3ctl identify` start
# to exit; `kv3ctl pictures` at 115200 baud phase by phase against its wire time; eight boards
# at once against one. --short: one round, no goal judged.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
bench=$build/tests/kv3ctl/kv3ctl_bench
window=$build/tests/sim/kv3board_bench
for exe in "$bench" "$window"; do
    if [ ! -x "$exe" ]; then
        echo "kv3ctl bench: $exe is missing; build first (./kv3 build)" >&2
        exit 1
    fi
done
# The devconfig program as on a desktop: an X display of its own and a session bus on which the
# accessibility bus is started, as a desktop session starts it (the bridge of a program joins it
# only when it runs). Without them that row is left out, and said so.
around=()
if command -v xvfb-run >/dev/null && command -v dbus-run-session >/dev/null &&
    command -v dbus-send >/dev/null; then
    around=(xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash -c '
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null ||
            echo "kv3ctl bench: no accessibility bus (Debian package at-spi2-core)" >&2
        exec "$@"' bench)
fi
rounds=7
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) (uptime: $(uptime))"
rc=0
QT_QPA_PLATFORM=offscreen "${around[@]}" "$bench" --rounds "$rounds" --window-bench "$window" \
    "$@" || rc=$?
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
# 3: the figures came, but a goal was missed; they are the result, so the run goes on.
[ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || exit "$rc"
