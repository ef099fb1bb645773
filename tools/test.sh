#!/usr/bin/env bash
# Builds the suite and runs every test: bash tools/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
build=${LX_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
