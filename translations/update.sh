#!/usr/bin/env bash
# Brings every translation catalogue up to date with the texts of the sources: new texts are
# added unfinished, texts no longer in the sources are dropped.
#   translations/update.sh [LUPDATE [OUT_DIR]]
# With OUT_DIR, the catalogues are copied there and the copies are updated; the tree is left as
# it is (the translation test works on such copies).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lupdate="${1:-/usr/lib/qt6/bin/lupdate}"
out="${2:-$root/translations}"
while read -r name dirs; do
    case "$name" in ''|'#'*) continue ;; esac
    ts="$out/${name}_en.ts"
    [ "$out" != "$root/translations" ] && cp "$root/translations/${name}_en.ts" "$ts"
    paths=()
    for d in $dirs; do paths+=("$root/$d"); done
    "$lupdate" -silent -locations none -no-obsolete -source-language ru -target-language en \
        -extensions cpp,h,ui "${paths[@]}" -ts "$ts"
done <"$root/translations/catalogues"
