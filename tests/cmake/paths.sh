#!/usr/bin/env bash
# What a compile writes of its files' paths names the tree, not the checkout that compiled it
# first: two copies of a fixture, in two folders, are built with one compiler cache as the scripts
# set it up (scripts/ccache-env), the second from what the first put there; the second's program
# and objects name no file of the first, and its program says where its sources are relative to
# its tree.
#   paths.sh <source root> <work folder>
set -euo pipefail
root="$1"
work="$2"
if ! command -v ccache >/dev/null; then
  echo "skipped: ccache is not installed"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
export CCACHE_DIR="$work/cache"
for clone in first second; do
  mkdir -p "$work/$clone"
  cp -r "$root/tests/cmake/paths/." "$work/$clone/"
  (
    # shellcheck source=scripts/ccache-env
    root="$work/$clone" . "$root/scripts/ccache-env"
    ccache --zero-stats >/dev/null
    cmake -S "$work/$clone" -B "$work/$clone/build" -G Ninja -DBREVANO_SOURCE_DIR="$root" \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_BUILD_TYPE=RelWithDebInfo -Wno-dev >/dev/null
    cmake --build "$work/$clone/build" >/dev/null
    ccache --print-stats |
      awk -F'\t' '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 } END { print hits + 0 }' \
        >"$work/$clone/hits"
  )
done
if [ "$(cat "$work/second/hits")" -eq 0 ]; then
  echo "the second copy took nothing from the cache: nothing was shown"
  exit 1
fi
said="$("$work/second/build/where")"
expected=$'src/Place.cpp\ninc/Where.h\nsrc/main.cpp'
if [ "$said" != "$expected" ]; then
  printf 'the program says its sources are at\n%s\nnot\n%s\n' "$said" "$expected"
  exit 1
fi
if named="$(grep -rlF "$work/first" "$work/second/build" --include='*.o' --include=where)"; then
  printf 'these name the first copy'"'"'s files:\n%s\n' "$named"
  exit 1
fi
echo "a compile names its files from its tree"
