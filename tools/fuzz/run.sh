#!/usr/bin/env bash
# Longer fuzz runs by hand: builds the harnesses with clang, libFuzzer and the sanitizers in build-fuzz/ (or
# the folder LX_FUZZ_BUILD names) and runs each for the given seconds (default 60) over a working copy of its
# seeds.
#   bash tools/fuzz/run.sh [seconds] [harness ...]      harnesses: import correction roster inventory_medium
#                                                       settings_import viewer menu_list print_data bulk_lines
#                                                       login_files synonym_import
# Findings are left as crash-*/leak-*/timeout-* files in <build folder>/fuzz-work/<harness>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(import correction roster inventory_medium settings_import viewer menu_list print_data
                                        bulk_lines login_files synonym_import)
build=${LX_FUZZ_BUILD:-build-fuzz}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang libclang-rt-14-dev)"; exit 1; }
[ -f "$build"/build.ninja ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLX_FUZZ=ON
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build" --target "${targets[@]}"
# A quarantine of 64 MB (the sanitizer's default is 256 MB): in runs of ten minutes the freed memory it held,
# not what the readers kept (26 MB live at the stop), took fuzz_print_data past the 512 MB limit.
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=64
for h in "${harnesses[@]}"; do
  work=$build/fuzz-work/$h
  mkdir -p "$work/corpus"
  cp -n tools/fuzz/corpus/"$h"/* "$work/corpus/" 2>/dev/null || true
  echo "== $h ($seconds s)"
  (cd "$work" && "$build"/bin/fuzz_"$h" -max_total_time="$seconds" -rss_limit_mb=512 -max_len=65536 -timeout=10 corpus)
done
