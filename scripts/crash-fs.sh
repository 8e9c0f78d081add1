#!/usr/bin/env bash
# Saves a tournament on a full file system (a small tmpfs filled up) and on a read-only one (a
# read-only bind mount), and prints the message shown and whether the files stayed as they were.
# Needs root for the mounts.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
if [ "$(id -u)" -ne 0 ]; then echo "crash-fs.sh needs root (mount)"; exit 2; fi
build=build/crash-fs
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_BUILD_UI=OFF >/dev/null || exit 2
cmake --build "$build" --target save_fscheck >/dev/null || exit 2
tool=$build/bench/save_fscheck
work=$(mktemp -d /tmp/quorvane-crash-fs-XXXXXX)
status=0
cleanup() {
  umount "$work/ro" 2>/dev/null
  umount "$work/full" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

echo "== full file system (tmpfs of 256 KiB, filled up)"
mkdir -p "$work/full"
mount -t tmpfs -o size=256k tmpfs "$work/full" || exit 2
"$tool" prepare "$work/full" || status=1
dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null
df -k "$work/full" | tail -1 | awk '{print "free KiB: " $4}'
"$tool" save "$work/full" || status=1
rm -f "$work/full/filler"
echo "-- after space is freed again"
"$tool" save "$work/full" || status=1

echo "== read-only file system (read-only bind mount)"
mkdir -p "$work/rw" "$work/ro"
"$tool" prepare "$work/rw" || status=1
mount --bind "$work/rw" "$work/ro" && mount -o remount,bind,ro "$work/ro" || exit 2
"$tool" save "$work/ro" || status=1
exit $status
