#!/usr/bin/env bash
# Mounts the share stand-in in the background and prints its pid:
#   tools/slowfs/mount.sh BACKING MOUNTPOINT DELAY_US mt|st cache|nocache
# mt: up to SLOWFS_THREADS calls answered at once (default 64, as a file server answers a client's many requests
# in flight); st: one at a time. cache: the kernel keeps names and attributes for 1 s, as a Linux SMB client does;
# nocache: every look goes to the share. SLOWFS names the binary (default: the build tree's, build/bin/slowfs).
# End it with: fusermount3 -u MOUNTPOINT
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 BACKING MOUNTPOINT DELAY_US mt|st cache|nocache" >&2; exit 2; }
back=$1 mnt=$2 delay=$3 threads=$4 cache=$5
here=$(cd "$(dirname "$0")" && pwd)
build=${LX_BUILD_DIR:-build}
[[ $build == /* ]] || build=$here/../../$build
bin=${SLOWFS:-$build/bin/slowfs}
[ -x "$bin" ] || { echo "no share stand-in at $bin (build the slowfs target, or set SLOWFS)" >&2; exit 1; }
opts=(-f -o default_permissions)
case $threads in
  st) opts+=(-s) ;;
  mt) opts+=(-o "max_threads=${SLOWFS_THREADS:-64}") ;;
  *) echo "threads: mt or st, not $threads" >&2; exit 2 ;;
esac
case $cache in
  nocache) opts+=(-o attr_timeout=0,entry_timeout=0,negative_timeout=0) ;;
  cache) ;;
  *) echo "cache: cache or nocache, not $cache" >&2; exit 2 ;;
esac
mkdir -p "$mnt"
"$bin" "$back" "$mnt" "$delay" "${opts[@]}" >/dev/null 2>"$mnt.slowfs.log" &
pid=$!
for _ in $(seq 1 100); do
  mountpoint -q "$mnt" && { echo "$pid"; exit 0; }
  sleep 0.05
done
echo "the share stand-in did not mount at $mnt" >&2
cat "$mnt.slowfs.log" >&2
exit 1
