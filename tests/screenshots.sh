#!/usr/bin/env bash
# Makes the screenshots under docs/: each program's folder under tests/ has a screenshot.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
for script in tests/*/screenshot.sh; do
    echo "== $script"
    bash "$script"
done
