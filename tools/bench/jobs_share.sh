#!/usr/bin/env bash
# A long job's benchmark on the share stand-in, by hand:
#   bash tools/bench/jobs_share.sh BENCH [delay µs, default 1000] [cache|nocache, default cache] [arguments…]
# BENCH is a benchmark of build/bin that takes `--layout DATA [arguments…]` (writes its data folder) and
# `--root DATA [arguments…]` (times its job over that folder, with the round trips when DATA is the stand-in):
# mkindex_bench (materials), overdue_bench (lending records), schoolyear_bench, import_bench (records, lock mode),
# tenken_bench (materials, write-back items), lending_statistics_bench (history lines, materials), retally_bench
# (materials).
# Needs FUSE (/dev/fuse, fuse3) and the stand-in built: SLOWFS names its binary (default the build tree's, built
# as the slowfs target; tools/slowfs). Lays the folder out on local disk once per benchmark and arguments
# (kept under $LX_SHARE_DIR, default /tmp/lx-jobs), copies it afresh for each run, mounts the copy through the
# stand-in (calls answered in parallel) and runs the job there. The same job on local disk:
# build/bin/BENCH --root <a copy of the layout>. LX_BENCH_KINDS=1 also prints the trips by kind.
# LINK_MBIT=100 puts a 100 Mbit/s link in front of the stand-in: linkfs (tools/bench/linkfs, built into $LINKFS,
# default /tmp/linkfs) mounted over the stand-in's mount, carrying the bytes of reads and writes at that rate
# each way; the round trips are still the stand-in's.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=${1:?benchmark}
delay=${2:-1000}
cache=${3:-cache}
shift $(( $# < 3 ? $# : 3 ))
build=${LX_BUILD_DIR:-build}
slowfs=${SLOWFS:-$build/bin/slowfs}
dir=${LX_SHARE_DIR:-/tmp/lx-jobs}/$bench$(printf -- '-%s' "$@")
mounter=${SLOWFS_MOUNT:-tools/slowfs/mount.sh}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
[ -x "$build/bin/$bench" ] || cmake --build "$build" --target "$bench"
[ -x "$slowfs" ] || cmake --build "$build" --target slowfs
[ -x "$slowfs" ] || { echo "no share stand-in at $slowfs (SLOWFS)" >&2; exit 1; }
if [ ! -f "$dir/layout.txt" ]; then
  rm -rf "$dir/backing" && mkdir -p "$dir"
  "$build/bin/$bench" --layout "$dir/backing" "$@" > "$dir/layout.tmp"
  mv "$dir/layout.tmp" "$dir/layout.txt"
fi
cat "$dir/layout.txt"
rm -rf "$dir/run" && cp -a "$dir/backing" "$dir/run"
mkdir -p "$dir/mount"
if [ -z "${LINK_MBIT:-}" ]; then
  pid=$(SLOWFS="$slowfs" bash "$mounter" "$dir/run" "$dir/mount" "$delay" mt "$cache")
  trap 'fusermount3 -u "$dir/mount" || kill "$pid"' EXIT
  echo "share stand-in: $delay µs per call, $cache"
else
  linkfs=${LINKFS:-/tmp/linkfs}
  src=tools/bench/linkfs/linkfs.c
  [ "$linkfs" -nt "$src" ] || gcc -O2 -o "$linkfs" "$src" $(pkg-config --cflags --libs fuse3) -lpthread
  mkdir -p "$dir/share"
  pid=$(SLOWFS="$slowfs" bash "$mounter" "$dir/run" "$dir/share" "$delay" mt "$cache")
  opts=(-o default_permissions,max_threads=64)
  [[ $cache == nocache ]] && opts+=(-o attr_timeout=0,entry_timeout=0,negative_timeout=0)
  "$linkfs" "$dir/share" "$dir/mount" "$LINK_MBIT" -f "${opts[@]}" 2>"$dir/mount.linkfs.log" &
  linkpid=$!
  trap 'fusermount3 -u "$dir/mount" || kill "$linkpid"; fusermount3 -u "$dir/share" || kill "$pid"' EXIT
  for i in $(seq 1 100); do mountpoint -q "$dir/mount" && break; sleep 0.05; done
  mountpoint -q "$dir/mount" || { echo "link mount failed" >&2; cat "$dir/mount.linkfs.log" >&2; exit 1; }
  echo "share stand-in: $delay µs per call, $cache, link $LINK_MBIT Mbit/s"
fi
"$build/bin/$bench" --root "$dir/mount" "$@"
[ -z "${LX_BENCH_KINDS:-}" ] || grep -v " 0$" "$dir/mount/.slowfs-count"
[ -z "${LINK_MBIT:-}" ] || cat "$dir/mount/.linkfs-bytes"
