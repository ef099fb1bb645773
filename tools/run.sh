#!/usr/bin/env bash
# Installs what is needed, builds the programs, installs them into a ready-made demonstration school and
# starts the start menu lx4start:   bash tools/run.sh
# Only the installed programs and the demonstration tool are built (tools/test.sh builds the tests and
# benchmarks). The folders: $LX_DEMO_DIR (default ~/lxbase-demo) holds data/ (the shared data drive, programs
# in data/LX4/Bin) and local/ (this PC's drive C:). Without a display the start menu runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${LX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target lx_programs make_demo_school
demo=${LX_DEMO_DIR:-$HOME/lxbase-demo}
cmake --install "$build" --strip --prefix "$demo/data" >/dev/null
LX_DEMO_TOOL="$PWD/$build/bin/make_demo_school" bash tools/demo/make-demo-folders.sh "$demo/data" "$demo/local"
export LX_DATA_ROOT="$demo/data" LX_LOCAL_ROOT="$demo/local"
echo "Demonstration school: $demo/data (the shared data drive, programs in LX4/Bin) and $demo/local (this PC)"
cd "$demo/data/LX4/Bin"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./lx4start "$@"
else
  echo "No display: the start menu runs under xvfb-run, where nobody sees it. To look at a window, take its"
  echo "picture:   bash tools/screenshot.sh lx4start   (or any installed program; no name: every one)"
  exec xvfb-run -a -s "-screen 0 1280x800x24" ./lx4start "$@"
fi
