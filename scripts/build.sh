#!/usr/bin/env bash
# build.sh BUILD_DIR [cmake options...]: configures (once) and builds everything.
# JOBS=N sets the number of parallel jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
