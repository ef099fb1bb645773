#!/usr/bin/env bash
# Many counter terminals on one data folder:   bash tools/stress/run.sh [terminals] [operations per terminal]
# Runs that many processes as terminals lending, returning and reserving the same items for the same pupils
# through the real commits (lock mode 3), then checks every record, list, summary and total against a recount
# and that no lock is left. The same check runs in the test suite with 2 x 1000 and 4 x 200.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${LX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target circulation_tests
start=$(date +%s)
LX_STRESS_TERMINALS=${1:-10} LX_STRESS_OPERATIONS=${2:-3000} \
  "$build/bin/circulation_tests" --gtest_filter='CirculationStress.TwoTerminals*'
echo "${1:-10} terminals x ${2:-3000} operations: $(( $(date +%s) - start )) s"
