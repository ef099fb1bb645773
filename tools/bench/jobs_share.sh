#!/usr/bin/env bash
# A long job's benchmark on the share stand-in, by hand:
#   bash tools/bench/jobs_share.sh BENCH [delay µs, default 1000] [cache|nocache, default cache] [arguments…]
# BENCH is a benchmark of build/bin that takes `--layout DATA [arguments…]` (writes its data folder) and
# `--root DATA [arguments…]` (times its job over that folder, with the round trips when DATA is the stand-in):
# mkindex_bench (materials), overdue_bench (lending records), schoolyear_bench, import_bench (records, lock mode),
# tenken_bench (materials, write-back items), lending_statistics_bench (history lines, materials), retally_bench
# (materials).
# Needs FUSE (/dev/fuse, fuse3) and the stand-in built: SLOWFS names its binary (default /tmp/slowfs; see
# ../shared/tools/slowfs/README.md). Lays the folder out on local disk once per benchmark and arguments
# (kept under $LX_SHARE_DIR, default /tmp/lx-jobs), copies it afresh for each run, mounts the copy through the
# stand-in (calls answered in parallel) and runs the job there. The same job on local disk:
# build/bin/BENCH --root <a copy of the layout>. LX_BENCH_KINDS=1 also prints the trips by kind.
set -euo pipefail
cd "$(dirname "$0")/../.."
bench=${1:?benchmark}
delay=${2:-1000}
cache=${3:-cache}
shift $(( $# < 3 ? $# : 3 ))
build=${LX_BUILD_DIR:-build}
slowfs=${SLOWFS:-/tmp/slowfs}
dir=${LX_SHARE_DIR:-/tmp/lx-jobs}/$bench$(printf -- '-%s' "$@")
mounter=${SLOWFS_MOUNT:-../shared/tools/slowfs/mount.sh}
[ -x "$build/bin/$bench" ] || cmake --build "$build" --target "$bench"
[ -x "$slowfs" ] || { echo "no share stand-in at $slowfs (SLOWFS)" >&2; exit 1; }
if [ ! -f "$dir/layout.txt" ]; then
  rm -rf "$dir/backing" && mkdir -p "$dir"
  "$build/bin/$bench" --layout "$dir/backing" "$@" > "$dir/layout.tmp"
  mv "$dir/layout.tmp" "$dir/layout.txt"
fi
cat "$dir/layout.txt"
rm -rf "$dir/run" && cp -a "$dir/backing" "$dir/run"
mkdir -p "$dir/mount"
pid=$(SLOWFS="$slowfs" bash "$mounter" "$dir/run" "$dir/mount" "$delay" mt "$cache")
trap 'fusermount3 -u "$dir/mount" || kill "$pid"' EXIT
echo "share stand-in: $delay µs per call, $cache"
"$build/bin/$bench" --root "$dir/mount" "$@"
[ -z "${LX_BENCH_KINDS:-}" ] || grep -v " 0$" "$dir/mount/.slowfs-count"
