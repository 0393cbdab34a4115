#!/usr/bin/env bash
# Runs a Windows program of the tools under Wine, with the Windows Qt's libraries and plugins
# found, in the Wine prefix KV3_WINEPREFIX (made on first use, away from the user's own).
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Qt folder comes from KV3_QT_WINDOWS (its bin/ and plugins/); paths given as arguments
# stay Unix paths: Wine maps / to drive Z:.
set -euo pipefail
: "${KV3_QT_WINDOWS:?the Windows Qt folder}"
export WINEPREFIX=${KV3_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kv3-tools/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# KV3_WINE_BARE=1: nothing added, as an installed program runs.
if [ -z "${KV3_WINE_BARE:-}" ]; then
    windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
    mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPATH="$(windows_path "$KV3_QT_WINDOWS/bin");$(windows_path "$mingw_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
    export QT_PLUGIN_PATH="$(windows_path "$KV3_QT_WINDOWS/plugins")"
fi
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot -i >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w || true
fi
exec "$wine" "$@"
