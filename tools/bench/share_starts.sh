#!/usr/bin/env bash
# Program starts on a school's share: each program is started on DATA, closed by its input script as soon as
# its main window has come up, and timed; on a slowfs mount (tools/bench/share_search_bench.cpp, tools/slowfs)
# the round trips of the start are printed too.
#   bash tools/bench/share_starts.sh DATA [program...]      (default: lx4counter lx4start lx4skensaku)
# DATA is the demonstration school's data folder (tools/run.sh) or a slowfs mount of it; LX_LOCAL_ROOT is this
# PC's folder (default: the local/ beside the demonstration school). "window" is the time to the main window:
# the input script's first step, a step of no control that the program logs (LX_UI_LOG), runs 150 ms after
# the window is shown and its first events are handled, so it is the log's time less 150 ms; "end" runs on
# to the program's end, through the close.
set -euo pipefail
data=$1; shift
programs=("$@")
[ ${#programs[@]} -eq 0 ] && programs=(lx4counter lx4start lx4skensaku)
bin=${LX_BUILD_DIR:-$(cd "$(dirname "$0")/../.." && pwd)/build}/bin
script=$(mktemp)
log=$(mktemp)
trap 'rm -f "$script" "$log"' EXIT
printf 'window-shown\nclose\n' > "$script"
trips() { [ -r "$data/.slowfs-count" ] && head -1 "$data/.slowfs-count" | cut -d' ' -f2 || echo -1; }
for p in "${programs[@]}"; do
  for round in 1 2 3; do
    : > "$log"
    before=$(trips)
    start=$(date +%s%N)
    LX_DATA_ROOT=$data LX_LOCAL_ROOT=${LX_LOCAL_ROOT:-$data/../local} QT_QPA_PLATFORM=offscreen LX_UI_INPUT=$script \
      LX_UI_ANSWERS=/dev/null LX_UI_LOG=$log "$bin/$p" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    after=$(trips)
    shown=$(stat -c %.9Y "$log" | tr -d .)
    window=$(( (shown - start) / 1000000 - 150 ))
    [ -s "$log" ] || window=-1
    if [ "$before" -ge 0 ]; then
      printf '%-12s window %5d ms  end %5d ms %5d round trips\n' "$p" $window $(( (end - start) / 1000000 )) $(( after - before ))
    else
      printf '%-12s window %5d ms  end %5d ms\n' "$p" $window $(( (end - start) / 1000000 ))
    fi
  done
done
