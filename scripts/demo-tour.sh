#!/usr/bin/env bash
# The demo tour of one build (far1, the FAR 1.70 build; far3, the FAR 3
# build in the scripted host's FAR 3 mode; far3x64, the x64 tree's FAR 3
# build in that tree's 64-bit host): a sample simulated player made afresh,
# the scripted host playing the plugin's features on it, and where the
# copied files went.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
flavour=${2:-far1}
host=$build/bin/farhost.exe
case $flavour in
  far1) plugin=$build/plugin-test/mpio.dll host_mode=() title="FAR 1.70" ;;
  far3) plugin=$build/plugin3-test/mpio3.dll host_mode=(--far3) title="FAR 3" ;;
  far3x64) plugin=$build/x64/plugin3-test/mpio3.dll host=$build/x64/bin/farhost.exe host_mode=(--far3) title="FAR 3 x64" ;;
  *) echo "demo-tour: no build '$flavour' (far1, far3 or far3x64)" >&2; exit 2 ;;
esac
demo=$build/demo/$flavour
rm -rf "$demo"
mkdir -p "$demo/player" "$demo/out" "$demo/music"
cp "$top"/demo/*.txt "$demo/"
mv "$demo/player.txt" "$demo/player/player.txt"
head -c 1500000 /dev/urandom >"$demo/music/Holiday Song.mp3"
# An album folder, its tracks written in an order of their own.
album="$demo/music/Sunset Album"
mkdir -p "$album/Bonus"
for track in "10 Twilight" "2 Morning Light" "12 Dusk" "1 Dawn" "7 Afternoon" "11 Night Swim" "3 Harbour" \
             "9 Evening" "4 Tides" "8 Lanterns" "6 Drift" "5 Noon"; do
  head -c 150000 /dev/urandom >"$album/$track.mp3"
done
head -c 150000 /dev/urandom >"$album/Bonus/Dawn (demo).mp3"
# The player's FM presets (file 2 of the internal memory): 20 records of a
# 16-byte name and a big-endian tuning word (50 kHz steps above 10.70 MHz).
mkdir -p "$demo/player/data"
python3 - "$demo/player/data/0-2.bin" <<'PY'
import struct, sys
stations = ["City FM", "Jazz Radio", "News 24", "Classic", "Rock One", "Kids", "Talk", "Sport"]
with open(sys.argv[1], "wb") as out:
    for i in range(20):
        name = stations[i] if i < len(stations) else "Channel %02d" % (i + 1)
        mhz100 = 8800 + 100 * i
        out.write(name.encode("ascii").ljust(16, b"\0") + struct.pack(">H", (mhz100 - 1070) // 5))
PY

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all
win() { winepath -w "$1" 2>/dev/null; }
rootkey='Software\FarScripted\Demo'
wine reg delete "HKCU\\$rootkey" /f >/dev/null 2>&1 || true

# The plugin finds the device library on the DLL search path, as where the
# player's software installed it. The host shows OEM text (code page 437).
# Where the FAR 3 build does a thing differently, its run plays the
# scenario's variant, <name>-far3.txt.
play() {
  local scenario=$1 player=$2 every=$3
  if [ "$flavour" != far1 ] && [ -f "$demo/${scenario%.txt}-far3.txt" ]; then
    scenario=${scenario%.txt}-far3.txt
  fi
  MPIO_SIM_PLAYER=$(win "$player") WINEPATH=$(win "$build/sim") \
    wine "$host" "${host_mode[@]}" --plugin "$(win "$plugin")" \
    --scenario "$(win "$demo/$scenario")" --transcript "$(win "$demo/${scenario%.txt}.log")" \
    --rootkey "$rootkey" --progress-every "$every" | iconv -f CP437 -t UTF-8
}

echo "##### The demo tour of the $title build ($plugin) #####"
# Progress boxes follow each other fast: the console shows every few.
play tour.txt "$demo/player" 4
play configure.txt "$demo/player" 4
cp -r "$demo/player" "$demo/player-copy"
sed -i 's/^speed .*/speed 8388608/' "$demo/player-copy/player.txt"
play format.txt "$demo/player-copy" 512
# The player is pulled out after 600 KB of the next download and comes back
# at the second connect after that.
printf 'fault download 600000 unplug\nreplug 2\n' >>"$demo/player/player.txt"
play unplug.txt "$demo/player" 4
if [ -t 0 ] && [ -t 1 ]; then
  play cancel.txt "$demo/player" 1
else
  echo "(Esc during a copy is shown only on a terminal: the console needs one.)"
fi

echo
echo "=== Where the files went ==="
echo "Copied from the player into $demo/out:"
ls -l "$demo/out" | tail -n +2
echo "On the player (its description, $demo/player/player.txt):"
grep '^file' "$demo/player/player.txt"
echo "The transcripts of the tour are in $demo/*.log."
