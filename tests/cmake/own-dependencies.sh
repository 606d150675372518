#!/usr/bin/env bash
# A build folder shares a compiler cache of its own with another, as the scripts' folders share
# theirs: another clone's, or another folder of the same clone. The other builds a library
# compiled with the product's precompiled header; this one takes that header from the cache and
# compiles the library once more (as it does the sources the cache cannot serve), then again from
# the cache. Its dependency lists must name none of the other folder's files, and once that folder
# is gone its build has nothing left to do.
#   own-dependencies.sh <source root> <work folder>
set -euo pipefail
root="$1"
work="$2"
target=platform/webview/libplatform_webview.a
for tool in ccache ninja git realpath; do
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

clone() {
  [ -d "$work/$1" ] && return
  mkdir "$work/$1"
  git -C "$root" ls-files -z --cached --others --exclude-standard |
    tar -C "$root" --null -T - -cf - | tar -C "$work/$1" -xf -
}

# build <clone>/<folder> <ninja target> [environment...]
build() {
  local checkout="$work/${1%%/*}" build="$work/$1" target="$2"
  shift 2
  (
    # shellcheck source=scripts/ccache-env
    root="$checkout" . "$checkout/scripts/ccache-env"
    # shellcheck source=scripts/compiler-env
    . "$checkout/scripts/compiler-env"
    cmake -S "$checkout" -B "$build" -G Ninja -DBREVANO_BUILD_PROGRAM=OFF -DBREVANO_BUILD_TESTS=OFF \
      -DBREVANO_BUILD_BENCH=OFF "${compiler_args[@]}" -Wno-dev --no-warn-unused-cli >/dev/null
    env "$@" ninja -C "$build" "$target" >/dev/null
  )
}

# own_only <build> <gone> <after what>: the dependency lists of <build> name nothing under <gone>.
own_only() {
  local foreign
  foreign="$(cd "$work/$1" && ninja -t deps | sed -n 's/^    //p' | sort -u | xargs realpath -m |
    grep -F "$work/$2/" || true)"
  if [ -n "$foreign" ]; then
    echo "after $3, the dependency lists of $1 name files of $2:"
    echo "$foreign"
    exit 1
  fi
}

# case <name> <other build> <this build> <what goes>
case_of() {
  local name="$1" other="$2" this="$3" gone="$4"
  echo "== $name"
  clone "${other%%/*}"
  clone "${this%%/*}"
  export CCACHE_DIR="$work/cache-${other//\//-}"
  build "$other" "$target"
  if ! ninja -C "$work/$other" -t commands "$target" | grep -- 'cmake_pch' >/dev/null; then
    echo "$target no longer compiles with the product's precompiled header: pick another library"
    exit 1
  fi
  build "$this" brevano_pch_product
  build "$this" "$target" CCACHE_RECACHE=1
  own_only "$this" "$gone" "a compile"
  ninja -C "$work/$this" -t clean "$target" >/dev/null
  build "$this" "$target"
  own_only "$this" "$gone" "a hit of the cache"
  rm -rf "${work:?}/$gone"
  left="$(ninja -C "$work/$this" -n "$target")"
  if ! grep -q "no work to do" <<<"$left"; then
    echo "with $gone gone, the build of $this has work again:"
    echo "$left"
    exit 1
  fi
}

case_of "another clone" first/build second/build first
case_of "another build folder of the clone" second/build-a second/build-b second/build-a
rm -rf "$work"
echo "a build depends on its own files only"
