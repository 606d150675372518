#!/usr/bin/env bash
# A build folder shares a compiler cache of its own with another, as the scripts' folders share
# theirs: another clone's, or another folder of the same clone. The other builds a library
# compiled with the product's precompiled header; this one takes that header from the cache and
# compiles the library once more (as it does the sources the cache cannot serve), then again from
# the cache. Its dependency lists must name none of the other folder's files, and once that folder
# is gone its build has nothing left to do. One folder writes the cache for both readers, another
# folder of its clone and a folder of another clone: the cold compile of the header, the most of
# the work, is made once.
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
    # Configured once: ninja configures again by itself when the configuration's inputs change.
    if [ ! -f "$build/build.ninja" ]; then
      cmake -S "$checkout" -B "$build" -G Ninja -DBREVANO_BUILD_PROGRAM=OFF -DBREVANO_BUILD_TESTS=OFF \
        -DBREVANO_BUILD_BENCH=OFF "${compiler_args[@]}" -Wno-dev --no-warn-unused-cli >/dev/null
    fi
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

# writer <build>: the folder whose compiles fill the cache that the cases read.
writer() {
  clone "${1%%/*}"
  export CCACHE_DIR="$work/cache"
  build "$1" "$target"
  if ! ninja -C "$work/$1" -t commands "$target" | grep -- 'cmake_pch' >/dev/null; then
    echo "$target no longer compiles with the product's precompiled header: pick another library"
    exit 1
  fi
}

# case_of <name> <this build> <what goes>: after the writer's build.
case_of() {
  local name="$1" this="$2" gone="$3"
  echo "== $name"
  clone "${this%%/*}"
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

writer first/build
# The other folder of the clone first, while the writer's clone is still whole.
case_of "another build folder of the clone" first/build-b first/build
case_of "another clone" second/build first
rm -rf "$work"
echo "a build depends on its own files only"
