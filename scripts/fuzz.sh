#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the libFuzzer targets (tests/fuzz/*.cpp) with clang into build-fuzz/
# and runs each for SECONDS (default 60) on a copy of its seed corpus (tests/fuzz/corpus/NAME).
# Findings land in build-fuzz/findings/NAME/; the run fails if any target found a crash.
# JOBS=N sets the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
FUZZ=1 bash scripts/install-deps.sh
dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGAME_FUZZ=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >/dev/null
targets=()
for source in tests/fuzz/*.cpp; do targets+=("fuzz_$(basename "$source" .cpp)"); done
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work="$dir/corpus/$name"
  findings="$dir/findings/$name"
  mkdir -p "$work" "$findings"
  [ -d "tests/fuzz/corpus/$name" ] && cp -n "tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  echo "fuzz.sh: $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
      "$dir/tests/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" > "$findings/log.txt" 2>&1; then
    failed+=("$target")
    tail -30 "$findings/log.txt"
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$findings/log.txt" | tr '\n' ' '
  echo
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: FINDINGS in ${failed[*]} (see $dir/findings/)"
  exit 1
fi
echo "fuzz.sh: ${#targets[@]} targets ran ${seconds}s each, nothing found"
