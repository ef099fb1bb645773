#!/usr/bin/env bash
# A desktop for the walks: an X server of 1280x800 (Xvfb) with a small window manager (openbox), as a
# librarian's PC has one, so that windows get real places, frames, activation and focus.
#   bash tools/walk/desktop.sh start <folder>   starts both; <folder>/display then holds the display (":12")
#   bash tools/walk/desktop.sh stop <folder>    ends the two started there
# The display number is a free one, so several builds can run their walks side by side.
set -euo pipefail
what=${1:?start or stop}
dir=${2:?folder}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

stop() {
  for f in "$dir/openbox.pid" "$dir/xvfb.pid"; do
    [ -f "$f" ] || continue
    pid=$(cat "$f")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$f"
  done
  rm -f "$dir/display"
}

# Waits up to ten seconds until the command succeeds.
await() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

case $what in
  stop) stop ;;
  start)
    stop
    # A display number no other server holds, from 60 up (the low ones are a user's own displays, which
    # programs started without a display of their own would find); the server writes it to descriptor 3 once
    # it takes connections.
    display=
    for n in $(seq 60 160); do
      [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
      rm -f "$dir/display.new"
      setsid Xvfb ":$n" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display.new" \
        </dev/null >"$dir/xvfb.log" 2>&1 &
      echo $! >"$dir/xvfb.pid"
      await bash -c "grep -q . '$dir/display.new' || ! kill -0 $!"
      if grep -q . "$dir/display.new"; then display=:$n; break; fi
    done
    rm -f "$dir/display.new"
    [ -n "$display" ] || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; exit 1; }
    DISPLAY=$display setsid openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    # The window manager is up once it has put its check window on the root.
    await bash -c "DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
      { echo "openbox did not start: $(cat "$dir/openbox.log")" >&2; exit 1; }
    echo "$display" >"$dir/display"
    echo "desktop $display"
    ;;
  *) echo "usage: desktop.sh start|stop <folder>" >&2; exit 2 ;;
esac
