#!/usr/bin/env bash
# Fails when a code block of a doc that is titled with a repository file is not that file. A page
# that prints a file for a reader to copy (docs/newcomer.md) must print it as it is now, whole:
# then it compiles as printed, since the build compiles the file. An excerpt would go stale
# unseen at its edges (a new include above it), so a titled block is always the whole file.
# Run as: bash tests/checks/doc_snippets.sh REPO_ROOT [DOC.md ...]
# (the docs default to README.md and every page under docs/).
#
# A block is titled when its first line is `// PATH` or `# PATH` and nothing else, PATH being a
# relative path with a folder and an extension (`// content/checks/platform/tap_demo.h`,
# `# tests/data/scripts/tap_demo.input`). The lines after the title must be the file's lines,
# all of them and in order; a block indented under a list item is read without its indent.
# Blocks with no such title are not checked.
set -uo pipefail
root=${1:?usage: doc_snippets.sh REPO_ROOT [DOC.md ...]}
shift
cd "$root" || exit 2
docs=("$@")
if [ ${#docs[@]} -eq 0 ]; then
  mapfile -t docs < <(
    echo README.md
    find docs -name '*.md' | sort
  )
fi

blocks=$(mktemp -d)
trap 'rm -rf "$blocks"' EXIT

faults=0
checked=0
fault() {
  echo "  $1: $2"
  faults=$((faults + 1))
}

# Writes each titled block of a doc to $blocks/N (without its title) and prints
# "N<TAB>line of the title<TAB>path", one a line.
titled_blocks() { # doc, first N
  awk -v dir="$blocks" -v n="$2" '
    !fenced && /^ *```/ { fenced = 1; indent = index($0, "`") - 1; first = 1; out = ""; next }
    fenced && /^ *``` *$/ { fenced = 0; if (out != "") close(out); next }
    fenced {
      line = $0
      for (i = 0; i < indent && substr(line, 1, 1) == " "; i++) line = substr(line, 2)
      if (first) {
        first = 0
        if (match(line, /^(\/\/|#) [A-Za-z0-9_.-]+(\/[A-Za-z0-9_.-]+)*\/[A-Za-z0-9_-]+\.[A-Za-z0-9]+$/)) {
          path = line
          sub(/^(\/\/|#) /, "", path)
          out = dir "/" n
          printf "" > out
          print n "\t" FNR "\t" path
          n++
        }
        next
      }
      if (out != "") print line > out
    }' "$1"
}

shown() { if [ -n "$1" ]; then echo "\`$1\`"; else echo "an empty line"; fi; }

# Where the block and the file part, as a fault's text; empty when they are the same.
first_difference() { # block file, repository file
  local -a block file
  mapfile -t block <"$1"
  mapfile -t file <"$2"
  local i
  for ((i = 0; i < ${#block[@]} || i < ${#file[@]}; i++)); do
    if [ $i -ge ${#block[@]} ]; then
      echo "the block ends before the file's line $((i + 1)), $(shown "${file[i]}")"
      return
    elif [ $i -ge ${#file[@]} ]; then
      echo "the file ends before the block's line $((i + 1)), $(shown "${block[i]}")"
      return
    elif [ "${block[i]}" != "${file[i]}" ]; then
      echo "line $((i + 1)) is $(shown "${block[i]}") in the block, $(shown "${file[i]}") in the file"
      return
    fi
  done
}

n=0
for doc in "${docs[@]}"; do
  if [ ! -f "$doc" ]; then
    fault "$doc" "no such doc"
    continue
  fi
  while IFS=$'\t' read -r id line path; do
    n=$((id + 1))
    checked=$((checked + 1))
    if [ ! -f "$path" ]; then
      fault "$doc:$line" "\`$path\` is no file of the repository"
      continue
    fi
    difference=$(first_difference "$blocks/$id" "$path")
    [ -z "$difference" ] || fault "$doc:$line" "\`$path\` is not as printed: $difference"
  done < <(titled_blocks "$doc" "$n")
done

if [ "$faults" -gt 0 ]; then
  echo "doc_snippets: $faults of $checked titled code blocks are not their files" \
    "(print the file whole as it is now)"
  exit 1
fi
echo "doc_snippets: ${#docs[@]} docs, $checked titled code blocks, each its file whole"
