#!/usr/bin/env bash
# Writes a text file in UTF-8 with a byte order mark, as FAR 3 reads its
# language and help files, from a source in an OEM code page. iconv refuses
# bytes the page does not define, which fails the build.
# Arguments: the source's code page, the source, the file to write.
set -euo pipefail
from=$1 source=$2 target=$3
partial=$target.partial
printf '\xEF\xBB\xBF' >"$partial"
iconv -f "$from" -t UTF-8 "$source" >>"$partial"
mv "$partial" "$target"
