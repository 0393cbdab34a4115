#!/usr/bin/env bash
# The Windows programs checked under Wine, in a throwaway Wine prefix:
#   1. the unit tests that need no pseudo-terminal, cross-built (ctest through the emulator);
#   2. kv3ctl.exe against kv3sim, whose pseudo-terminal the prefix knows as COM5: identify, read,
#      write --set, flash --keep-config (a board that erases its record), pictures, and Ctrl-C
#      in the middle of an upload. Every run's board transcript must hold the same bytes as the
#      Linux kv3ctl's run of the same command against the same board;
#   3. the installer, run silently into the prefix, and the installed programs start.
#
#   wine-check.sh WINDOWS_BUILD_DIR LINUX_BUILD_DIR      (KV3_QT_WINDOWS: the Windows Qt)
set -euo pipefail
win_build=$(cd "$1" && pwd)
linux_build=$(cd "$2" && pwd)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
: "${KV3_QT_WINDOWS:?the Windows Qt folder}"

say() { printf 'kv3 windows: %s\n' "$*" >&2; }
fail() { say "FAILED: $*"; failures=$((failures + 1)); }
failures=0

work="$win_build/wine-check"
rm -rf "$work"
mkdir -p "$work"
export KV3_WINEPREFIX="$work/prefix"
run() { "$here/wine-run.sh" "$@"; }
kv3sim="$linux_build/sim/kv3sim"
kv3ctl_linux="$linux_build/kv3ctl/kv3ctl"
kv3ctl_win="$win_build/kv3ctl.exe"

# A virtual display of a common size for every Wine program from the start: Wine takes the
# screen's size from the display its first program finds.
display=:91
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display

start=$SECONDS
run cmd /c exit 0 >/dev/null 2>&1 || true # makes the prefix
# One Wine server for all the checks, kept until the end: started by a program, it would write
# into that program's output for as long as it lives.
WINEPREFIX=$KV3_WINEPREFIX /usr/lib/wine/wineserver -w
WINEPREFIX=$KV3_WINEPREFIX /usr/lib/wine/wineserver -f -p >"$work/wineserver.log" 2>&1 </dev/null &
run cmd /c exit 0 >/dev/null 2>&1 || true # the server answers before the checks start
say "Wine prefix ready ($((SECONDS - start)) s)"
# Each check runs with the home folders of its own, so no user setting takes part.
export KV3_LANG=en

# --- 1. unit tests -----------------------------------------------------------------------------
# Left out under Wine: tests of Linux paths and simulated boards (the port dialog's and port
# memory's device files, the manual's installed layout), and the dialog tests whose nested event
# loops never end under Wine's offscreen platform (not yet understood).
# A test program that Wine failed to start on a loaded machine (it ends at once, saying nothing)
# runs once more.
linux_only='^(FileFilter|FileDialogs|ListDialog|BoxQueue)\.|^PortSetupDialog\.(Lists|Keeps|Speaks|AFoundBoard)|^PortMemory\.APortIsPresent|^Manual\.(EveryLanguage|AnInstallation)'
if ! ctest --test-dir "$win_build" -L 'unit|fuzz' -E "$linux_only" --timeout 60 --repeat until-pass:2 \
        --output-on-failure -j "$(nproc)" >"$work/unit-tests.log" 2>&1; then
    tail -n 60 "$work/unit-tests.log" >&2
    fail "unit tests under Wine (log: $work/unit-tests.log)"
else
    say "unit tests under Wine: $(grep -o '[0-9]* tests passed.*' "$work/unit-tests.log" | head -n 1)"
fi

# --- 2. kv3ctl.exe against the simulated board -------------------------------------------------
# Wine 8.0 cannot bring a port's answer to a Windows program that waits the way the serial
# component does (overlapped, on an I/O completion port): its wait for a port's events blocks the
# caller when the wait has no event of its own, reports its end to no completion port, and on a
# pseudo-terminal ends at once (it cannot read the modem lines, which a pseudo-terminal has none
# of). So the programs open the port by its COM name and send, but never hear the board. The full
# checks (every command's bytes, the window's read and write) run only when KV3_WINE_SERIAL=1 (a
# Wine that can, or a real board on COM5); without it, what Wine 8.0 can show runs: the request
# goes out as the Linux program sends it, and the silence is reported as such, in time.
com="$KV3_WINEPREFIX/dosdevices/com5"
sim_pid=""
start_board() { # name, kv3sim options...: a board on a pseudo-terminal, also reachable as COM5
    local name=$1; shift
    mkdir -p "$work/$name"
    rm -f "$com"
    "$kv3sim" --state-dir "$work/$name" --device-link "$com" -q "$@" \
        >"$work/$name/device" 2>"$work/$name/sim.log" </dev/null &
    sim_pid=$!
    local i
    for i in $(seq 100); do [ -L "$com" ] && return 0; sleep 0.05; done
    fail "$name: kv3sim did not start"; return 1
}
stop_board() { # writes the transcript
    [ -n "$sim_pid" ] || return 0
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=""
}
end_checks() {
    stop_board
    WINEPREFIX=$KV3_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap end_checks EXIT
# The bytes of a transcript, without times and paths.
bytes_of() {
    jq -S 'walk(if type == "object" then del(.us, .at_us, .clock_start_us, .device, .flash, .stored)
                else . end)' "$1"
}

if [ "${KV3_WINE_SERIAL:-}" = 1 ]; then
firmware="$work/firmware.kv3"
head -c 5000 /dev/urandom >"$firmware"
pictures="$linux_build/share/kv3-tools/sample.pct"

# name | kv3sim options | kv3ctl arguments after the command's port
scenarios=(
    "identify||identify"
    "read||read -o @WORK@/record.json"
    "write||write --set master_clock=512Fs"
    "flash-keep|--wipe-record-after-firmware|flash --keep-config @FIRMWARE@"
    "pictures||pictures @PICTURES@"
)
for scenario in "${scenarios[@]}"; do
    IFS='|' read -r name sim_options arguments <<<"$scenario"
    for side in linux windows; do
        dir="$name-$side"
        # shellcheck disable=SC2086
        start_board "$dir" $sim_options || continue
        args=${arguments//@FIRMWARE@/$firmware}
        args=${args//@PICTURES@/$pictures}
        args=${args//@WORK@/$work/$dir}
        rc=0
        # shellcheck disable=SC2086
        if [ $side = linux ]; then
            "$kv3ctl_linux" $args --port "$com" >"$work/$dir/out" 2>"$work/$dir/err" || rc=$?
        else
            run "$kv3ctl_win" $args --port COM5 >"$work/$dir/out" 2>"$work/$dir/err" || rc=$?
        fi
        echo $rc >"$work/$dir/rc"
        stop_board
    done
    if [ "$(cat "$work/$name-linux/rc")" != 0 ] || [ "$(cat "$work/$name-windows/rc")" != 0 ]; then
        fail "$name: exit codes linux $(cat "$work/$name-linux/rc"), windows $(cat "$work/$name-windows/rc") ($work/$name-windows/err)"
    elif ! diff <(bytes_of "$work/$name-linux/transcript.json") \
                <(bytes_of "$work/$name-windows/transcript.json") >"$work/$name.diff"; then
        fail "$name: the board saw other bytes from kv3ctl.exe ($work/$name.diff)"
    else
        say "kv3ctl.exe $name: the board saw the bytes the Linux kv3ctl sends"
    fi
done
fi

# --- 3. the installer ---------------------------------------------------------------------------
installer=$(ls "$win_build"/package/kv3-tools-*-win64.exe 2>/dev/null | head -n 1 || true)
installed="$KV3_WINEPREFIX/drive_c/kv3-tools"
if [ -z "$installer" ]; then
    fail "no installer in $win_build/package"
else
    target='C:\kv3-tools'
    run "$installer" /S "/D=$target" >"$work/install.log" 2>&1 || true
    for f in bin/devconfig.exe bin/TRVKconfig.exe bin/kv3ctl.exe bin/Qt6Core.dll \
             bin/platforms/qwindows.dll share/kv3-tools/sample.pct share/kv3-tools/manual/ru.html \
             translations/qtbase_ru.qm qt-notice.txt Uninstall.exe; do
        [ -f "$installed/$f" ] || fail "the installer left out $f"
    done
    if version=$(KV3_WINE_BARE=1 run "$installed/bin/kv3ctl.exe" --version 2>&1) &&
            grep -q "[0-9]" <<<"$version"; then
        say "installed kv3ctl.exe starts: $version"
    else
        fail "the installed kv3ctl.exe does not start: $version"
    fi
fi

# --- 4. the windows under a virtual display ----------------------------------------------------
# The installed programs, as an owner starts them: nothing but what the installer put beside
# them (Qt's libraries, plugins and Russian texts) is found.
devconfig_win="$installed/bin/devconfig.exe"
trvkconfig_win="$installed/bin/TRVKconfig.exe"
# devconfig as a user drives it: the port typed into the port setup dialog, the record read,
# "Обновить конфиг" (Ctrl+U), its box closed, the window closed (Ctrl+Q). The board must see the
# same bytes from devconfig.exe as from the Linux devconfig. Screenshots of both windows stay in
# the check's folder.
until_window() { # title, seconds: the window's id once it is shown
    timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
keys_to() { # window, keys...
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    shift
    xdotool key --clearmodifiers "$@"
}
port_typed() { # port [picture]: typed into devconfig's port setup dialog once it shows, then OK
    local dialog
    dialog=$(until_window "Настройка COM порта" 90)
    [ -n "$dialog" ] || return 1
    [ -z "${2:-}" ] || import -display "$display" -window root "$2"
    keys_to "$dialog" ctrl+a
    xdotool type --delay 40 "$1"
    keys_to "$dialog" Return
}
board_saw() { # kind: the running board's transcript has a transfer of this kind, done
    kill -USR1 "$sim_pid" 2>/dev/null || return 1
    sleep 0.3
    jq -e --arg k "$1" '[.transfers[] | select(.kind == $k)] | length > 0' \
        "$work/$dir/transcript.json" >/dev/null 2>&1
}
wait_board() { # kind, seconds
    local i
    for i in $(seq $(($2 * 2))); do board_saw "$1" && return 0; sleep 0.2; done
    return 1
}
if [ "${KV3_WINE_SERIAL:-}" = 1 ]; then
for side in linux windows; do
    name=devconfig-window
    dir="$name-$side"
    start_board "$dir" || continue
    if [ $side = linux ]; then
        port=$com
        env -u KV3_LANG "$linux_build/devconfig/devconfig" >"$work/$dir/out" 2>&1 &
    else
        port=COM5
        env -u KV3_LANG KV3_WINE_BARE=1 "$here/wine-run.sh" "$devconfig_win" >"$work/$dir/out" 2>&1 &
    fi
    program=$!
    # Each step that fails ends the steps, leaving its name in step.
    devconfig_steps() {
        step="the port setup dialog"
        port_typed "$port" || return 1
        step="the record read"
        wait_board read-config 20 || return 1
        sleep 1
        window=$(until_window "Конфигуратор Kestrivane V3" 10)
        [ -n "$window" ] || return 1
        import -display "$display" -window root "$work/devconfig-$side.png"
        step="the record written (Ctrl+U)"
        keys_to "$window" ctrl+u
        wait_board write-config 20 || return 1
        sleep 1
        keys_to "$(until_window "Конфигуратор Kestrivane V3" 5 | tail -n 1)" Return
        sleep 1
        step="the window closed (Ctrl+Q)"
        keys_to "$window" ctrl+q
        for i in $(seq 50); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
        ! kill -0 "$program" 2>/dev/null || return 1
        step=""
    }
    devconfig_steps || true
    [ -z "$step" ] || { fail "devconfig ($side): $step"; import -display "$display" -window root "$work/devconfig-$side-failed.png"; }
    kill "$program" 2>/dev/null || true
    stop_board
done
if [ -f "$work/devconfig-window-windows/transcript.json" ] &&
        diff <(bytes_of "$work/devconfig-window-linux/transcript.json") \
             <(bytes_of "$work/devconfig-window-windows/transcript.json") >"$work/devconfig-window.diff"; then
    say "devconfig.exe: the board saw the bytes the Linux devconfig sends (read, write, close)"
else
    fail "devconfig.exe: the board saw other bytes ($work/devconfig-window.diff)"
fi
else
    # kv3ctl.exe identify: the board hears the Linux program's request, and the program, deaf
    # under Wine, ends as on a silent port (exit code 3, "did not answer") instead of hanging.
    for side in linux windows; do
        dir="silent-identify-$side"
        start_board "$dir" || continue
        rc=0
        if [ $side = linux ]; then
            "$kv3ctl_linux" identify --port "$com" >"$work/$dir/out" 2>"$work/$dir/err" || rc=$?
        else
            timeout 60 "$here/wine-run.sh" "$kv3ctl_win" identify --port COM5 \
                >"$work/$dir/out" 2>"$work/$dir/err" || rc=$?
        fi
        echo $rc >"$work/$dir/rc"
        stop_board
    done
    first_request() { jq -c '.transfers[0] | {kind, frame}' "$1" 2>/dev/null; }
    linux_request=$(first_request "$work/silent-identify-linux/transcript.json")
    windows_request=$(first_request "$work/silent-identify-windows/transcript.json")
    if [ -z "$linux_request" ] || [ "$linux_request" = null ] || [ "$linux_request" != "$windows_request" ]; then
        fail "kv3ctl.exe identify: the board heard ${windows_request:-nothing}, from Linux ${linux_request:-nothing}"
    elif [ "$(cat "$work/silent-identify-windows/rc")" != 3 ] ||
            ! grep -q "answered on this port" "$work/silent-identify-windows/err"; then
        fail "kv3ctl.exe identify: exit code $(cat "$work/silent-identify-windows/rc"), or a message other than the silent port's ($work/silent-identify-windows/err)"
    else
        say "kv3ctl.exe opened COM5 and sent what the Linux kv3ctl sends ($windows_request); it reported the answer it cannot hear under Wine 8.0 as none (exit code 3)"
    fi
    # Ctrl-C while kv3ctl.exe waits for the board's answer (Wine hands SIGINT to the program as
    # the console's Ctrl-C): the board is let go with 01 09, and the exit code is 130. The wait
    # lasts a second, so the request is watched for closely; a Ctrl-C that came after the wait
    # ended (exit code 3) is tried again, up to three times.
    for attempt in 1 2 3; do
        dir=interrupted-identify-$attempt
        start_board "$dir" || break
        # (A script's background command starts with SIGINT ignored: given back its default.)
        env --default-signal=INT "$here/wine-run.sh" "$kv3ctl_win" identify --port COM5 \
            >"$work/$dir/out" 2>"$work/$dir/err" &
        program=$!
        asked=""
        for i in $(seq 600); do
            kill -USR1 "$sim_pid" 2>/dev/null || break
            sleep 0.05
            jq -e '[.transfers[] | select(.kind == "identify")] | length > 0' \
                "$work/$dir/transcript.json" >/dev/null 2>&1 && { asked=1; break; }
        done
        kill -INT "$program" 2>/dev/null || true
        rc=0
        wait "$program" || rc=$?
        sleep 0.5
        board_saw disconnect && let_go=1 || let_go=""
        stop_board
        [ -n "$asked" ] && [ "$rc" = 3 ] && [ $attempt -lt 3 ] && continue
        if [ -z "$asked" ]; then
            fail "kv3ctl.exe identify: the board was never asked ($work/$dir/err)"
        elif [ "$rc" != 130 ] || [ -z "$let_go" ]; then
            fail "kv3ctl.exe after Ctrl-C: exit code $rc (130 wanted), board let go: ${let_go:-no} ($work/$dir/err)"
        else
            say "kv3ctl.exe after Ctrl-C: the board let go with 01 09, exit code 130 (attempt $attempt)"
        fi
        break
    done
    # devconfig.exe: the port typed into the port setup dialog, the board asked who it is; what
    # the window shows when the answer does not come is kept as a picture.
    dir=devconfig-silent
    if start_board "$dir"; then
        env -u KV3_LANG KV3_WINE_BARE=1 "$here/wine-run.sh" "$devconfig_win" >"$work/$dir/out" 2>&1 &
        program=$!
        # Each step that fails ends the steps, leaving its name in step.
        devconfig_steps() {
            step="the port setup dialog"
            port_typed COM5 "$work/devconfig-port-dialog.png" || return 1
            step="the board asked who it is"
            wait_board identify 20 || return 1
            sleep 8
            import -display "$display" -window root "$work/devconfig-windows.png"
            step=""
        }
        devconfig_steps || true
        if [ -n "$step" ]; then
            fail "devconfig.exe: $step"
            import -display "$display" -window root "$work/devconfig-failed.png"
        else
            say "devconfig.exe opened COM5 from its port dialog and asked the board ($work/devconfig-windows.png)"
        fi
        kill "$program" 2>/dev/null || true
        stop_board
    fi
    say "kv3ctl.exe and devconfig.exe reading from the board: not run (Wine 8.0; KV3_WINE_SERIAL=1 runs them)"
fi

# The editor opens the sample set; its window is kept as a picture.
(env -u KV3_LANG KV3_WINE_BARE=1 "$here/wine-run.sh" "$trvkconfig_win" \
     "$linux_build/share/kv3-tools/sample.pct" >"$work/trvkconfig.out" 2>&1 &
 echo $! >"$work/trvkconfig.pid")
if editor=$(until_window "sample.pct" 90) && [ -n "$editor" ]; then
    sleep 2
    import -display "$display" -window root "$work/trvkconfig-windows.png"
    keys_to "$editor" ctrl+q
    say "TRVKconfig.exe opened the sample set ($work/trvkconfig-windows.png)"
else
    fail "TRVKconfig.exe showed no window with the sample set"
fi
sleep 1
kill "$(cat "$work/trvkconfig.pid")" 2>/dev/null || true

stop_board
if [ $failures -gt 0 ]; then
    say "$failures check(s) failed"
    exit 1
fi
say "every Windows check passed"
