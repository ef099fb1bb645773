#!/usr/bin/env bash
# Pictures of the installed programs on the demonstration school, as tools/run.sh sets it up:
#   bash tools/screenshot.sh [program...]        (no program: every installed one)
# Each program runs on a desktop of 1280x800 with a window manager (tools/walk/desktop.sh: Xvfb and openbox, as
# the walks' desktop) with LX_SCREENSHOT set: the frame saves the screen as <program>.png once the main form
# has been shown (its frame and place as the window manager gave them), then closes it. Message boxes take their default answers. A program
# with tools/demo/shots/<program>.args is started with that argument, one with <program>.input runs that input
# script first (ui/InputScript.h), so that its picture shows the school's data. The alarm viewer is given
# today's schedule alarm, and the label and card printers the hand-off files of a print job with its preview
# (make_demo_school label|card), whose preview is the picture. The pictures go to $LX_SHOT_DIR (default:
# screenshots/ in the current folder); their paths are printed.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
src=$PWD
shots=$PWD/tools/demo/shots
out=${LX_SHOT_DIR:-$here/screenshots}
mkdir -p "$out" && out=$(cd "$out" && pwd)
bash tools/deps.sh
build=${LX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target lx_programs make_demo_school
demo=${LX_DEMO_DIR:-$HOME/lxbase-demo}
cmake --install "$build" --prefix "$demo/data" >/dev/null
LX_DEMO_TOOL="$PWD/$build/bin/make_demo_school" bash tools/demo/make-demo-folders.sh "$demo/data" "$demo/local"
export LX_DATA_ROOT="$demo/data" LX_LOCAL_ROOT="$demo/local"
tool="$PWD/$build/bin/make_demo_school"
cd "$demo/data/LX4/Bin"
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for f in *; do [ -f "$f" ] && [ -x "$f" ] && programs+=("$f"); done
fi

# Today's schedule alarm, unless the diary has set one already (CP932, CR LF, as the diary writes it).
today_alarm() {
  local file="$LX_DATA_ROOT/LXBASEGYO/Dialy/alarmlist.txt" key
  key=$(date +%Y%m%d)
  mkdir -p "$(dirname "$file")"
  grep -q "^$key," "$file" 2>/dev/null && return 0
  printf '%s,%s,%s,\r\n' "$key" "図書委員会：本の修理と返却本の整理" "放課後　図書室" | iconv -f UTF-8 -t CP932 >> "$file"
}
answers=$(mktemp)
desktop=$(mktemp -d)
trap 'bash "$src/tools/walk/desktop.sh" stop "$desktop" >/dev/null; rm -rf "$answers" "$desktop"' EXIT
bash "$src/tools/walk/desktop.sh" start "$desktop" >/dev/null
display=$(cat "$desktop/display")
for p in "${programs[@]}"; do
  : > "$answers"
  rm -f "$out/$p.png"
  args=()
  [ -f "$shots/$p.args" ] && read -r -a args < "$shots/$p.args"
  input=""
  [ -f "$shots/$p.input" ] && input="$shots/$p.input"
  case $p in
    lx4chyotei) today_alarm ;;
    lx4barlabel) "$tool" label ;;
    lx4barcard) "$tool" card ;;
  esac
  LX_SCREENSHOT="$out/$p.png" LX_UI_ANSWERS="$answers" LX_UI_INPUT="$input" DISPLAY=$display QT_QPA_PLATFORM=xcb \
    timeout 120 "./$p" "${args[@]}" </dev/null >/dev/null 2>&1 || true
  if [ -f "$out/$p.png" ]; then echo "$out/$p.png"; else echo "$p: no picture" >&2; fi
done
