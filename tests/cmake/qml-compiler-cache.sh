#!/usr/bin/env bash
# The QML compiler's cache (cmake/qmlcachegen-cached.in) over a stand-in compiler whose output
# is made of every file a real one reads: a run with an unchanged world is taken from the cache,
# byte for byte and with its messages; a change to anything the compiler can read runs it again
# (a stale entry would be a silent miscompile); the same tree in another folder finds the entry.
#   qml-compiler-cache.sh <source folder> <perl>
# The cases are strings for eval, expanded when they run.
# shellcheck disable=SC2016
set -euo pipefail
source_dir="$1"
perl="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The stand-in, shared by the checkouts like Qt's: its output holds what it read (and the
# checkout's folder while name-the-folder exists); each run leaves a line in runs.log.
mkdir -p "$work/bin" "$work/qt/QtQuick"
printf 'library' >"$work/bin/library.so"
printf 'module QtQuick\n' >"$work/qt/QtQuick/qmldir"
cat >"$work/bin/compiler" <<'EOF'
#!/usr/bin/env bash
set -e
work="$(dirname "$(dirname "$0")")"
output="" input="" bytecode="" lists=()
while [ $# -gt 0 ]; do
  case "$1" in
    -o) output="$2"; shift 2 ;;
    --resource) lists+=("$2"); shift 2 ;;
    --resource-path | -i | -I) shift 2 ;;
    --only-bytecode) bytecode=1; shift ;;
    -*) shift ;;
    *) input="$1"; shift ;;
  esac
done
top="${input%/qml/content/Main.qml}"
echo run >>"$work/runs.log"
echo "compiling $(basename "$input")" >&2
if [ -n "$bytecode" ]; then
  # Byte code only: the input, the resource lists and whether the files they name exist (by
  # sums and names, as a real output names no folder).
  {
    cat "$input"
    cat "${lists[@]}" | cksum
    sed -n 's|.*<file[^>]*>\(.*\)</file>.*|\1|p' "${lists[@]}" | while read -r file; do
      if [ -e "$file" ]; then echo "$(basename "$file") exists"; else echo "$(basename "$file") missing"; fi
    done
  } >"$output"
  exit 0
fi
cat "$input" "$top/qml/content/sub/Sub.qml" "$top/qml/content/Scripts.js" "$top/qml/helpers/Helper.qml" \
  "$top/build/module/app.qmltypes" "$top/build/module/content/Main.qml" "$work/qt/QtQuick/qmldir" >"$output"
[ ! -f "$work/name-the-folder" ] || echo "$top" >>"$output"
EOF
chmod +x "$work/bin/compiler"

# make_checkout <folder>: a checkout with its build folder, a module of three files, a picture, a
# helper folder outside the module reached by a quoted import, the build folder's copy of the
# module, and the wrapper configured for it.
make_checkout() {
  local top="$1"
  mkdir -p "$top/qml/content/sub" "$top/qml/helpers" "$top/build/module/content" "$top/build/.rcc" \
    "$top/build/cmake"
  printf 'import QtQuick\nimport "../helpers"\nItem { Sub {} }\n' >"$top/qml/content/Main.qml"
  printf 'Item {}\n' >"$top/qml/content/sub/Sub.qml"
  printf 'function f() { return 1 }\n' >"$top/qml/content/Scripts.js"
  printf 'QtObject {}\n' >"$top/qml/helpers/Helper.qml"
  printf 'PNG1' >"$top/qml/content/picture.png"
  printf 'module app\ntypeinfo app.qmltypes\nMain 1.0 content/Main.qml\n' >"$top/build/module/qmldir"
  printf 'Module {}\n' >"$top/build/module/app.qmltypes"
  cp "$top/qml/content/Main.qml" "$top/build/module/content/Main.qml"
  {
    echo '<RCC>'
    echo '  <qresource prefix="/qt/qml/app/">'
    for file in content/Main.qml content/sub/Sub.qml content/Scripts.js content/picture.png; do
      echo "    <file alias=\"$file\">$top/qml/$file</file>"
    done
    echo '  </qresource>'
    echo '</RCC>'
  } >"$top/build/.rcc/app.qrc"
  sed -e "s|@PERL@|$perl|; s|@TOOL@|$work/bin/compiler|; s|@COMPILER@|$work/bin/compiler|" \
    -e "s|@COMPILER_LIBRARIES@|$work/bin/library.so|; s|@QT_QML_DIR@|$work/qt|" \
    -e "s|@BINARY_DIR@|$top/build|; s|@SOURCE_DIR@|$top|; s|@SOURCE_FROM_BINARY_DIR@|../|" \
    "$source_dir/cmake/qmlcachegen-cached.in" >"$top/build/cmake/qmlcachegen-cached"
  chmod +x "$top/build/cmake/qmlcachegen-cached"
}

export BREVANO_QMLCACHEGEN_CACHE_DIR="$work/cache"
unset CCACHE_DISABLE BREVANO_QMLCACHEGEN_CACHE QML_IMPORT_PATH
# compile <checkout> [argument]: one run as qt_add_qml_module makes it; its messages go to
# messages.log.
compile() {
  local top="$1"
  shift
  (cd "$top/build/module" && "$top/build/cmake/qmlcachegen-cached" --bare \
    --resource-path /qt/qml/app/content/Main.qml -I "$work/qt" -i "$top/build/module/qmldir" \
    --resource "$top/build/.rcc/app.qrc" "$@" -o "$top/build/Main_qml.cpp" "$top/qml/content/Main.qml") \
    2>"$work/messages.log"
}
edit() {
  printf '%s' "$2" >>"$1"
}
failures=0
# expect <case> <compiler runs> <command...>: runs the command, then checks that the compiler ran
# that many times, that the output is what the compiler writes for today's files and that its
# message was shown.
expect() {
  local name="$1" expected="$2" top="${CHECKOUT:-$work/a}"
  shift 2
  rm -f "$work/runs.log"
  "$@"
  local actual=0
  [ ! -f "$work/runs.log" ] || actual="$(wc -l <"$work/runs.log")"
  # shellcheck disable=SC2086
  "$work/bin/compiler" ${FRESH_ARGS:-} -o "$work/fresh.cpp" "$top/qml/content/Main.qml" 2>/dev/null
  if [ "$actual" != "$expected" ]; then
    echo "FAIL $name: the compiler ran $actual times, expected $expected"
    failures=$((failures + 1))
  elif ! cmp -s "$work/fresh.cpp" "$top/build/Main_qml.cpp"; then
    echo "FAIL $name: the output differs from the compiler's"
    failures=$((failures + 1))
  elif [ "$(cat "$work/messages.log")" != "compiling Main.qml" ]; then
    echo "FAIL $name: the compiler's message was not shown as it was written"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

make_checkout "$work/a"
a="$work/a"
# case | compiler runs | what changes before the run
expect "first run compiles" 1 compile "$a"
expect "unchanged world is a hit" 0 compile "$a"
expect "input changed" 1 eval 'edit "$a/qml/content/Main.qml" "// a"; compile "$a"'
expect "listed QML file changed" 1 eval 'edit "$a/qml/content/sub/Sub.qml" "// b"; compile "$a"'
expect "listed script changed" 1 eval 'edit "$a/qml/content/Scripts.js" "// c"; compile "$a"'
expect "file of a quoted import changed" 1 eval 'edit "$a/qml/helpers/Helper.qml" "// d"; compile "$a"'
expect "type description changed" 1 eval 'edit "$a/build/module/app.qmltypes" "// e"; compile "$a"'
expect "build copy of the module changed" 1 eval 'edit "$a/build/module/content/Main.qml" "// f"; compile "$a"'
expect "file in Qt's QML folder changed" 1 eval 'edit "$work/qt/QtQuick/qmldir" "# g"; compile "$a"'
expect "new file in Qt's QML folder" 1 eval 'touch "$work/qt/QtQuick/new.qmltypes"; compile "$a"'
expect "compiler's library changed" 1 eval 'edit "$work/bin/library.so" "2"; compile "$a"'
expect "resource list changed" 1 eval 'sed -i "s|</qresource>|<file>$a/qml/content/other.png</file></qresource>|" "$a/build/.rcc/app.qrc"; compile "$a"'
expect "environment the compiler reads changed" 1 eval 'QML_IMPORT_PATH=/x compile "$a"'
expect "back to an earlier world is a hit" 0 compile "$a"
expect "picture content alone is still a hit" 0 eval 'edit "$a/qml/content/picture.png" "2"; compile "$a"'
expect "other runs' output in the module folder is left out" 0 eval 'mkdir -p "$a/build/module/.rcc"; echo x >"$a/build/module/.rcc/Other_qml.cpp"; compile "$a"'
expect "cache turned off" 1 eval 'BREVANO_QMLCACHEGEN_CACHE=0 compile "$a"'
expect "unknown option goes to the compiler" 1 compile "$a" --an-unknown-option
expect "nor is it stored" 1 compile "$a" --an-unknown-option

# Byte code only reads the input and the resource lists, and whether the files they name exist;
# the other QML files, the module's copies and Qt's folder are no part of its key.
export FRESH_ARGS="--only-bytecode --resource $a/build/.rcc/app.qrc"
expect "byte code: first run compiles" 1 compile "$a" --only-bytecode
expect "byte code: unchanged world is a hit" 0 compile "$a" --only-bytecode
expect "byte code: input changed" 1 eval 'edit "$a/qml/content/Main.qml" "// i"; compile "$a" --only-bytecode'
expect "byte code: resource list changed" 1 eval 'sed -i "s|</qresource>|<file>$a/qml/content/more.png</file></qresource>|" "$a/build/.rcc/app.qrc"; compile "$a" --only-bytecode'
expect "byte code: a named file appeared" 1 eval 'touch "$a/qml/content/more.png"; compile "$a" --only-bytecode'
expect "byte code: the named file gone again is the earlier hit" 0 eval 'rm "$a/qml/content/more.png"; compile "$a" --only-bytecode'
expect "byte code: compiler's library changed" 1 eval 'edit "$work/bin/library.so" "3"; compile "$a" --only-bytecode'
expect "byte code: other QML and Qt's folder are still a hit" 0 eval 'edit "$a/qml/content/sub/Sub.qml" "// j"; edit "$work/qt/QtQuick/qmldir" "# k"; compile "$a" --only-bytecode'
unset FRESH_ARGS
touch "$work/name-the-folder"
expect "output naming the checkout is not stored" 1 eval 'edit "$a/qml/content/Main.qml" "// h"; compile "$a"'
expect "so it compiles again" 1 compile "$a"
rm "$work/name-the-folder"

# The same tree in another folder: its build finds the first one's entry.
expect "first checkout, entry stored" 1 compile "$a"
make_checkout "$work/b"
for file in qml/content/Main.qml qml/content/sub/Sub.qml qml/content/Scripts.js qml/helpers/Helper.qml \
  qml/content/picture.png build/module/app.qmltypes build/module/content/Main.qml build/.rcc/app.qrc; do
  sed "s|$a|$work/b|g" "$a/$file" >"$work/b/$file"
done
mkdir -p "$work/b/build/module/.rcc"
CHECKOUT="$work/b" expect "another checkout of the same tree is a hit" 0 compile "$work/b"

[ "$failures" = 0 ] || { echo "$failures case(s) failed"; exit 1; }
