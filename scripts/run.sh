#!/usr/bin/env bash
# Installs what is needed, builds and runs the game; arguments go to the game runner. Relative
# paths in them (screenshots, input scripts) are taken from the folder it is run from.
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
bash scripts/build.sh build-game -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCH=OFF
cd "$here"
exec "$root/build-game/game" "$@"
