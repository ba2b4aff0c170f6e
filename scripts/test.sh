#!/usr/bin/env bash
# Installs what is needed, builds and runs every test suite.
# test.sh [--sanitize]: the second form builds into build-asan with ASan and UBSan.
# Only what CTest runs is built (no benchmarks: they get a release build of their own), with
# line tables for debug information: enough for a failure's stack trace, and much cheaper to
# compile and link than full debug information. The sanitized build stays unoptimised, with
# its assertions: optimising it costs more compile time than its tests then save.
# CTest starts the longest tests first; in a fresh build folder it takes their costs from
# scripts/test_costs.txt (CTest's own record of a full run under the sanitizers; copy
# build-asan/Testing/Temporary/CTestCostData.txt over it when tests come or go).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  bash scripts/build.sh "$dir" -DGAME_SANITIZE=ON -DGAME_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
else
  dir=build
  bash scripts/build.sh "$dir" -DGAME_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
fi
costs="$dir/Testing/Temporary/CTestCostData.txt"
if [ ! -f "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp scripts/test_costs.txt "$costs"
fi
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
