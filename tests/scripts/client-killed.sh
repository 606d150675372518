#!/usr/bin/env bash
# The road of a user whose game plays on through the run's faults: the headless demo driver as the
# client, a program started with scripts/play boosted through a bridge. The service restarted
# mid-game (scripts/run --restart-service) keeps the sign-in: the program goes back through a
# bridge, nobody signing in again. The client killed with -9 leaves the run's world going: the demo
# game's server still answers the program, directly; scripts/run started again starts the client
# in that world, and the program, which reconnects to it by itself, is boosted again.
#   client-killed.sh <checkout> <build folder> <demo driver> <the stand-in game>
set -euo pipefail
root="$1"
build="$2"
driver="$3"
program="$4"
# shellcheck source=tests/scripts/run-fixture.sh
. "$(dirname "$0")/run-fixture.sh"
export BREVANO_CLIENT="$driver"
# The client's log (--logging) goes to the working folder.
cd -- "$work"

# The program's UDP round trips from its output line `$1` on; true once `$2` in a row are of kind
# `$3`: "answered" (any), or "bridged" (at least the 2 ms that bridge #1 of the demo world holds
# each round trip, and every other bridge more; directly it is a fraction of that).
rounds_in_a_row() {
  tail -n "+$1" -- "$work/game.out" |
    sed -n 's/^round=[0-9]* .*udp=\([0-9.]*\|lost\)\( .*\)\{0,1\}$/\1/p' |
    awk -v n="$2" -v kind="$3" '
      { ok = $1 != "lost" && (kind == "answered" || $1 + 0 >= 1.95); run = ok ? run + 1 : 0; if (run >= n) found = 1 }
      END { exit !found }'
}
# Waits until rounds_in_a_row holds; fails with `$4` when it does not within two minutes.
wait_rounds() {
  for _ in $(seq 1200); do
    rounds_in_a_row "$1" "$2" "$3" && return 0
    kill -0 "$game" 2>/dev/null || fail "$4: the program ended: $(cat -- "$work/game.err")"
    sleep 0.1
  done
  fail "$4: $(tail -n 8 -- "$work/game.out" | tr '\n' ' ')"
}
# Waits until the file `$1` holds a line matching `$2`; fails with `$3` otherwise.
wait_line() {
  for _ in $(seq 1200); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    kill -0 "$first" 2>/dev/null || fail "$3: the run ended"
    sleep 0.1
  done
  fail "$3"
}
# The number of the program's output lines so far: the rounds after an event come after it.
lines_so_far() { wc -l <"$work/game.out"; }
# Whether the client started last accepted a route through a bridge (its log since its start).
routed_since_start() {
  awk '/\] Started: / { routed = 0 } /\[BridgePool #[0-9]+\] Route through BS #[0-9]+ accepted/ { routed = 1 }
    END { exit !routed }' "$work/client.log"
}

start_first_run --logging
[ "$(sed -n 's/^mode=//p' -- "$folder/session")" = namespace ] || {
  echo "SKIP: the run has no network namespace here, so nothing is boosted"
  exit 77
}
wait_line "$work/first.log" "^demo-driver: proxy started" "the driver did not start the boost"
game=""
BREVANO_RUN_FOLDER="$folder" "$root/scripts/play" "$program" play 192.168.77.17 27015 --interval 100 \
  >"$work/game.out" 2>"$work/game.err" &
game=$!
trap 'kill "$game" 2>/dev/null || true; finish' EXIT
wait_rounds 1 5 bridged "the program was not boosted"
echo "the program goes through a bridge"

# The service restarted mid-game keeps the sign-in: back through a bridge, no sign-in asked for.
from="$(lines_so_far)"
BREVANO_RUN_FOLDER="$folder" timeout 120 "$root/scripts/run" --restart-service >"$work/restart.log" 2>&1 ||
  fail "the restart failed: $(cat -- "$work/restart.log")"
wait_rounds "$from" 5 bridged "the program did not go back through a bridge after the service's restart"
! grep -q "expired authentication" "$work/client.log" || fail "the restart signed the user out"
[ "$(grep -c "^demo-driver: signing in" "$work/first.log")" = 1 ] || fail "the driver signed in again"
echo "back through a bridge after the service's restart, still signed in"

# Killed, the client leaves the world: the demo game's server answers the program directly.
killed="$(sed -n 's/^client=//p' -- "$folder/session")"
[ -n "$killed" ] || fail "the session names no client"
kill -9 "$killed"
wait_line "$work/game.err" "the capture broker went away; running uncaptured" "the program did not notice the client's end"
from="$(lines_so_far)"
wait_line "$work/first.log" "^run: its world goes on" "the run did not say that its world goes on"
wait_rounds "$from" 5 answered "the demo game's server did not answer the program once the client was killed"
echo "the demo game's server answers the program without the client"

# Started again, the client takes the program back.
BREVANO_RUN_FOLDER="$folder" timeout 180 "$root/scripts/run" >"$work/again.log" 2>&1 ||
  fail "scripts/run started again failed: $(cat -- "$work/again.log")"
grep -q "^run: the client of scripts/run (pid $first) runs again" "$work/again.log" ||
  fail "scripts/run started again did not say where the client runs: $(cat -- "$work/again.log")"
wait_line "$work/game.err" "the capture broker is back; running captured again" "the program did not come back to the client"
from="$(lines_so_far)"
wait_rounds "$from" 5 bridged "the program was not boosted again by the client started again"
routed_since_start || fail "the client started again routed nothing through a bridge"
echo "the client started again boosts the program"

kill "$first"
wait "$first" || true
first=""
echo "the program outlives the client and comes back to it"
