#!/usr/bin/env bash
# Installs what is needed, builds the suite, installs it into a ready-made demonstration school and starts the
# start menu lx4start:   bash tools/run.sh
# The folders: $LX_DEMO_DIR (default ~/lxbase-demo) holds data/ (the shared data drive, programs in data/LX4/Bin)
# and local/ (this PC's drive C:). Without a display the start menu runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${LX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
demo=${LX_DEMO_DIR:-$HOME/lxbase-demo}
cmake --install "$build" --prefix "$demo/data" >/dev/null
bash tools/demo/make-demo-folders.sh "$demo/data" "$demo/local"
export LX_DATA_ROOT="$demo/data" LX_LOCAL_ROOT="$demo/local"
cd "$demo/data/LX4/Bin"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./lx4start "$@"
else
  exec xvfb-run -a -s "-screen 0 1280x800x24" ./lx4start "$@"
fi
