#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), configures the
# build folder (the i686 tree) and its x64 tree (build/x64: the FAR 3 plugin
# for 64-bit FAR 3) and prepares a headless wine prefix inside it, which
# runs 32- and 64-bit programs alike. Quick when everything is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686)
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || need+=(wine wine32:i386 wine64)
dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine32:i386)
dpkg -s wine64 >/dev/null 2>&1 || need+=(wine64)
[ -d /usr/src/googletest ] || need+=(googletest)
command -v cmake >/dev/null || need+=(cmake)
command -v script >/dev/null || need+=(bsdutils)
command -v python3 >/dev/null || need+=(python3)
command -v iconv >/dev/null || need+=(libc-bin)
command -v zip >/dev/null || need+=(zip)
command -v unzip >/dev/null || need+=(unzip)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${need[@]}" >/dev/null
fi

mkdir -p "$build"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
"$top/scripts/prepare-prefix.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(nproc)"
# The x64 tree after the i686 one: it takes that tree's 32-bit programs.
if [ ! -f "$build/x64/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build/x64" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DMPIO_I686_TREE="$build" >/dev/null
fi
cmake --build "$build/x64" -j "$(nproc)"
