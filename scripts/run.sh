#!/usr/bin/env bash
# Installs what is needed, builds and runs the game; arguments go to the game runner.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build-game -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF
exec ./build-game/game "$@"
