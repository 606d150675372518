#!/usr/bin/env bash
# Precompiled headers written once per content (cmake/pch-launcher): a second checkout copies the
# first one's header instead of compiling it, with the checkout's own paths in its dependency
# list and the same checksum; a header loaded after the first checkout is gone still compiles;
# a change to a file the header reads writes a new one; a header whose files are unchanged is taken
# without listing them again.
#   pch-shared.sh <source folder> <clang++>
set -euo pipefail
source_dir="$1"
compiler="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A folder beside the first checkout whose name starts with the checkout's.
export BREVANO_PCH_CACHE_DIR="$work/a-store"
launcher="$source_dir/cmake/pch-launcher"
fail() { echo "FAIL $*"; exit 1; }
# The compiler behind a script that counts the preprocessor runs listing what a header reads.
mkdir -p "$work/bin"
printf '#!/bin/sh\ncase " $* " in *" -E "*) echo >>"%s" ;; esac\nexec "%s" "$@"\n' "$work/listings" \
  "$compiler" >"$work/bin/compiler"
chmod +x "$work/bin/compiler"
compiler="$work/bin/compiler"
listings() { [ -f "$work/listings" ] && wc -l <"$work/listings" || echo 0; }

# checkout NAME: a tree shaped as CMake lays one out: an own header in the sources, the generated
# header and its empty source in the build folder.
checkout() {
  local top="$work/$1"
  mkdir -p "$top/pch" "$top/build/gen"
  printf '#pragma once\n#include <cstddef>\ninline std::size_t own() { return 7; }\n' >"$top/pch/Own.h"
  printf '#pragma clang system_header\n#include <Own.h>\n' >"$top/build/gen/pch.hxx"
  printf '/* generated */\n' >"$top/build/gen/pch.hxx.cxx"
  printf 'int main() { return own() == 7 ? 0 : 1; }\n' >"$top/use.cpp"
}

# write_pch NAME: the header's compile as ninja runs it, from the build folder; any message fails.
write_pch() {
  local top="$work/$1"
  (cd "$top/build" && "$launcher" "$top" "$top/build" "$compiler" -std=c++20 -I"$top/pch" \
    -Xclang -fno-pch-timestamp -Xclang -fmodules-embed-all-files \
    -Xclang -emit-pch -Xclang -include -Xclang "$top/build/gen/pch.hxx" -x c++-header \
    -MD -MT gen/pch.hxx.pch -MF gen/pch.hxx.pch.d -o gen/pch.hxx.pch -c "$top/build/gen/pch.hxx.cxx") \
    2>"$work/messages" || return
  [ ! -s "$work/messages" ] || { cat "$work/messages"; return 1; }
}

entries() { find "$BREVANO_PCH_CACHE_DIR" -mindepth 3 -maxdepth 3 -name done 2>/dev/null | wc -l; }

checkout a
write_pch a || fail "the first checkout's header was not written"
[ "$(entries)" = 1 ] || fail "the first header is not in the shared folder"
[ -s "$work/a/build/gen/pch.hxx.pch.sum" ] || fail "no checksum beside the first header"

checkout b
write_pch b || fail "the second checkout's header was not written"
[ "$(entries)" = 1 ] || fail "the second checkout wrote a header of its own"
[ "$(listings)" = 1 ] || fail "the second checkout listed the header's files again ($(listings) listings)"
cmp -s "$work/a/build/gen/pch.hxx.pch" "$work/b/build/gen/pch.hxx.pch" ||
  fail "the second checkout's header is not the shared one"
cmp -s "$work/a/build/gen/pch.hxx.pch.sum" "$work/b/build/gen/pch.hxx.pch.sum" ||
  fail "the checksums differ between checkouts"
grep -q "$work/b/pch/Own.h" "$work/b/build/gen/pch.hxx.pch.d" ||
  fail "the dependency list does not name the checkout's own header"
! grep -q "$BREVANO_PCH_CACHE_DIR\|$work/a/" "$work/b/build/gen/pch.hxx.pch.d" ||
  fail "the dependency list names files outside the checkout"

rm -rf "$work/a"
(cd "$work/b/build" && "$compiler" -std=c++20 -I"$work/b/pch" -include-pch gen/pch.hxx.pch \
  -MD -MF use.d -o use "$work/b/use.cpp") || fail "the shared header does not load"
"$work/b/build/use" || fail "the program built over the shared header is wrong"
! grep -q "$work/a/" "$work/b/build/use.d" || fail "a compile lists the deleted checkout's files"

printf '#pragma once\n#include <cstddef>\ninline std::size_t own() { return 8; }\n' >"$work/b/pch/Own.h"
write_pch b || fail "the changed header was not written"
[ "$(entries)" = 2 ] || fail "a changed own header reused the old one"
[ "$(listings)" = 2 ] || fail "a changed own header was not listed again"
# An own header that now includes a new one: listed again, and the new one's change counts.
printf '#pragma once\nint more();\n' >"$work/b/pch/More.h"
printf '#pragma once\n#include <More.h>\ninline int own() { return 8; }\n' >"$work/b/pch/Own.h"
write_pch b || fail "the header with a new include was not written"
[ "$(entries)" = 3 ] || fail "a header with a new include reused an old one"
printf '#pragma once\nint more(int);\n' >"$work/b/pch/More.h"
write_pch b || fail "the header after the new include changed was not written"
[ "$(entries)" = 4 ] || fail "a change to the newly included header reused an old one"
write_pch b || fail "the unchanged header was not written"
[ "$(entries)" = 4 ] && [ "$(listings)" = 4 ] || fail "an unchanged header was not taken as it was"

BREVANO_PCH_CACHE=0 write_pch b || fail "the header was not written with the shared folder off"
[ "$(entries)" = 4 ] || fail "the shared folder was used while turned off"
echo "shared headers as expected"
