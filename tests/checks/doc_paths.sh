#!/usr/bin/env bash
# Fails when a doc names a file or folder of the repository that is not there, or links to a
# section it does not have, and when a source comment names a path that is not there. Files move
# often; a doc or a comment that points at an old path sends a reader nowhere.
# Run as: bash tests/checks/doc_paths.sh REPO_ROOT [FILE ...]
# (the files default to README.md, every page under docs/ and every tracked source: the .h,
# .cpp, .cmake and .sh files, the CMakeLists.txt files and .ci/run; test fixtures excepted).
# A FILE ending in .md is read as a doc, any other as a source.
#
# Checked in each doc, outside fenced code blocks:
# - every backticked path whose first folder is a top folder of the repository, or which ends
#   in a source or data extension: it must exist (relative to the repository root). A path with
#   a placeholder (`tests/<layer>/`, `bench/*.cpp`) is checked up to its last folder before the
#   placeholder;
# - every relative Markdown link `[text](path)`: relative to the doc's own folder;
# - every section link `[text](#anchor)` and `[text](path.md#anchor)`: the target has a heading
#   of that anchor (lower case, punctuation dropped, spaces as hyphens).
# Checked in each source's comments (after `//` in C++, after `#` elsewhere): every path whose
# first folder is a top folder of the repository and which ends in a file extension or a slash
# (so picture names such as tools/tyre_full, which have neither, are not taken for paths), with
# the same placeholders.
set -uo pipefail
root=${1:?usage: doc_paths.sh REPO_ROOT [DOC.md ...]}
shift
cd "$root" || exit 2
docs=()
sources=()
for file in "$@"; do
  if [[ $file == *.md ]]; then docs+=("$file"); else sources+=("$file"); fi
done
if [ $# -eq 0 ]; then
  mapfile -t docs < <(
    echo README.md
    find docs -name '*.md' | sort
  )
  # The tracked sources, or without git (an exported tree) every source file found.
  mapfile -t sources < <(
    { git ls-files '*.h' '*.cpp' '*.cmake' '*.sh' 'CMakeLists.txt' '*/CMakeLists.txt' .ci/run \
        2>/dev/null ||
        find . -path ./build\* -prune -o -type f \( -name '*.h' -o -name '*.cpp' \
          -o -name '*.cmake' -o -name '*.sh' -o -name CMakeLists.txt \) -print | sed 's#^\./##'; } |
      grep -v '^tests/checks/[^/]*fixture/' | sort
  )
fi

faults=0
fault() {
  echo "  $1: $2"
  faults=$((faults + 1))
}

# The doc's text without its fenced code blocks (their paths are examples, not references).
prose() { awk '/^ *```/ { fenced = !fenced; next } !fenced' "$1"; }

# The anchors of a doc's headings, one a line.
anchors() {
  awk '/^ *```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    tr '[:upper:]' '[:lower:]' | sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

declare -A top_folder
for dir in */; do top_folder[${dir%/}]=1; done
is_top_folder() { [[ -n ${top_folder[$1]:-} ]]; }

check_path() { # doc, backticked text
  local doc=$1 path=$2 first
  [[ $path == */* && $path != /* && $path != *' '* && $path != *'::'* ]] || return
  first=${path%%/*}
  [[ $first == build* || $first == *:* ]] && return # build output, addresses
  if ! is_top_folder "$first"; then
    [[ $path =~ \.(h|cpp|cmake|sh|md|input|png|csv|json|txt)$ ]] || return
  fi
  if [[ $path =~ ^[A-Za-z0-9_./-]*\{[A-Za-z0-9_.-]*,[A-Za-z0-9_.,-]*\}[A-Za-z0-9_./-]*$ ]]; then
    local one # a brace list names each of its files: `tests/checks/{layering,doc_paths}_fixture/`
    for one in $(eval "printf '%s\\n' $path"); do check_path "$doc" "$one"; done
    return
  fi
  # A placeholder (`<layer>`, `*`, an upper-case NAME) stands for any name: check the folders
  # before it.
  if [[ $path =~ [\<\*\{] || $path =~ (^|/)[A-Z]+(\.|/|$) ]]; then
    is_top_folder "$first" || return
    path=$(sed -E 's#(^|/)([^/]*[<*{][^/]*|[A-Z]+(\.[^/]*)?)(/.*)?$##' <<<"$path")
    [ -n "$path" ] || return
  fi
  [ -e "$path" ] || fault "$doc" "\`$2\` does not exist"
}

check_link() { # doc, link target
  local doc=$1 target=$2 file anchor
  case $target in http:* | https:* | mailto:*) return ;; esac
  file=${target%%#*}
  anchor=
  [[ $target == *#* ]] && anchor=${target#*#}
  if [ -n "$file" ]; then
    file=$(dirname "$doc")/$file
    if [ ! -e "$file" ]; then
      fault "$doc" "link ($target) leads to no file"
      return
    fi
  else
    file=$doc
  fi
  if [ -n "$anchor" ] && [[ $file == *.md ]] && ! anchors "$file" | grep -qxF "$anchor"; then
    fault "$doc" "link ($target): no such section"
  fi
}

for doc in "${docs[@]}"; do
  if [ ! -f "$doc" ]; then
    fault "$doc" "no such doc"
    continue
  fi
  text=$(prose "$doc")
  while IFS= read -r span; do
    check_path "$doc" "${span:1:${#span}-2}"
  done < <(grep -o '`[^`]*`' <<<"$text")
  while IFS= read -r link; do
    check_link "$doc" "${link:2:${#link}-3}"
  done < <(grep -o '\]([^) ]*)' <<<"$text")
done

# Each path a comment names, as "file:line<TAB>path", one a line.
comment_paths() {
  local tops
  tops=$(printf '%s|' "${!top_folder[@]}")
  awk -v tops="${tops%|}" '
    FNR == 1 { cpp = FILENAME ~ /\.(h|cpp)$/ }
    {
      text = ""
      if (cpp) { at = index($0, "//"); if (at) text = substr($0, at + 2) }
      else if (match($0, /(^|[ \t])#/)) text = substr($0, RSTART + RLENGTH)
      re = "(^|[^A-Za-z0-9_./-])(" tops ")/[A-Za-z0-9_./<>*{},-]*"
      while (text != "" && match(text, re)) {
        path = substr(text, RSTART, RLENGTH)
        text = substr(text, RSTART + RLENGTH)
        sub(/^[^A-Za-z0-9_]/, "", path)
        sub(/[.,:;>]+$/, "", path)
        if (path ~ /(\.[A-Za-z0-9]+|\/)$/) print FILENAME ":" FNR "\t" path
      }
    }' "$@"
}

if [ ${#sources[@]} -gt 0 ]; then
  while IFS=$'\t' read -r where path; do
    check_path "$where" "$path"
  done < <(comment_paths "${sources[@]}")
fi

if [ "$faults" -gt 0 ]; then
  echo "doc_paths: $faults broken references (fix the doc or comment, or the path it names)"
  exit 1
fi
echo "doc_paths: ${#docs[@]} docs and ${#sources[@]} sources, every path and link found"
