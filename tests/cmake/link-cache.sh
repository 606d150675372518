#!/usr/bin/env bash
# Linked outputs kept per content (cmake/link-cache): a second checkout with the same objects
# takes the first one's program and library without linking, byte for byte, and they run there;
# a changed object, library or other named file links again, a file only touched does not; a
# failed link stores nothing; the linker's messages come back with a hit; commands it cannot key
# are linked as they are; a test program's listing is kept with its entry; the cache keeps to its
# size.
#   link-cache.sh <source folder> <c++ compiler> <perl>
set -euo pipefail
source_dir="$1"
compiler="$2"
perl="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export BREVANO_LINK_CACHE_DIR="$work/store"
unset CCACHE_EXTRAFILES
launcher=("$perl" "$source_dir/cmake/link-cache")
fail() { echo "FAIL $*"; exit 1; }
# The compiler behind a script that counts its runs and can say something on the error stream.
mkdir -p "$work/bin" "$work/system"
printf '#!/bin/sh\necho >>"%s"\n[ -z "${SAY:-}" ] || echo "$SAY" >&2\nexec "%s" "$@"\n' \
  "$work/links" "$compiler" >"$work/bin/c++"
chmod +x "$work/bin/c++"
links() { [ -f "$work/links" ] && wc -l <"$work/links" || echo 0; }
entries() { find "$BREVANO_LINK_CACHE_DIR" -type f ! -name '*.stderr' 2>/dev/null | wc -l; }

# An archive outside the checkout, as the system's libraries are.
printf 'int base() { return 40; }\n' >"$work/system/base.cpp"
"$compiler" -c -o "$work/system/base.o" "$work/system/base.cpp"
ar rcs "$work/system/libbase.a" "$work/system/base.o"

# checkout NAME VALUE: sources and, as the compiler cache gives them, objects in the build folder.
checkout() {
  local top="$work/$1"
  mkdir -p "$top/src" "$top/build/lib" "$top/build/obj"
  printf 'int base();\nint value() { return base() + %s; }\n' "$2" >"$top/src/lib.cpp"
  printf 'int value();\nint main() { return value() == 42 ? 0 : 3; }\n' >"$top/src/main.cpp"
  (cd "$top/build" && "$compiler" -fPIC -c -o obj/lib.o ../src/lib.cpp &&
    "$compiler" -c -o obj/main.o ../src/main.cpp)
}
# link NAME: the library and the program as ninja runs their links.
link() {
  local top="$work/$1"
  (cd "$top/build" &&
    "${launcher[@]}" "$top" "$top/build" "$work/bin/c++" -shared -fPIC -Wl,-soname,libvalue.so \
      -o lib/libvalue.so obj/lib.o "$work/system/libbase.a" &&
    "${launcher[@]}" "$top" "$top/build" "$work/bin/c++" -o prog obj/main.o \
      -Wl,-rpath,'$ORIGIN/lib' lib/libvalue.so)
}
runs() { "$work/$1/build/prog"; }

checkout a 2
link a 2>/dev/null || fail "the first checkout did not link"
[ "$(links)" = 2 ] && [ "$(entries)" = 2 ] || fail "the first links were not stored ($(links), $(entries))"
runs a || fail "the first checkout's program is wrong"

checkout b 2
link b || fail "the second checkout did not link"
[ "$(links)" = 2 ] || fail "the second checkout linked again ($(links) links)"
cmp -s "$work/a/build/prog" "$work/b/build/prog" && cmp -s "$work/a/build/lib/libvalue.so" \
  "$work/b/build/lib/libvalue.so" || fail "the second checkout's outputs are not the stored ones"
[ -x "$work/b/build/prog" ] || fail "the stored program lost its mode"
rm -rf "$work/a"
runs b || fail "the second checkout's program does not run without the first checkout"

touch "$work/b/build/obj/main.o" "$work/b/build/obj/lib.o"
link b || fail "touched objects did not link"
[ "$(links)" = 2 ] || fail "objects only touched linked again"

# Each changed input links again and the output follows it.
checkout b 3
link b || fail "a changed object did not link"
[ "$(links)" = 4 ] || fail "a changed object or library took a stored output ($(links) links)"
runs b && fail "the program was not linked against the changed library"
checkout b 2
link b || fail "the original objects did not link"
[ "$(links)" = 4 ] || fail "the original objects' outputs were not taken again"
runs b || fail "the original outputs are wrong"
sleep 1.1
printf 'int base() { return 39; }\n' >"$work/system/base.cpp"
"$compiler" -c -o "$work/system/base.o" "$work/system/base.cpp"
ar rcs "$work/system/libbase.a" "$work/system/base.o"
link b || fail "a changed archive did not link"
[ "$(links)" = 6 ] || fail "a changed archive outside the checkout took a stored output"

# A failed link stores nothing; a message of the linker comes back with the hit.
before=$(entries)
(cd "$work/b/build" && "${launcher[@]}" "$work/b" "$work/b/build" "$work/bin/c++" -o broken obj/main.o) \
  2>/dev/null && fail "a link with a missing symbol succeeded"
[ "$(entries)" = "$before" ] || fail "a failed link was stored"
(cd "$work/b/build" && SAY="linker says" "${launcher[@]}" "$work/b" "$work/b/build" "$work/bin/c++" \
  -o said obj/main.o lib/libvalue.so) 2>"$work/said" || fail "the link with a message failed"
(cd "$work/b/build" && rm said && "${launcher[@]}" "$work/b" "$work/b/build" "$work/bin/c++" \
  -o said obj/main.o lib/libvalue.so) 2>"$work/said-again" || fail "the hit with a message failed"
grep -qx "linker says" "$work/said" && grep -qx "linker says" "$work/said-again" ||
  fail "the linker's message did not come back with the hit"

# Commands that cannot be keyed, or a cache turned off: linked as they are, nothing stored.
echo "obj/main.o lib/libvalue.so" >"$work/b/build/args.rsp"
while IFS='|' read -r what env_setting args; do
  before=$(entries) count=$(links)
  # shellcheck disable=SC2086
  (cd "$work/b/build" && env $env_setting "${launcher[@]}" "$work/b" "$work/b/build" "$work/bin/c++" \
    $args) || fail "$what: the link failed"
  [ "$(links)" = $((count + 1)) ] && [ "$(entries)" = "$before" ] || fail "$what: not linked as it is"
done <<EOF
response file|BREVANO_LINK_CACHE=1|-o rsp @args.rsp
library folder of the checkout|BREVANO_LINK_CACHE=1|-o searched obj/main.o -Llib -lvalue
no output named|BREVANO_LINK_CACHE=1|obj/main.o lib/libvalue.so
cache off|BREVANO_LINK_CACHE=0|-o off obj/main.o lib/libvalue.so
EOF

# A test program from the cache is listed from the entry's kept listing, without a run; one linked
# since by other means (newer than the file naming its entry) is run again.
suites() {
  local top="$work/$1"
  cmake -D TEST_EXECUTABLE="$top/build/bin/listed" -D TEST_WORKING_DIR="$top/build" -D TEST_LABELS=unit \
    -D TEST_COST= -D TEST_COSTS= -D TEST_SPLIT= -D CTEST_FILE="$top/build/listed.cmake" \
    -D LINK_SUMS="$top/build/CMakeFiles/brevano-link-sums" -D BUILD_DIR="$top/build" \
    -P "$source_dir/cmake/GTestSuites.cmake" || return
  grep -q 'add_test(\[=\[Listed\]=\]' "$top/build/listed.cmake"
}
listed() { [ -f "$work/listed-runs" ] && wc -l <"$work/listed-runs" || echo 0; }
for name in c d; do
  mkdir -p "$work/$name/build/bin"
  printf '#include <cstdio>\n#include <cstring>\nint main(int c, char** v) {\n  if (FILE* f = std::fopen("%s", "a")) { std::fputs("run\\n", f); std::fclose(f); }\n  if (c > 1 && !std::strcmp(v[1], "--gtest_list_tests")) std::puts("Listed.\\n  Case");\n}\n' \
    "$work/listed-runs" >"$work/$name/listed.cpp"
  (cd "$work/$name/build" && "$compiler" -c -o listed.o ../listed.cpp &&
    "${launcher[@]}" "$work/$name" "$work/$name/build" "$work/bin/c++" -o bin/listed listed.o) ||
    fail "the listed program did not link"
  suites "$name" || fail "checkout $name: the program's suites were not written"
done
[ "$(listed)" = 1 ] || fail "the program from the cache was run to list its tests ($(listed) runs)"
sleep 0.01
(cd "$work/d/build" && "$compiler" -o bin/listed listed.o) || fail "the plain link failed"
suites d || fail "the relinked program's suites were not written"
[ "$(listed)" = 2 ] || fail "a program linked without the cache took the kept listing"

# Beyond the cache's size limit the entries unused longest go, and any unused for a month.
kept="$work/kept/brevano-link/aa"
mkdir -p "$kept"
for n in 1 2 3 4; do
  head -c 1000 /dev/zero >"$kept/e$n"
  touch -d "-$n hours" "$kept/e$n"
done
head -c 10 /dev/zero >"$kept/old"
touch -d "-40 days" "$kept/old"
(CCACHE_DIR="$work/kept" BREVANO_LINK_CACHE_MAXSIZE=2.5K root="$source_dir" . "$source_dir/scripts/ccache-env")
[ "$(cd "$kept" && echo *)" = "e1 e2" ] || fail "the size limit kept $(cd "$kept" && echo *)"

echo "link cache as expected"
