#!/usr/bin/env bash
# What a build prints between its progress lines is the user's to read: the flag-rendering step
# says nothing outside a desktop session (no runtime folder), and a build folder the scripts
# configure has no step that re-reads the globbed folders at every start.
#   quiet-build.sh <checkout> <build folder> <flag renderer> <a flag's SVG>
set -euo pipefail
root="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf -- "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

said="$(env -u XDG_RUNTIME_DIR "$3" "$work/flags" 64 48 "DE.png=$4" 2>&1)" || fail "the flags were not drawn: $said"
[ -s "$work/flags/DE.png" ] || fail "no flag was drawn"
[ -z "$said" ] || fail "the flag-rendering step printed: $said"

# shellcheck disable=SC2034  # read by compiler-env
build="$work/none"
# shellcheck source=scripts/compiler-env
. "$root/scripts/compiler-env"
[[ " ${compiler_args[*]} " == *" -DBREVANO_RECHECK_GLOBS=OFF "* ]] ||
  fail "the scripts configure with the globbed folders re-read at every build: ${compiler_args[*]}"
build="$2"
if grep -qx 'BREVANO_RECHECK_GLOBS:BOOL=OFF' "$build/CMakeCache.txt"; then
  ! grep -q "Re-checking globbed directories" "$build/build.ninja" || fail "the build still re-checks its globs"
fi
echo "the build steps are quiet"
