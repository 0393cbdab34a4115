#!/usr/bin/env bash
# Times the picture editor on its real window, offscreen: a full repaint of the matrix panel, a
# stroke of 1,000 mouse events, a slot switch with and without its repaint, a photograph fitted
# to the matrix on import and one step of the import's threshold. Reports medians of
# 10 runs. Then the editor's upload of a full set to kv3sim at 115200 baud against kv3ctl's on the
# same board, each phase by phase against the wire time of its bytes. Build directory:
# $KV3_BUILD_DIR, or build/. --short: one quick run of each, no goal judged; other arguments go
# to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${KV3_BUILD_DIR:-build}
short=()
gbench=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true)
if [ "${1:-}" = --short ]; then
    shift
    short=(--short)
    gbench=(--benchmark_min_time=0.01)
fi
for exe in trvk_bench trvk_upload_bench; do
    if [ ! -x "$build/tests/TRVKconfig/$exe" ]; then
        echo "editor bench: $build/tests/TRVKconfig/$exe is missing; build first (./kv3 build)" >&2
        exit 1
    fi
done
# A benchmark that finds its work undone (a stroke that changed nothing) reports an error and
# Google Benchmark still ends with 0: the run fails here, so that it fails the short run of CI.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
QT_QPA_PLATFORM=offscreen "$build/tests/TRVKconfig/trvk_bench" "${gbench[@]}" "$@" 2>&1 | tee "$log"
if grep -q 'ERROR OCCURRED' "$log"; then
    echo "editor bench: a benchmark found its work undone (ERROR OCCURRED above)" >&2
    exit 1
fi
# The editor's upload against kv3ctl's on the same simulated board at 115200 baud.
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
rc=0
QT_QPA_PLATFORM=offscreen "$build/tests/TRVKconfig/trvk_upload_bench" --rounds 7 "${short[@]}" ||
    rc=$?
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
# 3: the figures came, but the goal was missed; they are the result, so the run goes on.
[ "$rc" -eq 0 ] || [ "$rc" -eq 3 ] || exit "$rc"
