#!/usr/bin/env bash
# Writes one build's help file from the shared source. A passage between a
# line "<<far1>>" or "<<far3>>" and a line "<<end>>" belongs to that build
# alone; the marks themselves go. The bytes stay as they are (OEM).
# Arguments: the build (far1 or far3), the source, the file to write.
set -euo pipefail
build=$1 source=$2 target=$3
partial=$target.partial
LC_ALL=C awk -v build="$build" '
  { line = $0; sub(/\r$/, "", line) }
  line == "<<far1>>" || line == "<<far3>>" { inside = 1; keep = line == "<<" build ">>"; next }
  line == "<<end>>" && inside { inside = 0; next }
  !inside || keep { printf "%s\r\n", line }
  END { if (inside) { print "help_for_build.sh: a passage is not closed" > "/dev/stderr"; exit 1 } }
' "$source" >"$partial"
mv "$partial" "$target"
