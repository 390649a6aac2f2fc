#!/usr/bin/env bash
# Makes the package a user installs from what the build folder holds:
# build/package/Mpio/, the folder to copy into FAR's Plugins folder, and
# build/package/Mpio.zip of it. Build first (scripts/setup.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
out=$build/package

# Named one by one: the simulated device library and the test tools lie in
# the same build folder and must never be shipped.
built=(mpio.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf)
# Written by hand: the read-me texts and the description that file lists
# and plugin managers show (file_id.diz).
written=(ReadMe.txt ReadMeRus.txt file_id.diz)

for name in "${built[@]}"; do
  [ -f "$build/plugin/$name" ] || { echo "package.sh: $build/plugin/$name is missing; run scripts/setup.sh first" >&2; exit 1; }
done
command -v zip >/dev/null || { echo "package.sh: zip is missing; scripts/setup.sh installs it" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/Mpio"
for name in "${built[@]}"; do cp "$build/plugin/$name" "$out/Mpio/"; done
for name in "${written[@]}"; do cp "$top/lang/$name" "$out/Mpio/"; done
# The files only, under Mpio/, without this machine's owners and extra time
# stamps (-X).
(cd "$out" && zip -q -X Mpio.zip Mpio/*)
echo "$out/Mpio and $out/Mpio.zip"
