#!/usr/bin/env bash
# The index program's rebuild over an existing index on the share stand-in, by hand:
#   bash tools/bench/mkindex_share.sh [delay µs, default 1000] [cache|nocache, default cache] [materials, default 100000]
# Needs FUSE (/dev/fuse, fuse3) and the stand-in built: SLOWFS names its binary (default /tmp/slowfs; see
# ../shared/tools/slowfs/README.md). Lays a collection with its index out on local disk once (kept in
# $LX_SHARE_DIR, default /tmp/lx-mkindex), copies it afresh for each run, mounts the copy through the stand-in
# (calls answered in parallel) and clears and rebuilds its index there, each step timed with its round trips;
# the index digest printed is the same as the layout's when the rebuild wrote the same files.
set -euo pipefail
cd "$(dirname "$0")/../.."
delay=${1:-1000}
cache=${2:-cache}
materials=${3:-100000}
build=${LX_BUILD_DIR:-build}
slowfs=${SLOWFS:-/tmp/slowfs}
dir=${LX_SHARE_DIR:-/tmp/lx-mkindex}
mounter=${SLOWFS_MOUNT:-../shared/tools/slowfs/mount.sh}
[ -x "$build/bin/mkindex_bench" ] || cmake --build "$build" --target mkindex_bench
[ -x "$slowfs" ] || { echo "no share stand-in at $slowfs (SLOWFS)" >&2; exit 1; }
if [ ! -f "$dir/layout.txt" ] || [ "$(head -c 20 "$dir/layout.txt" | tr -dc 0-9)" != "$materials" ]; then
  rm -rf "$dir/backing"
  "$build/bin/mkindex_bench" --layout "$dir/backing" "$materials" > "$dir.layout.tmp"
  mkdir -p "$dir" && mv "$dir.layout.tmp" "$dir/layout.txt"
fi
cat "$dir/layout.txt"
rm -rf "$dir/run" && cp -a "$dir/backing" "$dir/run"
mkdir -p "$dir/mount"
pid=$(SLOWFS="$slowfs" bash "$mounter" "$dir/run" "$dir/mount" "$delay" mt "$cache")
trap 'fusermount3 -u "$dir/mount" || kill "$pid"' EXIT
echo "share stand-in: $delay µs per call, $cache"
"$build/bin/mkindex_bench" --root "$dir/mount"
[ -z "${LX_BENCH_KINDS:-}" ] || grep -v " 0$" "$dir/mount/.slowfs-count"
