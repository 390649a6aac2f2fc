#!/usr/bin/env bash
# Sets up, builds and runs the demo on a simulated player: the tour of the
# FAR 1.70 build, then of the FAR 3 build, then of the FAR 3 x64 build, or
# of the one named (scripts/demo.sh far1|far3|far3x64|all).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
case ${1:-all} in
  far1|far3|far3x64) flavours=("$1") ;;
  all) flavours=(far1 far3 far3x64) ;;
  *) echo "usage: scripts/demo.sh [far1|far3|far3x64|all]" >&2; exit 2 ;;
esac
"$top/scripts/setup.sh" >/dev/null
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
rc=0
for flavour in "${flavours[@]}"; do
  "$top/scripts/demo-tour.sh" "$build" "$flavour" || rc=$?
done
wineserver -k 2>/dev/null || true
exit $rc
