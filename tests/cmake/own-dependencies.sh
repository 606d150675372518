#!/usr/bin/env bash
# Two clones of one tree share a compiler cache of their own, as the scripts share theirs: the
# first builds a library compiled with the product's precompiled header, the second takes that
# header from the cache and compiles the library once more (as it does the sources the cache
# cannot serve), then again from the cache. Its dependency lists must name none of the first
# clone's files, and once that clone is gone its build has nothing left to do.
#   own-dependencies.sh <source root> <work folder>
set -euo pipefail
root="$1"
work="$2"
target=platform/webview/libplatform_webview.a
for tool in ccache ninja git; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "skipped: $root is not a git checkout"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
export CCACHE_DIR="$work/cache"

clone() {
  mkdir "$work/$1"
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    tar -C "$root" --null -T - -cf - | tar -C "$work/$1" -xf -
}

# build <clone> <ninja target> [environment...]
build() {
  local clone="$work/$1" target="$2"
  shift 2
  (
    # shellcheck source=scripts/ccache-env
    root="$clone" . "$clone/scripts/ccache-env"
    build="$clone/build"
    # shellcheck source=scripts/compiler-env
    . "$clone/scripts/compiler-env"
    cmake -S "$clone" -B "$build" -G Ninja -DBREVANO_BUILD_PROGRAM=OFF -DBREVANO_BUILD_TESTS=OFF \
      -DBREVANO_BUILD_BENCH=OFF "${compiler_args[@]}" -Wno-dev --no-warn-unused-cli >/dev/null
    env "$@" ninja -C "$build" "$target" >/dev/null
  )
}

# The second clone's dependency lists name only its own files.
own_only() {
  local foreign
  foreign="$(ninja -C "$work/second/build" -t deps | grep -F "$work/first/" || true)"
  if [ -n "$foreign" ]; then
    echo "after $1, the second clone's dependency lists name the first clone's files:"
    echo "$foreign" | sort | uniq -c
    exit 1
  fi
}

clone first
clone second
build first "$target"
if ! ninja -C "$work/first/build" -t commands "$target" | grep -q -- '-include-pch\|cmake_pch'; then
  echo "$target no longer compiles with the product's precompiled header: pick another library"
  exit 1
fi
build second brevano_pch_product
build second "$target" CCACHE_RECACHE=1
own_only "a compile"
ninja -C "$work/second/build" -t clean "$target" >/dev/null
build second "$target"
own_only "a hit of the cache"
rm -rf "$work/first"
left="$(ninja -C "$work/second/build" -n "$target")"
if ! grep -q "no work to do" <<<"$left"; then
  echo "with the first clone gone, the second clone's build has work again:"
  echo "$left"
  exit 1
fi
rm -rf "$work"
echo "a clone's build depends on its own files only"
