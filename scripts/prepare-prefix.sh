#!/usr/bin/env bash
# Prepares a headless wine prefix (the one in WINEPREFIX) once: no display,
# and a crashing program ends at once instead of waiting in the debugger.
set -euo pipefail
export WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/.ready" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d '' /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.ready"
fi
