#!/usr/bin/env bash
# The demo (./kv3 demo, after the build): a simulated Kestrivane V3 board on a pseudo-terminal,
# then the configurator. The simulated board is listed in the port setup dialog while it runs;
# its record and uploads are kept in its state folder, so what you write is there next time.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KV3_BUILD_DIR:-build}
sim=$build/sim/kv3sim
devconfig=$build/devconfig/devconfig
for program in "$sim" "$devconfig"; do
    if [ ! -x "$program" ]; then
        echo "kv3 demo: $program is missing; build first (./kv3 build)" >&2
        exit 1
    fi
done

if [ -n "${XDG_STATE_HOME:-}" ]; then
    state="$XDG_STATE_HOME/kv3sim"
else
    state="$HOME/.cache/kv3sim"
fi
mkdir -p "$state"
out=$(mktemp)
sim_pid=
stop_sim() {
    if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
        kill -TERM "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -f "$out"
}
trap stop_sim EXIT
trap 'exit 130' INT TERM

# Its standard input is not a pipe or terminal here, so it runs until it is told to stop.
"$sim" --state-dir "$state" >"$out" 2>"$state/kv3sim.log" </dev/null &
sim_pid=$!

device=
for _ in $(seq 50); do
    device=$(head -n 1 "$out")
    [ -n "$device" ] && break
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$device" ]; then
    echo "kv3 demo: the simulated board did not start:" >&2
    cat "$state/kv3sim.log" >&2
    exit 1
fi

cat <<TEXT
kv3 demo: simulated Kestrivane V3 board on $device
  In the port setup dialog that devconfig opens first, choose
  "$device — Kestrivane V3, simulated ..." and press OK.
  The board keeps its record in $state/flash.bin and the files you upload in
  $state/uploads; its activity log is $state/kv3sim.log.
TEXT

rc=0
"$devconfig" || rc=$?
echo "kv3 demo: devconfig ended; the simulated board is stopped (transcript: $state/transcript.json)"
exit "$rc"
