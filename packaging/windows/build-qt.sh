#!/usr/bin/env bash
# Builds Qt for Windows (x86_64, MinGW) from the vendored source archives, once per set of
# archives and recipe: first the host tools of the same version (moc, rcc, uic, ... for this
# machine), then qtbase and qtserialport for Windows with only what the tools use.
#
#   build-qt.sh VENDOR_DIR CACHE_ROOT
#
# Prints the cache folder holding host/ and win64/ on its last line. A finished build is marked
# by a file `done`; an unfinished one is built again from the start.
set -euo pipefail

vendor=$1
cache_root=$2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
toolchain="$here/../../cmake/mingw-w64-x86_64.cmake"

say() { printf 'kv3: %s\n' "$*" >&2; }

(cd "$vendor" && sha256sum --quiet -c SHA256SUMS) || {
    say "the Qt archives in $vendor do not match their SHA256SUMS"; exit 1; }

# The cache key: the archives' checksums and the recipe below; raise the recipe's number with
# any change to how Qt is configured.
recipe=1
key=$( (cat "$vendor/SHA256SUMS"; echo "recipe $recipe") | sha256sum | cut -c1-12)
cache="$cache_root/qt-6.8.0-mingw-$key"
if [ -f "$cache/done" ]; then
    say "Qt for Windows: cached in $cache"
    printf '%s\n' "$cache"
    exit 0
fi

jobs=$(nproc)
work="$cache.work"
rm -rf "$work" "$cache"
mkdir -p "$work"
say "Qt for Windows: building into $cache (sources checked against SHA256SUMS)"
tar -C "$work" -xf "$vendor/qtbase-6.8.0-src.tar.xz"
tar -C "$work" -xf "$vendor/qtserialport-6.8.0-src.tar.xz"
# The archive leaves out the documentation; the build only needs its folder to exist.
mkdir -p "$work/qtbase/doc"
: >"$work/qtbase/doc/CMakeLists.txt"
# Debian's MinGW headers (mingw-w64 10) lack most UI Automation interfaces that Qt's Windows
# platform plugin implements for screen readers: the plugin is built without them
# (QT_WINDOWS_NO_UIA); Qt's accessibility stays on. And with OpenGL left out, the plugin's
# window must not ask for the dynamic OpenGL's module. These are the only changes made to Qt's
# sources.
plugin="$work/qtbase/src/plugins/platforms/windows"
sed -i 's/^#if QT_CONFIG(accessibility)$/#if QT_CONFIG(accessibility) \&\& !defined(QT_WINDOWS_NO_UIA)/' \
    "$plugin/qwindowscontext.cpp" "$plugin/qwindowsintegration.cpp" "$plugin/qwindowsintegration.h"
sed -i 's/QT_FEATURE_accessibility/(QT_FEATURE_accessibility AND NOT QT_WINDOWS_NO_UIA)/' "$plugin/CMakeLists.txt"
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$plugin/qwindowswindow.cpp"
# The Direct2D platform plugin is built from the same sources: left out with them.
sed -i 's/^if(QT_FEATURE_direct2d1_1 AND QT_FEATURE_directwrite)$/if(QT_FEATURE_direct2d1_1 AND QT_FEATURE_directwrite AND NOT QT_WINDOWS_NO_UIA)/' \
    "$work/qtbase/src/plugins/platforms/CMakeLists.txt"
printf '%s\n' 'if(QT_WINDOWS_NO_UIA)' \
    '    target_compile_definitions(QWindowsIntegrationPlugin PRIVATE QT_WINDOWS_NO_UIA)' \
    'endif()' >>"$plugin/CMakeLists.txt"
mkdir -p "$cache"
cp "$toolchain" "$cache/toolchain.cmake"

# The MinGW default libraries, and libssp for the stack protector's functions (see below).
libraries="-l:libssp.a -lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
        -DQT_UNITY_BUILD=ON -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF
        -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF)
timed() { # name command...
    local name=$1 start=$SECONDS
    shift
    "$@"
    say "Qt for Windows: $name $(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"
}
run_logged() { # log command...
    local log=$1; shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        say "Qt for Windows: failed; the log is $log"
        exit 1
    fi
}

# Host tools: QtCore and the tools only, no GUI.
host_build() {
    run_logged "$work/host-configure.log" cmake -S "$work/qtbase" -B "$work/host" "${common[@]}" \
        -DCMAKE_INSTALL_PREFIX="$cache/host" -DFEATURE_gui=OFF -DFEATURE_widgets=OFF \
        -DFEATURE_testlib=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF
    run_logged "$work/host-build.log" cmake --build "$work/host" -j "$jobs"
    run_logged "$work/host-install.log" cmake --install "$work/host"
}

# Windows: Core, Gui, Widgets, Test and SerialPort with the Windows platform and style plugins.
# Qt protects its stack; Debian's MinGW runtime has the protector's functions in libssp only,
# linked in statically so that no further DLL ships. (GCC 12 fails on stack-clash and CET code
# in the bundled PCRE2: both are off.) Text is shaped without HarfBuzz: Latin and Cyrillic need
# none, and it is the longest part of the build.
target_build() {
    run_logged "$work/win-configure.log" cmake -S "$work/qtbase" -B "$work/win" "${common[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$cache/toolchain.cmake" -DQT_HOST_PATH="$cache/host" \
        -DCMAKE_INSTALL_PREFIX="$cache/win64" \
        -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF \
        -DFEATURE_harfbuzz=OFF -DQT_WINDOWS_NO_UIA=ON \
        -DFEATURE_sql=OFF -DFEATURE_pkg_config=OFF -DFEATURE_icu=OFF \
        -DFEATURE_stack_clash_protection=OFF -DFEATURE_intelcet=OFF \
        "-DCMAKE_C_STANDARD_LIBRARIES=$libraries" "-DCMAKE_CXX_STANDARD_LIBRARIES=$libraries"
    run_logged "$work/win-build.log" cmake --build "$work/win" -j "$jobs"
    run_logged "$work/win-install.log" cmake --install "$work/win" --strip
}

serialport_build() {
    run_logged "$work/serialport-configure.log" cmake -S "$work/qtserialport" -B "$work/serialport" \
        -G Ninja -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$cache/win64/lib/cmake/Qt6/qt.toolchain.cmake" \
        "-DCMAKE_C_STANDARD_LIBRARIES=$libraries" "-DCMAKE_CXX_STANDARD_LIBRARIES=$libraries"
    run_logged "$work/serialport-build.log" cmake --build "$work/serialport" -j "$jobs"
    run_logged "$work/serialport-install.log" cmake --install "$work/serialport" --strip
}

timed "host tools" host_build
timed "qtbase" target_build
timed "qtserialport" serialport_build
# The licences travel with the DLLs.
mkdir -p "$cache/licenses"
cp -r "$work/qtbase/LICENSES/." "$cache/licenses/"
rm -rf "$work"
touch "$cache/done"
printf '%s\n' "$cache"
