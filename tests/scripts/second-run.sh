#!/usr/bin/env bash
# A second scripts/run beside a running one starts nothing: it names the running client and how to
# reach it, exits with status 1 and leaves the first run's session and alerts as they were, so
# that scripts/play still finds the first run. The second run comes in the first's run folder, in
# a folder of its own with the same settings, and in the first's folder with other settings. The
# first run itself starts over the session file of a run that was killed, and removes its own
# session when it ends.
#   second-run.sh <checkout> <build folder>
set -euo pipefail
root="$1"
build="$2"
# shellcheck source=tests/scripts/run-fixture.sh
. "$(dirname "$0")/run-fixture.sh"

# The session of a run that was killed before it could remove it: its holder is gone.
sleep 0 &
gone=$!
wait "$gone"
printf 'mode=host\nholder=%s\nsocket=%s/capture.sock\n' "$gone" "$folder" >"$folder/session"

start_first_run
sums() { md5sum -- "$folder/session" "$folder/alerts.json"; }
before="$(sums)"

# name | the second run's folder | its settings | what it must say
cases=(
  "same folder|$folder|$XDG_CONFIG_HOME|pid $client, started by scripts/run \(pid $first\).*run folder $folder"
  "folder of its own|$work/other-run|$XDG_CONFIG_HOME|pid $client, started by scripts/run \(pid $first\).*run folder $folder"
  "other settings|$folder|$work/other-config|another run of scripts/run \(pid $first\) uses the run folder $folder"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name second_folder settings expected <<<"$entry"
  status=0
  BREVANO_RUN_FOLDER="$second_folder" XDG_CONFIG_HOME="$settings" timeout 60 "$root/scripts/run" \
    >"$work/second.log" 2>&1 || status=$?
  said="$(cat -- "$work/second.log")"
  [ "$status" = 1 ] || fail "$name: the second run ended with status $status, not 1: $said"
  grep -Eq "$expected" <<<"$said" || fail "$name: the second run did not say /$expected/: $said"
  grep -q "scripts/play\|kill $first" <<<"$said" || fail "$name: the second run did not say how to reach the first: $said"
  [ "$(sums)" = "$before" ] || fail "$name: the first run's session or alerts changed"
  kill -0 "$client" 2>/dev/null || fail "$name: the first run's client ended"
  [ ! -e "$second_folder/session" ] || [ "$second_folder" = "$folder" ] || fail "$name: the second run wrote a session"
  BREVANO_RUN_FOLDER="$folder" "$root/scripts/play" true || fail "$name: scripts/play no longer finds the first run"
  echo "refused: $name"
done

kill "$first"
wait "$first" || true
first=""
[ ! -e "$folder/session" ] || fail "the first run left its session behind"
echo "a second run is refused with the first run intact"
