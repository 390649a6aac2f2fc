#!/usr/bin/env bash
# Runs one GoogleTest executable under wine and judges it by its XML report.
# With --pty it runs under a pseudo-terminal, which the console functions
# need; the pty's output is full of escapes, so only the report is read.
set -u
pty=0
[ "${1:-}" = "--pty" ] && { pty=1; shift; }
exe=$1; shift
build=$(cd "$(dirname "$exe")/.." && pwd)
# An x64 tree's tests run in its i686 tree's prefix, which the set-up made
# headless; it runs 64-bit programs too.
i686=$(sed -n 's/^MPIO_I686_TREE:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null)
export WINEPREFIX=${WINEPREFIX:-${i686:-$build}/wineprefix} WINEDEBUG=-all
report=$(mktemp -d)/report.xml
log=${report%.xml}.log
out="--gtest_output=xml:$(winepath -w "$report" 2>/dev/null)"
if [ $pty = 1 ]; then
  timeout 900 script -qec "wine '$exe' '$out' $*" /dev/null >"$log" 2>&1 </dev/null
else
  timeout 900 wine "$exe" "$out" "$@" >"$log" 2>&1
fi
rc=$?
if [ ! -s "$report" ]; then
  echo "no test report from $exe (exit code $rc); its output:"
  sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' "$log" | tail -n 60
  exit 1
fi
python3 - "$report" <<'PY'
import re, sys, xml.etree.ElementTree as ET
# Failure messages may quote OEM bytes and control characters.
text = open(sys.argv[1], 'rb').read().decode('latin-1')
text = re.sub(r'[\x00-\x08\x0b\x0c\x0e-\x1f]', '?', text)
text = re.sub(r'<\?xml[^>]*\?>', '', text, count=1)
root = ET.fromstring(text)
bad = 0
for case in root.iter('testcase'):
    fails = list(case.iter('failure')) + list(case.iter('error'))
    name = case.get('classname') + '.' + case.get('name')
    if fails:
        bad += 1
        print('FAILED', name)
        for f in fails:
            print('   ', (f.get('message') or '').replace('\n', '\n    '))
total = sum(1 for _ in root.iter('testcase'))
print(f'{total - bad} of {total} tests passed')
sys.exit(1 if bad or total == 0 else 0)
PY
