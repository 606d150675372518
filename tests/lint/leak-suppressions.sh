#!/usr/bin/env bash
# leak-suppressions.sh FILE: each entry of a LeakSanitizer suppressions file names one function,
# the third-party frame that allocates and keeps the block, after a comment that says why. A
# library's name (a module, a path or a wildcard) would also hide every leak of the program's own
# code that allocates through that library, and all a hidden block points to.
set -euo pipefail
file="$1"
problems=0
said=0
line=0
while IFS= read -r text || [ -n "$text" ]; do
  line=$((line + 1))
  case "$text" in
    '#'*) said=1; continue ;;
    '') said=0; continue ;;
  esac
  pattern="${text#leak:}"
  if [ "$pattern" = "$text" ]; then
    echo "$file:$line: '$text' is no leak entry"
    problems=$((problems + 1))
  elif ! [[ "$pattern" =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_~][A-Za-z0-9_]*)*$ ]]; then
    echo "$file:$line: '$pattern' names no single function (a library, path or wildcard hides the program's own leaks)"
    problems=$((problems + 1))
  elif [ "$said" = 0 ]; then
    echo "$file:$line: '$pattern' has no comment saying whose leak it is"
    problems=$((problems + 1))
  fi
done <"$file"
if [ "$problems" -gt 0 ]; then
  echo "leak suppressions: $problems problem(s) in $file"
  exit 1
fi
echo "leak suppressions: every entry names one function"
