#!/usr/bin/env bash
# Makes the packages a user installs from what the build folder holds:
# build/package/Mpio/ (FAR 1.70) and build/package/Mpio3/ (FAR 3), the
# folders to copy into FAR's Plugins folder, and Mpio.zip and Mpio3.zip of
# them. Build first (scripts/setup.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
out=$build/package

# Named one by one: the simulated device library and the test tools lie in
# the same build folder and must never be shipped. The FAR 3 read-mes are
# made at build time, in UTF-8 as FAR 3 reads its files.
built=(mpio.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf)
built3=(mpio3.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt)
# Written by hand: the read-me texts and the description that file lists
# and plugin managers show (file_id.diz).
written=(ReadMe.txt ReadMeRus.txt file_id.diz)
written3=(file_id.diz)

for name in "${built[@]}"; do
  [ -f "$build/plugin/$name" ] || { echo "package.sh: $build/plugin/$name is missing; run scripts/setup.sh first" >&2; exit 1; }
done
for name in "${built3[@]}"; do
  [ -f "$build/plugin3/$name" ] || { echo "package.sh: $build/plugin3/$name is missing; run scripts/setup.sh first" >&2; exit 1; }
done
command -v zip >/dev/null || { echo "package.sh: zip is missing; scripts/setup.sh installs it" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/Mpio" "$out/Mpio3"
for name in "${built[@]}"; do cp "$build/plugin/$name" "$out/Mpio/"; done
for name in "${written[@]}"; do cp "$top/lang/$name" "$out/Mpio/"; done
for name in "${built3[@]}"; do cp "$build/plugin3/$name" "$out/Mpio3/"; done
for name in "${written3[@]}"; do cp "$top/lang/$name" "$out/Mpio3/"; done
# The files only, under their folder, without this machine's owners and
# extra time stamps (-X).
(cd "$out" && zip -q -X Mpio.zip Mpio/* && zip -q -X Mpio3.zip Mpio3/*)
echo "$out/Mpio, $out/Mpio.zip, $out/Mpio3 and $out/Mpio3.zip"
