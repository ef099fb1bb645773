#!/usr/bin/env bash
# Program starts on a school's share: each program is started on DATA, closed by its input script as soon as
# its main window has come up, and timed; on a slowfs mount (tools/bench/share_search_bench.cpp, ../shared/tools/slowfs)
# the round trips of the start are printed too.
#   bash tools/bench/share_starts.sh DATA [program...]      (default: lx4counter lx4start lx4skensaku)
# DATA is the demonstration school's data folder (tools/run.sh) or a slowfs mount of it; LX_LOCAL_ROOT is this
# PC's folder (default: the local/ beside the demonstration school). The time runs to the program's end, so it
# holds the input script's first step (150 ms) and the close; compare runs on the plain folder and the mount.
set -euo pipefail
data=$1; shift
programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(lx4counter lx4start lx4skensaku)
bin=${LX_BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build}/bin
script=$(mktemp)
trap 'rm -f "$script"' EXIT
echo close > "$script"
trips() { [ -r "$data/.slowfs-count" ] && head -1 "$data/.slowfs-count" | cut -d' ' -f2 || echo -1; }
for p in "${programs[@]}"; do
  for round in 1 2 3; do
    before=$(trips)
    start=$(date +%s%N)
    LX_DATA_ROOT=$data LX_LOCAL_ROOT=${LX_LOCAL_ROOT:-$data/../local} QT_QPA_PLATFORM=offscreen LX_UI_INPUT=$script \
      LX_UI_ANSWERS=/dev/null "$bin/$p" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    after=$(trips)
    if [ "$before" -ge 0 ]; then
      printf '%-12s start %5d ms %5d round trips\n' "$p" $(( (end - start) / 1000000 )) $(( after - before ))
    else
      printf '%-12s start %5d ms\n' "$p" $(( (end - start) / 1000000 ))
    fi
  done
done
