#!/usr/bin/env bash
# Sets up and builds, then runs every benchmark in one go under wine and
# prints its figures, each with its ratio. They are figures, not tests:
# nothing here fails on a slow result, only when a benchmark cannot run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
log="$build/bench-build.log"
mkdir -p "$build"
# A build folder configured before bench/ existed learns of it here.
if ! { BUILD_DIR="$build" "$top/scripts/setup.sh" && cmake -S "$top" -B "$build" &&
       cmake --build "$build" -j "$(nproc)"; } >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "bench: the build failed (whole log: $log)"
  exit 1
fi
# A prefix of their own: the player's lock "MPIO_BUSY" and the hosts' events
# are named objects of one wine server, so that a test or demo running in
# the build's prefix meanwhile would take the player from a benchmark (the
# busy warning, a copy cut short) or the other way round.
export WINEPREFIX="$build/bench-wineprefix" WINEDEBUG=-all
"$top/scripts/prepare-prefix.sh"
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "Benchmarks of the MPIO panel plugin: the plugin in the scripted host (farhost) against the"
echo "simulated player, beside the simulated library doing the same work in the same run; medians."
rc=0
# The open, transfer and Esc figures for the FAR 3 build too: the same
# benchmark with the FAR 3 build in the host's FAR 3 mode; and right after
# each, the FAR 3 x64 build's (build/x64) in the 64-bit host, whose device
# library calls go to the device program. Then the channel's figures side by
# side with the FAR 3 build in process: the i686 tree's test build over the
# channel, and the x64 build.
for run in listing_bench "listing_bench --far3" "listing_bench --far3x64" progress_bench \
           transfer_bench "transfer_bench --far3" "transfer_bench --far3x64" \
           cancel_bench "cancel_bench --far3" "cancel_bench --far3x64" arrange_bench \
           sync_bench "sync_bench --far3" channel_bench "channel_bench --far3x64" "cancel_bench --channel"; do
  bench=${run%% *}
  # On a pseudo-terminal: the plugin polls the console for Esc and sets its
  # title. The pty's own output is all escapes; the figures go to a file.
  out="$results/${run// /}.txt"
  if ! script -qec "wine '$build/bin/$bench.exe'${run#"$bench"} > '$out' 2>&1" /dev/null </dev/null >/dev/null 2>&1; then
    echo "bench: $run did not finish"
    rc=1
  fi
  tr -d '\r' <"$out" 2>/dev/null || true
done
wineserver -k 2>/dev/null || true
exit $rc
