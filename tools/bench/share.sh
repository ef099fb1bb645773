#!/usr/bin/env bash
# The counter's and the registration's operations on the share stand-in, by hand:
#   bash tools/bench/share.sh [delay µs, default 1000] [cache|nocache, default cache] [operations] [materials]
# Needs FUSE (/dev/fuse, fuse3) and the stand-in built: SLOWFS names its binary (default the build tree's, built
# as the slowfs target; tools/slowfs). Lays a data folder out on local disk once (kept in $LX_SHARE_DIR, default
# /tmp/lx-share), mounts it through the stand-in with the delay, runs build/bin/share_bench on the mount
# (calls answered in parallel) and unmounts it. CI runs share_bench on local disk only (its test).
# LX_BENCH_PAUSE_MS=1500 starts each operation 1.5 s after the last, as at a counter (see share_bench.cpp).
set -euo pipefail
cd "$(dirname "$0")/../.."
delay=${1:-1000}
cache=${2:-cache}
operations=${3:-20}
materials=${4:-100000}
build=${LX_BUILD_DIR:-build}
slowfs=${SLOWFS:-$build/bin/slowfs}
dir=${LX_SHARE_DIR:-/tmp/lx-share}
mounter=${SLOWFS_MOUNT:-tools/slowfs/mount.sh}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
[ -x "$build/bin/share_bench" ] || cmake --build "$build" --target share_bench
[ -x "$slowfs" ] || cmake --build "$build" --target slowfs
[ -x "$slowfs" ] || { echo "no share stand-in at $slowfs (SLOWFS)" >&2; exit 1; }
if [ ! -f "$dir/backing/share_bench.txt" ] || [ "$(cat "$dir/backing/share_bench.txt")" != "$materials" ]; then
  rm -rf "$dir/backing"
  mkdir -p "$dir/backing"
  "$build/bin/share_bench" --layout "$dir/backing" "$materials"
fi
mkdir -p "$dir/mount"
pid=$(SLOWFS="$slowfs" bash "$mounter" "$dir/backing" "$dir/mount" "$delay" mt "$cache")
trap 'fusermount3 -u "$dir/mount" || kill "$pid"' EXIT
echo "share stand-in: $delay µs per call, $cache"
"$build/bin/share_bench" "$operations" "$materials" "$dir/mount"
