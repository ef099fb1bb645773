#!/usr/bin/env bash
# Builds the suite and runs every test: bash tools/test.sh
# After ctest it lists every test case that did not run, with its reason (tools/skipped.py). Under CI (CI=true,
# which .ci/run sets) a test that cannot run fails, and any case still skipped fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${LX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
# Each test process writes its GoogleTest report here (each lx_test test in a folder of its own), where the
# skipped cases are read from.
reports=$(cd "$build" && pwd)/test-reports
rm -rf "$reports"
mkdir -p "$reports"
status=0
GTEST_OUTPUT=xml:$reports/ ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" 2>&1 |
  tee "$build/ctest.log" || status=$?
python3 tools/skipped.py "$reports" "$build/ctest.log" || status=1
exit $status
