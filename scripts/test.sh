#!/usr/bin/env bash
# Sets up, builds and runs every test: the i686 tree's, then the x64 tree's.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
rc=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || rc=$?
ctest --test-dir "$build/x64" --output-on-failure -j "$(nproc)" || rc=$?
wineserver -k 2>/dev/null || true
exit $rc
