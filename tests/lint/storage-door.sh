#!/usr/bin/env bash
# storage-door.sh TREE: the settings file is opened and written by the storage layer alone. Under
# TREE/src, outside TREE/src/app/storage, no code may reach a database (Qt's SQL classes, the
# SQLite API, the store's own connection) or write settings another way (QSettings): each such
# line is named. A mention in a comment is no use of it.
set -euo pipefail
tree="$1"
pattern='QSql[A-Za-z]*|#include <QtSql|sqlite3_[a-z_]+|withDatabase[[:space:]]*\(|QSettings'
problems=0
while IFS= read -r -d '' file; do
  relative="${file#"$tree"/}"
  case "$relative" in src/app/storage/*) continue ;; esac
  line=0
  while IFS= read -r text || [ -n "$text" ]; do
    line=$((line + 1))
    code="${text%%//*}"
    if [[ "$code" =~ $pattern ]]; then
      echo "$relative:$line: '${BASH_REMATCH[0]}' outside src/app/storage: reach the file through DiskStorage"
      problems=$((problems + 1))
    fi
  done <"$file"
done < <(find "$tree/src" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.txt' \) -print0 | sort -z)
if [ "$problems" -gt 0 ]; then
  echo "storage door: $problems use(s) of the file outside the storage layer"
  exit 1
fi
echo "storage door: only the storage layer reaches the settings file"
