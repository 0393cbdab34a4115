#!/bin/sh
# Runs one test, the command "$@", in surroundings of its own, so that nothing else on the
# machine changes its outcome: fresh, empty XDG_RUNTIME_DIR (where simulated boards are
# announced), XDG_CONFIG_HOME (the remembered language and port), XDG_DATA_HOME and
# XDG_STATE_HOME (kv3sim's flash and uploads), and no KV3_LANG. The folders are removed when
# the test ends. CMake puts this before every test's command (cmake/TestEnvironment.cmake).
home=$(mktemp -d "${TMPDIR:-/tmp}/kv3-test.XXXXXX") || exit 1
mkdir -m 700 "$home/runtime" "$home/config" "$home/data" "$home/state" || exit 1
XDG_RUNTIME_DIR=$home/runtime
XDG_CONFIG_HOME=$home/config
XDG_DATA_HOME=$home/data
XDG_STATE_HOME=$home/state
export XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
unset KV3_LANG

"$@"
status=$?
rm -rf "$home"
# A test ended by a signal (a sanitizer's abort, a crash) ends this script by the same signal,
# so that CTest reports it as it would without the script.
if [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
    trap - "$((status - 128))" 2>/dev/null
    kill -"$((status - 128))" $$
fi
exit "$status"
