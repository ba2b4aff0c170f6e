#!/usr/bin/env bash
# Fails when a source file compiles only because the precompiled headers supply an include it
# forgot. Every translation unit of the build's compile database is parsed again on its own
# (-fsyntax-only), with the precompiled set's forced include taken out, in parallel; each file
# that does not parse is named with its first errors. Run as:
#   bash tests/checks/compile_alone.sh BUILD_DIR [JOBS] [REGEX]
# (REGEX keeps only the sources whose path matches it, to check again the ones just mended).
# A build configured with -DGAME_PCH=OFF is checked the same way (nothing to take out).
set -uo pipefail
build=${1:?usage: compile_alone.sh BUILD_DIR [JOBS] [REGEX]}
jobs=${2:-$(nproc)}
only=${3:-}
database=$build/compile_commands.json
[ -f "$database" ] || {
  echo "compile_alone: no $database (configure with CMAKE_EXPORT_COMPILE_COMMANDS)"
  exit 2
}

# One line per source: its folder, a tab, its command without the object, the precompiled
# set and the compile step, ending in -fsyntax-only and the source. The generated sources that
# only make a precompiled set are skipped, and each source is checked once.
commands=$(mktemp)
awk '
  /"directory":/ { sub(/^[^:]*: *"/, ""); sub(/",? *$/, ""); dir = $0 }
  /"command":/ {
    sub(/^[^:]*: *"/, ""); sub(/",? *$/, "")
    gsub(/\\\\/, "\001"); gsub(/\\"/, "\""); gsub(/\001/, "\\")  # JSON escapes
    gsub(/ -include [^ ]*cmake_pch[^ ]*/, ""); gsub(/ -Winvalid-pch/, "")
    gsub(/ -o [^ ]+/, ""); sub(/ -c /, " -fsyntax-only ")
    cmd = $0
  }
  /"file":/ {
    sub(/^[^:]*: *"/, ""); sub(/",? *$/, "")
    if ($0 !~ /\/generated\/[^\/]*_pch\.cpp$/ && !seen[$0]++) print dir "\t" cmd
  }' "$database" | { grep -E -- "${only:-.}" || true; } >"$commands"
count=$(wc -l <"$commands")

# Each worker writes nothing for a file that parses, else a report of its own (the file and its
# first errors), so that reports of parallel workers do not interleave.
reports=$(mktemp -d)
trap 'rm -rf "$commands" "$reports"' EXIT
check_one() {
  local dir=${1%%$'\t'*} cmd=${1#*$'\t'} out
  out=$(cd "$dir" && eval "$cmd" 2>&1) && return 0
  printf 'does not compile on its own: %s\n%s\n' "${cmd##* }" "$(grep -m 5 'error' <<<"$out")" \
    >"$(mktemp -p "$2")"
}
export -f check_one
tr '\n' '\0' <"$commands" | xargs -0 -P "$jobs" -I{} bash -c 'check_one "$1" "$2"' _ {} "$reports"
failed=$(find "$reports" -type f | wc -l)
if [ "$failed" -gt 0 ]; then
  cat "$reports"/*
  echo "compile_alone: $failed of $count files need an include the precompiled headers supply"
  exit 1
fi
echo "compile_alone: all $count files compile on their own"
