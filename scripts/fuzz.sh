#!/usr/bin/env bash
# fuzz.sh [SECONDS] [NAME...]: builds the libFuzzer targets (tests/fuzz/*.cpp, or only the NAMEd
# ones) with clang into build-fuzz/ and runs each for SECONDS (default 60) on a copy of its seed
# corpus (tests/fuzz/corpus/NAME), under nice. Findings land in build-fuzz/findings/NAME/; the run
# fails if any target found a crash. Each target ends with one line: its executions, peak memory
# and findings. JOBS=N sets the build's parallel jobs, PARALLEL=N how many targets run at once
# (default 1). With ccache installed, compiles go through it, as in build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
FUZZ=1 bash scripts/install-deps.sh
dir=build-fuzz
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGAME_FUZZ=ON -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF >/dev/null
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for source in tests/fuzz/*.cpp; do names+=("$(basename "$source" .cpp)"); done
fi
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

# Runs one target: its summary line goes to findings/NAME/summary.txt, the fuzzer's exit
# status to findings/NAME/status. The findings of an earlier run of the target are cleared.
run_target() {
  local name=$1 work="$dir/corpus/$1" findings="$dir/findings/$1" status=0
  rm -rf "$findings"
  mkdir -p "$work" "$findings"
  [ -d "tests/fuzz/corpus/$name" ] && cp -n "tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 nice \
    "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" > "$findings/log.txt" 2>&1 ||
    status=$?
  echo "$status" > "$findings/status"
  local runs rss found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/log.txt")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$findings/log.txt")
  found=$(find "$findings" -maxdepth 1 -type f ! -name log.txt ! -name summary.txt ! -name status \
    -printf '%f ')
  [ "$status" = 0 ] || found+="(fuzzer exit $status)"
  echo "fuzz.sh: $name: ${runs:-?} runs in ${seconds}s, peak RSS ${rss:-?} MB, findings: ${found:-none}" |
    tee "$findings/summary.txt"
}

running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "${PARALLEL:-1}" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "fuzz.sh: fuzz_$name for ${seconds}s"
  run_target "$name" &
  running=$((running + 1))
done
wait
failed=()
for name in "${names[@]}"; do
  [ "$(cat "$dir/findings/$name/status" 2>/dev/null)" = 0 ] || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do tail -30 "$dir/findings/$name/log.txt"; done
  echo "fuzz.sh: FINDINGS in ${failed[*]} (see $dir/findings/)"
  exit 1
fi
echo "fuzz.sh: ${#names[@]} targets ran ${seconds}s each, nothing found"
