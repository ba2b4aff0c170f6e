#!/usr/bin/env bash
# build.sh BUILD_DIR [cmake options...]: configures (once) and builds everything.
# JOBS=N sets the number of parallel jobs (default: the number of processors).
# With ccache installed, compiles go through it, keyed on paths relative to the checkout, so a
# second clone of the same sources (another folder) reuses the first one's objects of the game's
# libraries; the tests' objects are compiled anew, since they carry their clone's own path.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
