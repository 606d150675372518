#!/usr/bin/env bash
# A configure that changes nothing writes nothing, so the build after it has nothing to do: a
# fixture whose targets' batches are full or part-full is configured and built, then configured
# and built again as scripts/run does at every start. A last batch written twice at each
# configure (without the meta-object file, then with it) was newer than its object every time.
#   batches.sh <source root> <work folder>
set -euo pipefail
root="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/src"
cp "$root/tests/cmake/batches/CMakeLists.txt" "$work/src/"
size=$(sed -n 's/^set(BREVANO_BATCH_SIZE \([0-9]*\))$/\1/p' "$root/cmake/BrevanoBatches.cmake")
for entry in "one_full $size" "two_full $((2 * size))" "part_full $((size + 3))"; do
  read -r target count <<<"$entry"
  mkdir -p "$work/src/$target"
  for i in $(seq "$count"); do
    echo "int ${target}_$i() { return $i; }" >"$work/src/$target/source$i.cpp"
  done
done
configure_and_build() {
  cmake -S "$work/src" -B "$work/build" -G Ninja -DBREVANO_SOURCE_DIR="$root" -Wno-dev >/dev/null
  cmake --build "$work/build"
}
configure_and_build >/dev/null
second="$(configure_and_build)"
if [[ "$second" != *"ninja: no work to do"* ]]; then
  echo "the build after a configure that changed nothing did work:"
  echo "$second"
  exit 1
fi
echo "a second configure and build did nothing"
