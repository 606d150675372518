#!/usr/bin/env bash
# A build folder built with one compiler and then configured by the scripts for the other
# (scripts/compiler-env, as scripts/run and scripts/test source it) builds with that one: a plain
# configure with the default compiler (GCC), then clang, then GCC again. A folder configured afresh kept the other compiler's precompiled header,
# which clang's driver takes up beside its -include and stops on ("input is not a PCH file").
#   compiler-switch.sh <source root> <work folder>
set -euo pipefail
root="$1"
work="$2"
for compiler in g++ clang++-14; do
  if ! command -v "$compiler" >/dev/null; then
    echo "skipped: $compiler is not installed"
    exit 77
  fi
done
rm -rf "$work"
mkdir -p "$work"
build="$work/build"
# First as the README's plain CMake build makes it, with the system's default compiler (GCC).
echo "== default"
env -u CXX -u CC cmake -S "$root/tests/cmake/compilers" -B "$build" -G Ninja -DBREVANO_SOURCE_DIR="$root" \
  -Wno-dev >/dev/null
cmake --build "$build"
for compiler in clang gcc; do
  echo "== $compiler"
  (
    unset CXX CC
    BREVANO_COMPILER="$compiler"
    # shellcheck source=scripts/compiler-env
    . "$root/scripts/compiler-env"
    cmake -S "$root/tests/cmake/compilers" -B "$build" -G Ninja -DBREVANO_SOURCE_DIR="$root" \
      "${compiler_args[@]}" -Wno-dev --no-warn-unused-cli >/dev/null
    cmake --build "$build"
  )
done
echo "built with each compiler in turn"
