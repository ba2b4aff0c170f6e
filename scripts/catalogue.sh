#!/usr/bin/env bash
# Regenerates docs/components.md, the catalogue of components, from the registrations and the
# source tree. catalogue.sh [BUILD_DIR]: builds the catalogue tool in BUILD_DIR (default: build,
# configured already) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target catalogue -j "${JOBS:-3}"
"$build/catalogue" --root="$PWD" --out="$PWD/docs/components.md"
echo "wrote docs/components.md"
