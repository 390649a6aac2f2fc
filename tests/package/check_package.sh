#!/usr/bin/env bash
# Makes both packages with scripts/package.sh and checks each: exactly the
# plugin's files, in the folder and in the zip alike, the DLL the one that
# was built, its exports exactly its host's functions (the test builds have
# one more), its imports those of Windows XP, its version record as Windows
# reads it; the FAR 3 package's texts in UTF-8 with a byte order mark, made
# from the same sources as the OEM ones.
# The x64 package holds the x64 tree's plugin, a 64-bit (PE32+) DLL with
# the same exports, and the 32-bit device program, which imports system
# DLLs only.
# Arguments: the build folder, the version_info tool, objdump, the x86-64
# objdump.
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
version_info=$2
objdump=$3
objdump_x64=$4
package=$build/package
failed=0
fail() { echo "FAILED: $*"; failed=1; }

BUILD_DIR=$build "$top/scripts/package.sh" >/dev/null || { echo "FAILED: scripts/package.sh"; exit 1; }
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all

# The folder and its zip hold the same files, and nothing else.
check_files() {
  local name=$1; shift
  local expected
  expected=$(printf "$name/%s\n" "$@" | sort)
  in_folder=$(cd "$package" && find "$name" -mindepth 1 | sort)
  [ "$in_folder" = "$expected" ] || fail "the folder $name holds: $(echo $in_folder)"
  unzip -tqq "$package/$name.zip" || fail "$name.zip is damaged"
  in_zip=$(unzip -Z1 "$package/$name.zip" | sort)
  [ "$in_zip" = "$expected" ] || fail "$name.zip holds: $(echo $in_zip)"
  for file in $expected; do
    unzip -p "$package/$name.zip" "$file" 2>/dev/null | cmp -s - "$package/$file" || fail "$file differs in the zip"
  done
}

# The DLL's exports by name, sorted: its host finds them undecorated.
exports_of() {
  local objdump=$objdump
  [ "$1" = --x64 ] && { objdump=$objdump_x64; shift; }
  "$objdump" -p "$1" | awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && /^\t\[/ { print $NF } on && !/^\t\[/ { on = 0 }' | sort
}

# Whether the DLL exports exactly the names given: one more is a mismatch.
same_exports() {
  local x64=()
  [ "$1" = --x64 ] && { x64=(--x64); shift; }
  local dll=$1; shift
  [ "$(exports_of "${x64[@]}" "$dll")" = "$(printf '%s\n' "$@" | sort)" ]
}

check_exports() {
  local x64=()
  [ "$1" = --x64 ] && { x64=(--x64); shift; }
  local dll=$1; shift
  same_exports "${x64[@]}" "$dll" "$@" || fail "$dll exports: $(echo $(exports_of "${x64[@]}" "$dll"))"
}

check_version() {
  local dll=$1 expected=$2 report actual
  report=$(mktemp)
  timeout 300 wine "$version_info" "$(winepath -w "$dll")" >"$report" 2>&1 </dev/null ||
    fail "version_info: $(tr -d '\r' <"$report")"
  actual=$(tr -d '\r' <"$report")
  rm -f "$report"
  [ "$actual" = "$expected" ] || fail "the version record of $dll reads:
$actual"
  version_record=$actual
}

# file_id.diz as file lists show it: plain text in lines of CR LF, at most
# ten of at most 45 characters; the plugin's name and version as the DLL's
# record has them, then what it does.
check_diz() {
  local diz=$1 name file_version first
  LC_ALL=C grep -q '[^ -~'$'\r'']' "$diz" && fail "$diz holds more than plain printable text"
  grep -qv $'\r$' "$diz" && fail "$diz has a line without CR LF"
  [ "$(wc -l <"$diz")" -le 10 ] || fail "$diz has more than ten lines"
  awk '{ sub(/\r$/, "") } length > 45 { exit 1 }' "$diz" || fail "$diz has a line wider than 45"
  name=$(sed -n 's/^ProductName=//p' <<<"$version_record")
  file_version=$(sed -n 's/^FileVersion=//p' <<<"$version_record")
  first=$(head -n 1 "$diz" | tr -d '\r')
  [ "$first" = "$name $file_version" ] || fail "$diz begins \"$first\", not \"$name $file_version\""
  [ -n "$(sed -n 2p "$diz" | tr -d '\r ')" ] || fail "$diz does not say what the plugin does"
}

# FixedFileType 2 is a DLL; 040904e4 is U.S. English in the ANSI code page.
version_of() {
  cat <<END
FixedFileVersion=1.0.0.0
FixedProductVersion=1.0.0.0
FixedFileType=2
Translation=040904e4
FileDescription=MPIO player panel for $1
FileVersion=1.0.0.0
InternalName=$2
OriginalFilename=$2.dll
ProductName=MPIO player panel
ProductVersion=1.0.0.0
END
}

# ---- The FAR 1.70 package.
files=(mpio.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt file_id.diz)
check_files Mpio "${files[@]}"
# Every file is the one built or written, not a stale copy.
for name in mpio.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf; do
  cmp -s "$package/Mpio/$name" "$build/plugin/$name" || fail "Mpio/$name is not $build/plugin/$name"
done
for name in ReadMe.txt ReadMeRus.txt file_id.diz; do
  cmp -s "$package/Mpio/$name" "$top/lang/$name" || fail "Mpio/$name is not lang/$name"
done
far1_exports=(SetStartupInfo GetPluginInfo OpenPlugin ClosePlugin GetOpenPluginInfo GetFindData FreeFindData ExitFAR
  ProcessKey PutFiles GetFiles DeleteFiles Configure)
check_exports "$package/Mpio/mpio.dll" "${far1_exports[@]}"
"$top/tests/package/check_imports.sh" "$objdump" "$package/Mpio/mpio.dll" || failed=1
check_version "$package/Mpio/mpio.dll" "$(version_of "FAR Manager 1.70" mpio)"
check_diz "$package/Mpio/file_id.diz"
for name in MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt; do
  [ "$(head -c 3 "$package/Mpio/$name" | od -An -tx1 | tr -d ' ')" = efbbbf ] && fail "Mpio/$name has a byte order mark"
done

# ---- The FAR 3 package.
files3=(mpio3.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt file_id.diz)
check_files Mpio3 "${files3[@]}"
for name in mpio3.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt; do
  cmp -s "$package/Mpio3/$name" "$build/plugin3/$name" || fail "Mpio3/$name is not $build/plugin3/$name"
done
cmp -s "$package/Mpio3/file_id.diz" "$top/lang/file_id.diz" || fail "Mpio3/file_id.diz is not lang/file_id.diz"
far3_exports=(GetGlobalInfoW SetStartupInfoW GetPluginInfoW OpenW ClosePanelW GetOpenPanelInfoW GetFindDataW
  FreeFindDataW GetFilesW PutFilesW DeleteFilesW ProcessPanelInputW ConfigureW ExitFARW)
check_exports "$package/Mpio3/mpio3.dll" "${far3_exports[@]}"
"$top/tests/package/check_imports.sh" "$objdump" "$package/Mpio3/mpio3.dll" || failed=1
check_version "$package/Mpio3/mpio3.dll" "$(version_of "FAR Manager 3" mpio3)"
check_diz "$package/Mpio3/file_id.diz"
# A byte order mark, then the source's text in UTF-8, line for line; the
# help's source is the FAR 3 passages of the shared one, made by the build.
# Arguments: the package, the stem of its read-mes' sources.
check_far3_texts() {
  local name=$1 readme=$2 pair file source page base
  for pair in MpioEng.lng:lang/MpioEng.lng:CP437 MpioRus.lng:lang/MpioRus.lng:CP866 \
              MpioEng.hlf:help-far3/MpioEng.hlf:CP437 MpioRus.hlf:help-far3/MpioRus.hlf:CP866 \
              ReadMe.txt:lang/$readme.txt:CP437 ReadMeRus.txt:lang/${readme}Rus.txt:CP866; do
    IFS=: read -r file source page <<<"$pair"
    file=$package/$name/$file
    base=$top
    [[ $source == help-far3/* ]] && base=$build
    [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$file has no UTF-8 byte order mark"
    tail -c +4 "$file" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || fail "$file is not UTF-8"
    tail -c +4 "$file" | cmp -s - <(iconv -f "$page" -t UTF-8 "$base/$source") || fail "$file is not $source in UTF-8"
  done
}
check_far3_texts Mpio3 ReadMe3
grep -q '^MPIO player panel for FAR Manager 3,' <(tail -c +4 "$package/Mpio3/ReadMe.txt") ||
  fail "Mpio3/ReadMe.txt is not the FAR 3 read-me"

# The optional header's magic: 010b is PE32, 020b PE32+ (64-bit).
check_magic() {
  local objdump=$1 file=$2 expected=$3 magic
  magic=$("$objdump" -p "$file" 2>/dev/null | awk '$1 == "Magic" { print $2 }')
  [ "$magic" = "$expected" ] || fail "$file has the optional header magic \"$magic\", not $expected"
}

# ---- The FAR 3 x64 package.
x64=$build/x64
device_program=$build/device/mpio_device.exe
files3x64=(mpio3.dll mpio_device.exe MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt file_id.diz)
check_files Mpio3x64 "${files3x64[@]}"
for name in mpio3.dll MpioEng.lng MpioRus.lng MpioEng.hlf MpioRus.hlf ReadMe.txt ReadMeRus.txt; do
  cmp -s "$package/Mpio3x64/$name" "$x64/plugin3/$name" || fail "Mpio3x64/$name is not $x64/plugin3/$name"
done
cmp -s "$package/Mpio3x64/mpio_device.exe" "$device_program" || fail "Mpio3x64/mpio_device.exe is not $device_program"
cmp -s "$package/Mpio3x64/file_id.diz" "$top/lang/file_id.diz" || fail "Mpio3x64/file_id.diz is not lang/file_id.diz"
check_magic "$objdump_x64" "$package/Mpio3x64/mpio3.dll" 020b
check_exports --x64 "$package/Mpio3x64/mpio3.dll" "${far3_exports[@]}"
"$top/tests/package/check_imports.sh" "$objdump_x64" "$package/Mpio3x64/mpio3.dll" || failed=1
check_version "$package/Mpio3x64/mpio3.dll" "$(version_of "FAR Manager 3" mpio3)"
check_diz "$package/Mpio3x64/file_id.diz"
check_magic "$objdump" "$package/Mpio3x64/mpio_device.exe" 010b
"$top/tests/package/check_imports.sh" "$objdump" "$package/Mpio3x64/mpio_device.exe" || failed=1
check_far3_texts Mpio3x64 ReadMe3x64
grep -q '^MPIO player panel for FAR Manager 3 x64,' <(tail -c +4 "$package/Mpio3x64/ReadMe.txt") ||
  fail "Mpio3x64/ReadMe.txt is not the FAR 3 x64 read-me"

# The test builds export the host's functions and the count of live heap
# blocks: exactly one more, which the check refuses in a shipped DLL.
# Arguments: [--x64] the DLL, its host's functions.
check_test_build() {
  check_exports "$@" MpioLiveBlocks
  same_exports "$@" && fail "the export check lets the test build $* pass"
}
check_test_build "$build/plugin-test/mpio.dll" "${far1_exports[@]}"
check_test_build "$build/plugin3-test/mpio3.dll" "${far3_exports[@]}"
check_test_build --x64 "$x64/plugin3-test/mpio3.dll" "${far3_exports[@]}"

[ $failed = 0 ] && echo "the packages hold the ${#files[@]}, ${#files3[@]} and ${#files3x64[@]} files of the three builds"
exit $failed
