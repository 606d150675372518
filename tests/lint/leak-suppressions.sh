#!/usr/bin/env bash
# leak-suppressions.sh FILE: each entry of a LeakSanitizer suppressions file names one function,
# the third-party frame that allocates and keeps the block, after a comment that says why. A
# library's name (a module, a path or a wildcard) would also hide every leak of the program's own
# code that allocates through that library, and all a hidden block points to. LeakSanitizer matches
# an entry anywhere in a frame's function, its source file and its module's path, so a name that is
# part of a module's path or of a file of this tree (libcrypto, libQt6Quick, brevano) is refused
# like the whole library or folder it names.
set -euo pipefail
file="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"

# The paths a frame's module or source file can have: every shared object installed (the dynamic
# linker's list, and Qt's plugins and QML modules beside it), and the tree's own files.
paths="$(mktemp)"
trap 'rm -f "$paths"' EXIT
{
  ldconfig -p 2>/dev/null | sed -n 's/.* => //p'
  find /lib /usr/lib /usr/local/lib -name '*.so*' 2>/dev/null
  git -C "$root" ls-files 2>/dev/null | sed "s|^|$root/|"
} >"$paths"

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
  elif module="$(grep -F -m 1 -- "$pattern" "$paths")"; then
    echo "$file:$line: '$pattern' is part of the path $module (an entry matches modules and files too: it would hide all their leaks)"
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
