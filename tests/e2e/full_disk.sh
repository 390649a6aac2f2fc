#!/usr/bin/env bash
# A small disk for the tests of a full one: "up DIR" mounts a 64 KB tmpfs on
# DIR where that is allowed (root); "down DIR" unmounts it. Where no disk can
# be mounted, DIR stays a plain folder and those tests are skipped.
set -u
dir=$2
case $1 in
up)
  mkdir -p "$dir"
  mountpoint -q "$dir" || mount -t tmpfs -o size=64k mpio-full-disk "$dir" 2>/dev/null ||
    echo "no small disk at $dir: its tests are skipped"
  ;;
down)
  mountpoint -q "$dir" && umount "$dir"
  ;;
esac
exit 0
