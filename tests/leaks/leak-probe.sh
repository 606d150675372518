#!/usr/bin/env bash
# leak-probe.sh PROBE: runs the leak probe under the options and suppressions of a sanitized run
# (scripts/sanitizer-env, whatever the caller's environment holds) and passes only when the leak
# check reports each of its leaks, each by an allocation inside OpenSSL or Qt whose frames reach
# the probe's function that leaked it: the key, the RSA object, and the picture's image data.
# The probe alone records whole stacks (the slow unwinder, which the whole run cannot afford):
# they name its functions past the libraries without frame pointers, and they hold every frame a
# fast stack holds, so an entry that hides a leak in a test hides it here too.
set -uo pipefail
probe="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
# shellcheck source=scripts/sanitizer-env
. "$root/scripts/sanitizer-env"
ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
report="$("$probe" 2>&1)"
status=$?
printf '%s\n' "$report"
problems=0
# Each leak's report is one paragraph: its kind and size, then its allocation's frames.
reported() {
  printf '%s\n' "$report" | awk -v first="$1" -v second="${2:-}" 'BEGIN { RS = "" }
    /leak of/ && index($0, first) && (second == "" || index($0, second)) { found = 1 }
    END { exit !found }'
}
expect() {
  local what="$1"
  shift
  if ! reported "$@"; then
    echo "leak probe: $what is not reported"
    problems=$((problems + 1))
  fi
}
[ "$status" != 0 ] || { echo "leak probe: exit 0 with its leaks"; problems=$((problems + 1)); }
expect "the leaked key" "in EVP_PKEY_new" "leakAKey"
expect "the leaked RSA object" "in CRYPTO_zalloc" "leakAnRsaObject"
expect "the leaked picture's image data" "in QImageData::create" "leakAPicture"
if [ "$problems" -gt 0 ]; then
  echo "leak probe: $problems leak(s) of the program's own code hidden"
  exit 1
fi
echo "leak probe: every leak of the program's own code reported"
