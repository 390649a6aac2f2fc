#!/usr/bin/env bash
# Sets up, builds and runs the demo on a simulated player.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh" >/dev/null
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
rc=0
"$top/scripts/demo-tour.sh" "$build" || rc=$?
wineserver -k 2>/dev/null || true
exit $rc
