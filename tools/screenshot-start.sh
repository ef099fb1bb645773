#!/usr/bin/env bash
# Pictures of the start menu as the README's run command shows it:   bash tools/screenshot-start.sh [folder]
# Builds and installs into the demonstration school like tools/run.sh, then runs the installed lx4start under
# xvfb-run with LX_SCREENSHOT set (the start menu saves its main window as PNG once shown, and closes):
#   start-menu.png           a fresh start (the simple-launch page)
#   start-menu-category.png  a start on page 2 (the category page with the tiles of 蔵書管理)
#   start-menu-system.png    a start on page 5 (システム管理)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
bash tools/deps.sh
build=${LX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target lx4start
demo=${LX_DEMO_DIR:-$HOME/lxbase-demo}
cmake --install "$build" --prefix "$demo/data" >/dev/null
bash tools/demo/make-demo-folders.sh "$demo/data" "$demo/local"
export LX_DATA_ROOT="$demo/data" LX_LOCAL_ROOT="$demo/local"
cd "$demo/data/LX4/Bin"
shot() {  # shot <file> [start argument]
  LX_SCREENSHOT="$out/$1" xvfb-run -a -s "-screen 0 1280x800x24" ./lx4start ${2:+"$2"}
  echo "$out/$1"
}
shot start-menu.png
shot start-menu-category.png 2
shot start-menu-system.png 5
