#!/usr/bin/env bash
# The statistics re-tally and the import on the share stand-in, on a desktop (the test walk_long_jobs_share,
# or by hand):
#   bash tools/walk/long_jobs_share.sh [folder, default /tmp/lx-long-jobs]
# MATERIALS (default 100000) materials for the re-tally, LINES (default 10000) tagged lines for the import,
# DELAY µs a call (default 1000), names and attributes cached for 1 s as a school's SMB client keeps them.
# Each program runs on a data folder of its own mounted through the stand-in (tools/slowfs), its local folder
# on local disk, on a desktop of tools/walk/desktop.sh, driven by an input script (ui/InputScript.h): the job
# is started, and while it runs the script's steps (timers of the window's thread) tell the progress bar's
# position every 150 ms; a screenshot of the desktop is taken once the bar has gone a twentieth of its way and
# again a fifth of it further on, both during the job. The run passes when both were taken, the two differ
# (the window repainted) and the job's result is shown at its end, although the window's close or cancel
# button was clicked during the job. The screenshots stay in the folder (retally-1.png,
# retally-2.png, import-1.png, import-2.png) to be looked at; the data folders are removed.
# Needs FUSE (/dev/fuse, fuse3), Xvfb, openbox, scrot, convert (PNG to PPM), and in the build tree
# lx4ztksyuukei, lx4inport, retally_bench and slowfs. Exits 77 (skipped) with the reason where one is
# missing; under CI (CI=true) that is a failure, as for every test that cannot run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${LX_BUILD_DIR:-build}
[[ $build == /* ]] || build=$PWD/$build
out=${1:-/tmp/lx-long-jobs}
materials=${MATERIALS:-100000}
lines=${LINES:-10000}
delay=${DELAY:-1000}
skip() {
  case ${CI:-} in true | 1) echo "cannot run here: $*"; exit 1 ;; esac
  echo "skipped: $*"; exit 77
}
for b in lx4ztksyuukei lx4inport retally_bench slowfs; do [ -x "$build/bin/$b" ] || skip "no $build/bin/$b"; done
for t in Xvfb openbox scrot convert fusermount3; do command -v $t >/dev/null || skip "$t is not installed"; done
[ -e /dev/fuse ] || skip "no /dev/fuse"
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do fusermount3 -u "$m" 2>/dev/null || true; done
  bash tools/walk/desktop.sh stop "$out/desktop" >/dev/null 2>&1 || true
  rm -rf "$out/retally/backing" "$out/import/backing"
}
trap cleanup EXIT
bash tools/walk/desktop.sh start "$out/desktop" >/dev/null
display=$(cat "$out/desktop/display")
failed=0

# job <name> <program> <final control> <final text>: runs the program on $out/<name>/backing through the
# stand-in with $out/<name>/steps and answers, shoots the desktop at each told bar position, checks.
job() {
  local name=$1 program=$2 control=$3 text=$4 dir=$out/$1
  mkdir -p "$dir/mount"
  bash tools/slowfs/mount.sh "$dir/backing" "$dir/mount" "$delay" mt cache >/dev/null
  mounts+=("$dir/mount")
  : >"$dir/log.txt"
  local began=$(date +%s.%N)
  DISPLAY=$display QT_QPA_PLATFORM=xcb LX_DATA_ROOT="$dir/mount" LX_LOCAL_ROOT="$dir/local" \
    LX_UI_INPUT="$dir/steps.txt" LX_UI_ANSWERS="$dir/answers.txt" LX_UI_LOG="$dir/log.txt" \
    LX_OPENER=/bin/true timeout 300 "$build/bin/$program" >"$dir/stdout.txt" 2>&1 &
  local pid=$! told=0 shots=0 shot=()
  while kill -0 $pid 2>/dev/null; do
    local bar
    while read -r bar; do
      told=$((told + 1))
      local at=${bar%/*} of=${bar#*/}
      # The first shot once the bar has gone a twentieth of its way, the second a fifth of it further on.
      local from=$(( shots == 0 ? of / 20 : ${shot[0]:-0} + of / 5 ))
      if [ "$shots" -lt 2 ] && [ "$at" -ge "$from" ] && [ "$at" -gt 0 ] && [ "$at" -lt "$of" ]; then
        shots=$((shots + 1))
        shot+=("$at")
        DISPLAY=$display scrot -o "$out/$name-$shots.png"
      fi
    done < <(grep "^\[show\] PG" "$dir/log.txt" | cut -f2 | tail -n +$((told + 1)))
    sleep 0.02
  done
  wait $pid || { echo "$name: $program ended with $?" >&2; failed=1; }
  local ended=$(date +%s.%N)
  fusermount3 -u "$dir/mount" || true
  printf '%s: %.1f s on the stand-in at %s µs a call; the bar told %s\n' "$name" \
    "$(awk -v a="$began" -v b="$ended" 'BEGIN { print b - a }')" "$delay" \
    "$(grep "^\[show\] PG" "$dir/log.txt" | cut -f2 | uniq | tr '\n' ' ')"
  if [ "$shots" -lt 2 ]; then
    echo "$name: the bar was not seen to move a fifth of its way during the job" >&2
    failed=1
  else
    local differ
    differ=$(cmp -l <(convert "$out/$name-1.png" ppm:-) <(convert "$out/$name-2.png" ppm:-) | wc -l || true)
    echo "$name: shot at ${shot[0]} and ${shot[1]}, the two screenshots differ in $differ bytes of their pixels"
    [ "$differ" != 0 ] || { echo "$name: the window did not repaint" >&2; failed=1; }
  fi
  grep -q "^\[show\] $control	.*$text" "$dir/log.txt" || { echo "$name: $control does not show $text" >&2; failed=1; }
}

# Steps that tell the bar's position, one each step's time (150 ms) for some six seconds, with a click on the
# window's close or cancel button $2 among them: taken during the job, it would end the window before the job's
# result is shown.
tells() {
  for n in $(seq 40); do
    echo "show $1"
    [ "$n" != 4 ] || echo "click $2"
  done
}

# The re-tally: the demonstration settings and a collection of $materials materials.
r=$out/retally
bash tools/demo/make-demo-folders.sh "$r/backing" "$r/local"
"$build/bin/retally_bench" --layout "$r/backing" "$materials" | sed 's/^/retally: /'
{ echo "click BsyuukeiOK"; tells PGB Bclose; printf '%s\n' "until Lkekkatotal $materials" "show Lkekkatotal" "close"; } \
  >"$r/steps.txt"
: >"$r/answers.txt"
job retally lx4ztksyuukei Lkekkatotal "$materials"

# The import: the demonstration settings, an empty collection and a file of $lines tagged lines.
i=$out/import
bash tools/demo/make-demo-folders.sh "$i/backing" "$i/local"
mkdir -p "$i/backing/LXBASEGYO/HAITA"
awk -v n="$lines" 'BEGIN { for (k = 1; k <= n; k++) printf "v;%d,T1走れメロス 第%d版,A1太宰 治,P1新潮社,b913\r\n", k, k }' |
  iconv -f UTF-8 -t CP932 >"$out/import.csv"
{
  printf '%s\n' "click L1" "click Bdatanext" "click Bfile" "click Bfilenext" "click Bnext" "click CBtaiou" "click Binport"
  tells PGinport BBcan
  printf '%s\n' "until CBlogs 1:登録成功" "show CBlogs" "click BBcan" "close BBterm"
} >"$i/steps.txt"
printf '%s\n' "$out/import.csv" OK >"$i/answers.txt"
job import lx4inport CBlogs "1:登録成功"
grep -h "インポートしました" "$i/log.txt" | head -1 | sed 's/^/import: /'

[ $failed = 0 ] && echo "both jobs: the window painted and its bar moved during the job" || exit 1
