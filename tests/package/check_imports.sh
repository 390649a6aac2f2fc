#!/usr/bin/env bash
# Checks that a DLL still loads on Windows XP: it imports from the system
# DLLs it has always used and nothing else, and none of the functions that
# came with Vista or later.
# Arguments: objdump, the DLL.
set -u
objdump=$1
dll=$2

# Lower case, as the import table may spell them either way.
allowed_dlls='advapi32.dll kernel32.dll msvcrt.dll ole32.dll shlwapi.dll user32.dll'

# Vista and later: slim locks, condition variables, one-time initialisation,
# fiber-local storage, the thread pool, the locale-name and Ex functions that
# replaced the LCID ones, and the rest that mingw-w64 is known to reach for.
denied_functions='
  ^(Acquire|Release|TryAcquire)SRWLock ^InitializeSRWLock$ ConditionVariable ^InitOnce
  ^GetTickCount64$ ^Fls(Alloc|Free|GetValue|SetValue)$ Threadpool ^CallbackMayRunLong$
  ^InitializeCriticalSectionEx$ ^Create(Event|Mutex|Semaphore|WaitableTimer)Ex[AW]?$
  LocaleName ^(CompareString|LCMapString|GetLocaleInfo|GetDateFormat|GetTimeFormat)Ex$
  ^(GetNumberFormat|GetCurrencyFormat|GetCalendarInfo|EnumSystemLocales|FindNLSString)Ex$
  ^CompareStringOrdinal$ ^IsValidLocaleName$ PreferredUILanguages
  Ex2[AW]?$ ^(CopyFile|CreateFile)2$ ^GetFileInformationByHandleEx$ ^SetFileInformationByHandle$
  ^GetFinalPathNameByHandle ^CreateSymbolicLink ^QueryFullProcessImageName ^GetErrorMode$
  ^CancelIoEx$ ^GetQueuedCompletionStatusEx$ ^GetCurrentProcessorNumber$ ^RaiseFailFastException$
'

failed=0
fail() { echo "FAILED: $*"; failed=1; }

table=$("$objdump" -p "$dll") || { echo "FAILED: $objdump -p $dll"; exit 1; }
# "<dll> <function>" for every import, the DLL's name in lower case.
imports=$(echo "$table" | awk '
  /^\tDLL Name: / { dll = tolower($3); print dll; next }
  /^$/ { in_list = 0 }
  /^\tvma: +Hint/ { in_list = 1; next }
  in_list && NF >= 3 { print dll, $3 }')
[ -n "$imports" ] || fail "no import table read from $dll"

for dll_name in $(echo "$imports" | awk 'NF == 1' | sort -u); do
  case " $allowed_dlls " in
    *" $dll_name "*) ;;
    *) fail "$dll imports $dll_name, beyond the system DLLs it uses" ;;
  esac
done

functions=$(echo "$imports" | awk 'NF == 2 { print $2 }' | sort -u)
for pattern in $denied_functions; do
  for name in $(echo "$functions" | grep -E -- "$pattern"); do
    fail "$dll imports $name, which Windows XP lacks"
  done
done
# The secure CRT functions came into msvcrt.dll with Vista.
for name in $(echo "$imports" | awk '$1 == "msvcrt.dll" && $2 ~ /_s$/ { print $2 }'); do
  fail "$dll imports $name from msvcrt.dll, which Windows XP's lacks"
done
exit $failed
