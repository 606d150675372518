#!/usr/bin/env bash
# Custom commands' `cmake -E copy|make_directory|touch` run as the system's cp, mkdir -p and
# touch (cmake/BrevanoQuickCopies.cmake): the fixture's rules (tests/cmake/generators,
# CASE=commands) are generated with the stand-ins, build, and do what CMake's own did.
#   light-commands.sh <source folder>
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

cmake --fresh -Wno-dev -G Ninja -S "$source_dir/tests/cmake/generators" -B "$work" -DCASE=commands \
  -DBREVANO_SOURCE_DIR="$source_dir" >/dev/null || fail "configure"
rule="$(grep -A1 '^build .*page\.qml' "$work/build.ninja" | grep 'COMMAND =' || true)"
for expected in 'mkdir -p' ' cp ' ' touch ' '-E copy_if_different'; do
  [[ "$rule" == *"$expected"* ]] || fail "no '$expected' in the rule: $rule"
done
for unexpected in '-E make_directory' '-E copy ' '-E touch'; do
  [[ "$rule" != *"$unexpected"* ]] || fail "'$unexpected' left in the rule: $rule"
done
cmake --build "$work" >/dev/null || fail "build"
out="$work/out"
[ -d "$out/other" ] || fail "second folder not made"
[ "$(cat "$out/sub dir/page.qml")" = "Item {}" ] || fail "copy: $(cat "$out/sub dir/page.qml")"
[ -f "$out/stamp" ] || fail "stamp not touched"
[ "$(cat "$out/kept.qml")" = "Item {}" ] || fail "copy_if_different"
[ "$(cat "$out/arguments.txt")" = "<a;b><><x]==]y>" ] || fail "arguments: $(cat "$out/arguments.txt")"
echo "light commands as expected"
