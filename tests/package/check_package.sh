#!/usr/bin/env bash
# Makes the package with scripts/package.sh and checks it: exactly the
# plugin's files, in the folder and in the zip alike, the DLL the one that
# was built, its imports those of Windows XP, and its version record as
# Windows reads it.
# Arguments: the build folder, the version_info tool, objdump.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
version_info=$2
objdump=$3
package=$build/package
failed=0
fail() { echo "FAILED: $*"; failed=1; }

expected=$(printf 'Mpio/%s\n' mpio.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt \
  file_id.diz | sort)

BUILD_DIR=$build "$top/scripts/package.sh" >/dev/null || { echo "FAILED: scripts/package.sh"; exit 1; }

in_folder=$(cd "$package" && find Mpio -mindepth 1 | sort)
[ "$in_folder" = "$expected" ] || fail "the folder holds: $(echo $in_folder)"

unzip -tqq "$package/Mpio.zip" || fail "the zip is damaged"
in_zip=$(unzip -Z1 "$package/Mpio.zip" | sort)
[ "$in_zip" = "$expected" ] || fail "the zip holds: $(echo $in_zip)"

for name in $expected; do
  unzip -p "$package/Mpio.zip" "$name" 2>/dev/null | cmp -s - "$package/$name" || fail "$name differs in the zip"
done

# Every file is the one built or written, not a stale copy.
for name in mpio.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf; do
  cmp -s "$package/Mpio/$name" "$build/plugin/$name" || fail "Mpio/$name is not $build/plugin/$name"
done
for name in ReadMe.txt ReadMeRus.txt file_id.diz; do
  cmp -s "$package/Mpio/$name" "$top/lang/$name" || fail "Mpio/$name is not lang/$name"
done

"$top/tests/package/check_imports.sh" "$objdump" "$package/Mpio/mpio.dll" || failed=1

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all
report=$(mktemp)
timeout 300 wine "$version_info" "$(winepath -w "$package/Mpio/mpio.dll")" >"$report" 2>&1 </dev/null ||
  fail "version_info: $(tr -d '\r' <"$report")"
actual=$(tr -d '\r' <"$report")
rm -f "$report"
# FixedFileType 2 is a DLL; 040904e4 is U.S. English in the ANSI code page.
version=$(cat <<'END'
FixedFileVersion=1.0.0.0
FixedProductVersion=1.0.0.0
FixedFileType=2
Translation=040904e4
FileDescription=MPIO player panel for FAR Manager 1.70
FileVersion=1.0.0.0
InternalName=mpio
OriginalFilename=mpio.dll
ProductName=MPIO player panel
ProductVersion=1.0.0.0
END
)
[ "$actual" = "$version" ] || fail "the version record of Mpio/mpio.dll reads:
$actual"

# file_id.diz as file lists show it: plain text in lines of CR LF, at most
# ten of at most 45 characters; the plugin's name and version as the DLL's
# record has them, then what it does.
diz=$package/Mpio/file_id.diz
LC_ALL=C grep -q '[^ -~'$'\r'']' "$diz" && fail "file_id.diz holds more than plain printable text"
grep -qv $'\r$' "$diz" && fail "file_id.diz has a line without CR LF"
[ "$(wc -l <"$diz")" -le 10 ] || fail "file_id.diz has more than ten lines"
awk '{ sub(/\r$/, "") } length > 45 { exit 1 }' "$diz" || fail "file_id.diz has a line wider than 45"
name=$(sed -n 's/^ProductName=//p' <<<"$actual")
file_version=$(sed -n 's/^FileVersion=//p' <<<"$actual")
first=$(head -n 1 "$diz" | tr -d '\r')
[ "$first" = "$name $file_version" ] || fail "file_id.diz begins \"$first\", not \"$name $file_version\""
[ -n "$(sed -n 2p "$diz" | tr -d '\r ')" ] || fail "file_id.diz does not say what the plugin does"

[ $failed = 0 ] && echo "the package holds the $(echo "$expected" | wc -l) files of the plugin"
exit $failed
