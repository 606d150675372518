#!/usr/bin/env bash
# scripts/format on fixtures: a misformatted file fails the check, which names it and not the
# formatted one, and formatting it in place makes exactly the formatted one, which then passes.
#   format-gate.sh <source folder> <work folder>
set -uo pipefail
root="$1"
work="$2"
fail() {
  echo "FAIL $*"
  exit 1
}
rm -rf "$work"
mkdir -p "$work"
# The work folder may lie outside the checkout, where clang-format would find no style.
cp "$root/.clang-format" "$work/"
cp "$root/tests/lint/fixtures/misformatted.cpp.txt" "$work/Misformatted.cpp"
cp "$root/tests/lint/fixtures/formatted.cpp.txt" "$work/Formatted.cpp"

out="$("$root/scripts/format" --check "$work/Misformatted.cpp" "$work/Formatted.cpp" 2>&1)"
status=$?
[ "$status" = 1 ] || fail "the check of a misformatted file ended with $status: $out"
grep -qxF "$work/Misformatted.cpp" <<<"$out" || fail "the check did not name the misformatted file: $out"
! grep -qxF "$work/Formatted.cpp" <<<"$out" || fail "the check named the formatted file: $out"
grep -qF "1 of 2 files differ" <<<"$out" || fail "the check's count: $out"

"$root/scripts/format" "$work/Misformatted.cpp" || fail "formatting in place failed"
cmp -s "$work/Misformatted.cpp" "$work/Formatted.cpp" || fail "formatting made another text: $(diff "$work/Formatted.cpp" "$work/Misformatted.cpp")"
out="$("$root/scripts/format" --check "$work/Misformatted.cpp" "$work/Formatted.cpp" 2>&1)" ||
  fail "the check of formatted files failed: $out"
echo "format gate as expected"
