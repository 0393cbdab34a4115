#!/usr/bin/env bash
# The Debian package as a user meets it: built by CPack from this build tree, checked by
# lintian (no error or warning), and unpacked into a temporary root, where each program answers
# --version with the project's version without a display, the desktop entries validate and name
# a program, an icon and a file type that the package holds, the picture files' type has its
# icon, the AppStream metainfo validates, the English and Russian manual pages render without a
# warning and describe every option, the licence is GPL-3+ throughout, kv3ctl's bash completion
# offers the commands, options and files it should, the editor's sample picture set is a whole
# picture file, and the manual is where the windows look.
#
# check-package.sh BUILD_DIR VERSION SOURCE_DIR PROGRAM...
set -uo pipefail
build=$1 version=$2 source=$3
shift 3
programs=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb=$work/out/kv3-tools_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); CPack made: $(ls "$work/out")"
    exit 1
fi

lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>/dev/null
echo "lintian: $(grep -c '^E:' "$work/lintian.txt") errors, $(grep -c '^W:' "$work/lintian.txt") warnings"
grep -E '^[EW]:' "$work/lintian.txt"
grep -q '^[EW]:' "$work/lintian.txt" && fail "lintian reports errors or warnings"

root=$work/root
dpkg-deb -x "$deb" "$root" || exit 1
share=$root/usr/share

# The programs, and nothing else, each answering without a display.
expected=$(printf '%s\n' "${programs[@]}" | sort)
found=$(ls "$root/usr/bin" | sort)
[ "$found" = "$expected" ] || fail "usr/bin holds [$(echo $found)], expected [$(echo $expected)]"
for program in "${programs[@]}"; do
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        timeout 10 "$root/usr/bin/$program" --version 2>&1 | head -n 1)
    [ "$answer" = "$program $version" ] ||
        fail "$program --version says \"$answer\", expected \"$program $version\""
done

# The editor's sample picture set, a whole picture file beside bin/, where the editor looks.
sample=$share/kv3-tools/sample.pct
if [ ! -f "$sample" ]; then
    fail "no sample picture set $sample"
elif [ "$(stat -c %s "$sample")" -ne 23234 ]; then
    fail "the sample picture set has $(stat -c %s "$sample") bytes, not 23234"
fi

# The manual of "Справка › Руководство", one page per language where the windows look for it
# (share/kv3-tools/manual beside bin/), the documentation folder leading to it.
for page in ru en; do
    cmp -s "$share/kv3-tools/manual/$page.html" "$source/docs/manual/$page.html" ||
        fail "the manual page $page.html is not in share/kv3-tools/manual"
    cmp -s "$share/doc/kv3-tools/manual/$page.html" "$source/docs/manual/$page.html" ||
        fail "share/doc/kv3-tools/manual does not lead to the manual page $page.html"
done

# The file type of the picture files, as the desktop's MIME database will take it.
mkdir "$work/data"
cp -r "$share/mime" "$work/data/mime"
if XDG_DATA_DIRS=$work/data update-mime-database "$work/data/mime" 2>"$work/mime.log" &&
    [ ! -s "$work/mime.log" ]; then
    grep -qx '60:application/x-kv3-pictures:\*\.pct' "$work/data/mime/globs2" ||
        fail "the MIME database does not map *.pct to application/x-kv3-pictures"
else
    fail "update-mime-database: $(cat "$work/mime.log")"
fi

# Desktop entries: valid, one per window program, naming what the package holds.
entries=("$share"/applications/*.desktop)
[ "${#entries[@]}" -eq 2 ] || fail "expected 2 desktop entries, found ${#entries[@]}"
for entry in "${entries[@]}"; do
    name=$(basename "$entry")
    desktop-file-validate "$entry" || fail "$name does not validate"
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$root/usr/bin/$exec" ] || fail "$name starts \"$exec\", which the package lacks"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    svg=$share/icons/hicolor/scalable/apps/$icon.svg
    if [ ! -f "$svg" ]; then
        fail "$name: no icon \"$icon\""
    elif ! xmllint --noout "$svg" 2>/dev/null; then
        fail "$name: icon $icon.svg is not well-formed"
    fi
    for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
        grep -q ":$type:" "$work/data/mime/globs2" || fail "$name opens $type, which is not defined"
    done
done
grep -q '^MimeType=application/x-kv3-pictures;$' "$share/applications/kv3-trvkconfig.desktop" ||
    fail "the editor's entry does not open picture files"
# The picture files' own icon, the one the MIME type names.
icon=$(sed -n 's/.*<icon name="\([^"]*\)".*/\1/p' "$share/mime/packages/kv3-tools.xml")
[ "$icon" = application-x-kv3-pictures ] || fail "the picture files' type names the icon \"$icon\""
xmllint --noout "$share/icons/hicolor/scalable/mimetypes/$icon.svg" 2>/dev/null ||
    fail "no well-formed icon $icon.svg under hicolor/scalable/mimetypes"

# Manual pages: one for each program in English and one in Russian, rendered without a
# warning, with the version, each language's page naming the same options.
for program in "${programs[@]}"; do
    for language in en ru; do
        folder=man1 name=NAME
        [ $language = ru ] && folder=ru/man1 name=ИМЯ
        page=$share/man/$folder/$program.1.gz
        if [ ! -f "$page" ]; then
            fail "no $language manual page for $program"
            continue
        fi
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$work/man.err")
        [ -s "$work/man.err" ] && fail "man $program ($language): $(cat "$work/man.err")"
        grep -q "^$name" <<<"$text" || fail "man $program ($language) renders no $name section"
        grep -q "kv3-tools $version" <<<"$text" ||
            fail "man $program ($language) does not show version $version"
        grep -oE -- '--[a-z][a-z0-9-]*' <<<"$text" | sort -u >"$work/options.$language"
    done
    [ -f "$work/options.en" ] && [ -f "$work/options.ru" ] &&
        ! cmp -s "$work/options.en" "$work/options.ru" &&
        fail "man $program: the pages name different options: $(diff "$work/options.en" \
            "$work/options.ru" | grep '^[<>]' | tr '\n' ' ')"
    rm -f "$work/options.en" "$work/options.ru"
done
# Each program's options, as its --help lists them, are in its manual page.
for program in "${programs[@]}"; do
    page=$share/man/man1/$program.1.gz
    [ -f "$page" ] || continue
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
    for option in $(env -u DISPLAY QT_QPA_PLATFORM=offscreen timeout 10 "$root/usr/bin/$program" \
                        --help 2>&1 | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
        grep -qe "$option" <<<"$text" || fail "man $program does not describe $option"
    done
done

# What software centres list: one valid component for each window program, launching its
# desktop entry; the editor's names the picture files' type. The licence is the one chosen.
for component in invalid.kv3.devconfig:kv3-devconfig invalid.kv3.trvkconfig:kv3-trvkconfig; do
    id=${component%%:*} entry=${component#*:}
    metainfo=$share/metainfo/$id.metainfo.xml
    if [ ! -f "$metainfo" ]; then
        fail "no metainfo $id"
        continue
    fi
    appstreamcli validate --no-net --no-color "$metainfo" >"$work/appstream.txt" 2>&1 ||
        fail "appstreamcli validate $id: $(cat "$work/appstream.txt")"
    grep -E '^[EW]:' "$work/appstream.txt" && fail "appstreamcli reports on $id"
    grep -q "<launchable type=\"desktop-id\">$entry.desktop</launchable>" "$metainfo" &&
        [ -f "$share/applications/$entry.desktop" ] || fail "$id does not launch $entry.desktop"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
        fail "$id does not give the licence GPL-3.0-or-later"
    grep -q '@PROJECT_VERSION@' "$metainfo" && fail "$id holds an unconfigured version"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "$id does not name release $version"
    grep -c '<caption>' "$metainfo" | grep -qv '^0$' || fail "$id has no screenshot caption"
done
grep -q '<mediatype>application/x-kv3-pictures</mediatype>' \
    "$share/metainfo/invalid.kv3.trvkconfig.metainfo.xml" 2>/dev/null ||
    fail "the editor's metainfo does not name the picture files' type"

# The licence: the copyright file in Debian's machine-readable format, GPL-3+, pointing at the
# full text Debian keeps; the source tree's LICENSE is that text.
copyright=$share/doc/kv3-tools/copyright
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$copyright" || fail "the copyright file is not machine-readable"
grep -q '^License: GPL-3+$' "$copyright" || fail "the copyright file does not give GPL-3+"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" ||
    fail "the copyright file does not point at the GPL's full text"
grep -q 'Version 3, 29 June 2007' "$source/LICENSE" || fail "LICENSE is not the GPL-3 text"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 ||
        fail "LICENSE differs from the GPL-3 text"
fi

# kv3ctl's completion: the installed one when kv3ctl is in the package, else the tree's.
completion=$share/bash-completion/completions/kv3ctl
if [[ " ${programs[*]} " == *" kv3ctl "* ]]; then
    [ -f "$completion" ] || fail "kv3ctl without its bash completion"
else
    [ ! -e "$completion" ] || fail "a bash completion for kv3ctl, which the package lacks"
    completion=$source/packaging/bash-completion/kv3ctl
fi
# The candidates bash offers for the command line given as words (the last being completed).
offered() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _kv3ctl
             printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@" 2>/dev/null | sort
}
expect_offered() { # what... -- words...
    local want=() word
    while [ "$1" != -- ]; do
        want+=("$1")
        shift
    done
    shift
    local got
    got=$(offered "$@")
    for word in "${want[@]}"; do
        grep -qxF -- "$word" <<<"$got" || fail "completing \"$*\" does not offer $word"
    done
}
expect_offered ports identify read write flash pictures --version -- kv3ctl ""
expect_offered --probe --baud --json --quiet -- kv3ctl ports --
[ -z "$(offered kv3ctl ports --po)" ] || fail "\"ports\" offers --port, which it does not take"
expect_offered --port --baud --json --quiet --help -- kv3ctl flash --
expect_offered -o --output --port -- kv3ctl read -
expect_offered --set -- kv3ctl write --s
expect_offered auto -- kv3ctl identify --port ""
expect_offered auto -- kv3ctl identify -p ""
expect_offered identify --port -p -- kv3ctl -p auto ""
# A running simulated board is offered as a port, found where the programs find it.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
coproc SIM { exec "$root/usr/bin/kv3sim" -q --state-dir "$work/sim" 2>&1; }
sim=$SIM_PID
if read -r -t 10 device <&"${SIM[0]}" && [ -e "$device" ]; then
    expect_offered auto "$device" -- kv3ctl flash --port ""
else
    fail "kv3sim from the package did not start"
fi
kill "$sim"
wait "$sim" 2>/dev/null
# The keys come from the program itself (the one it completes).
[ "$(offered "$root/usr/bin/kv3ctl" write --set usb_p)" = "usb_power=" ] ||
    fail "\"write --set usb_p\" does not complete to usb_power="
expect_offered 256Fs 384Fs -- "$root/usr/bin/kv3ctl" write --set master_clock =
mkdir -p "$work/files/folder"
touch "$work/files/"{firmware.kv3,pictures.pct,config.json}
[ "$(offered kv3ctl flash --port auto "$work/files/" | sed 's#.*/##')" = \
    "$(printf '%s\n' firmware.kv3 folder)" ] || fail "flash does not offer only .kv3 files"
[ "$(offered kv3ctl pictures "$work/files/" | sed 's#.*/##')" = \
    "$(printf '%s\n' folder pictures.pct)" ] || fail "pictures does not offer only .pct files"

# With the real kv3ctl: every command its help lists (an indented lower-case word that has a
# help of its own), and every option of each command's help, is offered.
if [[ " ${programs[*]} " == *" kv3ctl "* ]]; then
    kv3ctl=$root/usr/bin/kv3ctl
    commands=""
    for word in $("$kv3ctl" --help | sed -n 's/^  \([a-z][a-z0-9-]*\)  .*/\1/p'); do
        "$kv3ctl" "$word" --help >/dev/null 2>&1 && commands+=" $word"
    done
    [ "$(echo $commands)" = "ports identify read write flash pictures backups" ] ||
        fail "kv3ctl --help lists the commands [$(echo $commands)]"
    for command in $commands; do
        expect_offered "$command" -- kv3ctl ""
        options=$("$kv3ctl" "$command" --help |
            grep -oE '^ +(-[A-Za-z], ?)?--[a-z][a-z0-9-]*' | grep -oE -- '--[a-z][a-z0-9-]*')
        for option in $options; do
            expect_offered "$option" -- kv3ctl "$command" --
        done
    done
fi

[ "$failures" -eq 0 ] && echo "package kv3-tools_$version checked" && exit 0
echo "$failures failures"
exit 1
