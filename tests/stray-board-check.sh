#!/usr/bin/env bash
# The suite's board search, run by CTest as the suite registers it, from a user's session at
# its worst: a stray simulated board announced where the programs look by default, English and
# that board's port remembered in the user's own settings, and KV3_LANG=en. It runs twice:
# without XDG_RUNTIME_DIR (the default folder is then $TMPDIR/kv3sim-UID) and with one that
# holds a second stray board. Each time the strays must be in plain sight of a program started
# outside the tests (kv3ctl ports), and the test must pass.
#   stray-board-check.sh CTEST BUILD_DIR KV3SIM KV3CTL [CTEST ARGUMENTS...]
# Without CTEST ARGUMENTS it runs the board search test; with them, what they select.
set -euo pipefail
ctest=$1 build=$2 kv3sim=$3 kv3ctl=$4
shift 4
selection=("$@")
[ ${#selection[@]} -gt 0 ] ||
    selection=(-R '^EndToEnd\.FindingTheBoardAsksEveryListedPortAndSelectsTheFirstThatAnswered$')

work=$(mktemp -d "${TMPDIR:-/tmp}/kv3-stray.XXXXXX")
strays=()
cleanup() {
    local pid
    for pid in "${strays[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${strays[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "stray-board-check: $*" >&2
    exit 1
}

# The user's session: a home of its own with settings in it, and the default temporary folder.
export HOME=$work/home TMPDIR=$work/tmp KV3_LANG=en
unset XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME/.config/kv3-tools" "$TMPDIR"
mkdir -m 700 "$work/run"

# Polls a command until it succeeds, for 20 s at most.
wait_for() {
    local deadline=$((SECONDS + 20))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}
first_line() { [ -n "$(head -n 1 "$1")" ] && [ "$(wc -l <"$1")" -ge 1 ]; }

# Starts a stray board named $1 (the environment says where it is announced); its device path
# goes to $stray.
start_stray() {
    local out=$work/stray-$1.out
    "$kv3sim" -q --state-dir "$work/stray-$1" >"$out" </dev/null &
    strays+=($!)
    wait_for first_line "$out" || fail "the stray board $1 printed no device path"
    stray=$(head -n 1 "$out")
}
start_stray default
default_stray=$stray
XDG_RUNTIME_DIR=$work/run start_stray runtime
runtime_stray=$stray

printf '[General]\nlanguage=en\n' >"$HOME/.config/kv3-tools/kv3-tools.conf"
printf '[port]\nname=%s\nbaud=115200\n' "$default_stray" >"$HOME/.config/kv3-tools/devconfig.conf"

# A test folder of its own that holds the suite's tests, so that this run's results stay out
# of the build folder's.
mkdir "$work/ctest"
printf 'subdirs("%s")\n' "$build" >"$work/ctest/CTestTestfile.cmake"

listed() { "$kv3ctl" ports | grep -qF "$1"; }
run() { # the stray board the session sees
    wait_for listed "$1" ||
        fail "kv3ctl ports in the user's session does not list the stray board $1"
    "$ctest" --test-dir "$work/ctest" --output-on-failure --no-tests=error "${selection[@]}"
}
run "$default_stray"
XDG_RUNTIME_DIR=$work/run run "$runtime_stray"
