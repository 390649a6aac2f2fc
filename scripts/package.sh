#!/usr/bin/env bash
# Makes the packages a user installs from what the build folder holds:
# build/package/Mpio/ (FAR 1.70 and 1.75), build/package/Mpio3/ (32-bit FAR
# 3) and build/package/Mpio3x64/ (64-bit FAR 3: the x64 tree's plugin with
# the i686 tree's 32-bit device program), the folders to copy into FAR's
# Plugins folder, and a zip of each. Build first (scripts/setup.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
x64=$build/x64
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
# The x64 package: the same files, made by the x64 tree, and the device
# program that loads the 32-bit library for the 64-bit plugin.
device_program=$build/device/mpio_device.exe

for name in "${built[@]}"; do
  [ -f "$build/plugin/$name" ] || { echo "package.sh: $build/plugin/$name is missing; run scripts/setup.sh first" >&2; exit 1; }
done
for name in "${built3[@]}"; do
  [ -f "$build/plugin3/$name" ] || { echo "package.sh: $build/plugin3/$name is missing; run scripts/setup.sh first" >&2; exit 1; }
done
for name in "${built3[@]}"; do
  [ -f "$x64/plugin3/$name" ] || { echo "package.sh: $x64/plugin3/$name is missing; run scripts/setup.sh first" >&2; exit 1; }
done
[ -f "$device_program" ] || { echo "package.sh: $device_program is missing; run scripts/setup.sh first" >&2; exit 1; }
command -v zip >/dev/null || { echo "package.sh: zip is missing; scripts/setup.sh installs it" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/Mpio" "$out/Mpio3" "$out/Mpio3x64"
for name in "${built[@]}"; do cp "$build/plugin/$name" "$out/Mpio/"; done
for name in "${written[@]}"; do cp "$top/lang/$name" "$out/Mpio/"; done
for name in "${built3[@]}"; do cp "$build/plugin3/$name" "$out/Mpio3/"; done
for name in "${written3[@]}"; do cp "$top/lang/$name" "$out/Mpio3/"; done
for name in "${built3[@]}"; do cp "$x64/plugin3/$name" "$out/Mpio3x64/"; done
cp "$device_program" "$out/Mpio3x64/"
for name in "${written3[@]}"; do cp "$top/lang/$name" "$out/Mpio3x64/"; done
# The files only, under their folder, without this machine's owners and
# extra time stamps (-X).
(cd "$out" && zip -q -X Mpio.zip Mpio/* && zip -q -X Mpio3.zip Mpio3/* && zip -q -X Mpio3x64.zip Mpio3x64/*)
echo "$out/Mpio, $out/Mpio3 and $out/Mpio3x64, each with its zip"
