# A test program run as a user would run it, with a home of its own and no XDG folders named,
# leaves that home as it found it: empty.
#   user-folders.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
home="$(mktemp -d)"
trap 'rm -rf -- "$home"' EXIT
status=0
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" "$@" || status=$?
left="$(cd "$home" && find . -mindepth 1 | sort)"
if [ -n "$left" ]; then
  echo "FAIL: the program left $(printf '%s\n' "$left" | wc -l) entries in the user's home:" >&2
  printf '%s\n' "$left" | head -n 20 >&2
  exit 1
fi
if [ "$status" -eq 77 ]; then
  echo "skipped: the program ran none of its tests here"
  exit 77
fi
if [ "$status" -ne 0 ]; then
  echo "FAIL: the program ended with $status" >&2
  exit 1
fi
echo "no file in the user's folders"
