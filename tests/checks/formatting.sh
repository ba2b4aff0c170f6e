#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as the project's .clang-format says, naming
# each such file (the fix: clang-format -i FILE). Run as: bash tests/checks/formatting.sh REPO_ROOT
# Without clang-format it says so and ends with 77, which CTest reports as skipped.
set -uo pipefail
root=${1:?usage: formatting.sh REPO_ROOT}
cd "$root" || exit 2
if ! command -v clang-format >/dev/null 2>&1; then
  echo "formatting: clang-format is not installed; nothing checked"
  exit 77
fi
# The tracked sources, or without git (an exported tree) every source file found.
mapfile -t files < <(
  git ls-files '*.h' '*.cpp' 2>/dev/null ||
    find . -path ./build\* -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
    sed 's#^\./##'
)
off=$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run --Werror 2>&1 |
  grep -oE '^[^:]+\.(h|cpp):[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u)
if [ -n "$off" ]; then
  echo "$off" | sed 's/^/  not formatted: /'
  echo "formatting: $(wc -l <<<"$off") of ${#files[@]} files differ from .clang-format" \
    "(clang-format -i FILE mends one)"
  exit 1
fi
echo "formatting: ${#files[@]} files, all formatted"
