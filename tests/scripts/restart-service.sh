#!/usr/bin/env bash
# scripts/run --restart-service starts the local service of a running scripts/run again, on the
# port the client knows, whether the service ended (killed by its pid, as a user stops it) or
# still runs; the client runs on meanwhile. Without a run it starts nothing and says so. A client
# that is killed leaves its run with the run's own lines, not bash's notice, and the run's world
# (the service it started again, the game servers) going until the run is ended. The world's game
# servers run apart from the service: a service that ended leaves the demo game's server answering
# its direct path.
#   restart-service.sh <checkout> <build folder>
set -euo pipefail
root="$1"
build="$2"
# shellcheck source=tests/scripts/run-fixture.sh
. "$(dirname "$0")/run-fixture.sh"

restart() {
  BREVANO_RUN_FOLDER="$folder" timeout 120 "$root/scripts/run" --restart-service >"$work/restart.log" 2>&1
}
service_pid() { sed -n 's/^service=//p' -- "$folder/session"; }

status=0
restart || status=$?
[ "$status" = 1 ] || fail "a restart without a run ended with status $status, not 1"
grep -q "no scripts/run runs with the run folder $folder" "$work/restart.log" ||
  fail "a restart without a run did not say why: $(cat -- "$work/restart.log")"
[ ! -e "$folder/session" ] || fail "a restart without a run wrote a session"

start_first_run
port="$(sed -n 's|^brevano-service: up on https://127.0.0.1:\([0-9]*\);.*|\1|p' -- "$work/first.log" | head -n 1)"
[ -n "$port" ] || fail "the first run did not say where its service is up"
ended="$(service_pid)"
[ -n "$ended" ] && kill -0 "$ended" || fail "the session names no running service"
kill "$ended"
while kill -0 "$ended" 2>/dev/null; do sleep 0.1; done

# The demo game's server (final server 101) answers a datagram sent to it directly, in the run's
# namespace when the run has one.
games="$(sed -n 's/^games=//p' -- "$folder/session")"
[ -n "$games" ] && kill -0 "$games" 2>/dev/null || fail "the session names no running game servers"
if [ "$(sed -n 's/^mode=//p' -- "$folder/session")" = namespace ]; then
  inside=(nsenter --preserve-credentials --user --net --target "$games")
  game_server=192.168.77.17
else
  inside=()
  game_server=127.0.1.1
fi
echoed="$("${inside[@]}" python3 -c '
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.settimeout(30)
s.sendto(b"still there", (sys.argv[1], 27015))
print(s.recv(64).decode())' "$game_server" 2>&1)" || true
[ "$echoed" = "still there" ] || fail "the demo game's server did not answer once the service ended: $echoed"
echo "the game server answers without the service"

# Ended, then running: each time a service of its own on the same port, the client on.
for when in "after it ended" "while it runs"; do
  restart || fail "$when: the restart ended with status $?: $(cat -- "$work/restart.log")"
  grep -q "is up again on https://127.0.0.1:$port, with its sign-ins" "$work/restart.log" ||
    fail "$when: the restart did not say where the service is up: $(cat -- "$work/restart.log")"
  started="$(service_pid)"
  [ -n "$started" ] && [ "$started" != "$ended" ] || fail "$when: no new service in the session"
  kill -0 "$started" 2>/dev/null || fail "$when: the new service does not run"
  [[ "$(tr '\0' ' ' <"/proc/$started/cmdline")" == *"--port $port "* ]] || fail "$when: the new service is not on port $port"
  ! kill -0 "$ended" 2>/dev/null || fail "$when: the earlier service still runs"
  kill -0 "$client" 2>/dev/null || fail "$when: the client ended"
  [ -s "$folder/service.log.1" ] || fail "$when: the earlier service's log is not kept"
  ended="$started"
  echo "started again $when"
done
[ "$(grep -c "^brevano-service: up on https://127.0.0.1:$port;" "$work/first.log")" = 3 ] ||
  fail "the run's terminal did not get the line of each service"
# Each later one after the run's line that it is the service started again.
[ "$(awk '/^run: the local service starts again/ { asked = 1 } /^brevano-service: up on/ && asked { said++; asked = 0 }
  END { print said + 0 }' "$work/first.log")" = 2 ] ||
  fail "the run's terminal did not say which service is the one started again: $(cat -- "$work/first.log")"

kill -9 "$client"
while ! grep -q "^run: its world goes on" "$work/first.log"; do
  kill -0 "$first" 2>/dev/null || fail "the run of a killed client ended"
  sleep 0.1
done
grep -qx "run: the client ended (killed by signal 9)" "$work/first.log" || fail "the run did not say how its client ended"
grep -q "scripts/run started again starts the client in it; Ctrl-C here, or kill $first, ends the run" \
  "$work/first.log" || fail "the run did not say how to go on: $(tail -n 1 -- "$work/first.log")"
! grep -q "Killed\|line [0-9]" "$work/first.log" || fail "the run's terminal shows bash's notice"
kill -0 "$ended" 2>/dev/null && kill -0 "$games" 2>/dev/null || fail "the killed client's run ended its world"
grep -qx "client=" "$folder/session" || fail "the session still names the killed client"

# Ended by the user, the run takes its world with it.
kill "$first"
status=0
wait "$first" || status=$?
first=""
[ "$status" = 143 ] || fail "the run ended with status $status"
while kill -0 "$ended" 2>/dev/null; do sleep 0.1; done
while kill -0 "$games" 2>/dev/null; do sleep 0.1; done
[ ! -e "$folder/sessions.json" ] || fail "the run left its service's sessions behind"

# A run whose client nobody starts again (the tour, the benches) ends with a killed client.
export BREVANO_RUN_ENDS_WITH_CLIENT=1
start_first_run
games="$(sed -n 's/^games=//p' -- "$folder/session")"
kill -9 "$client"
status=0
wait "$first" || status=$?
first=""
[ "$status" = 137 ] || fail "the run of a killed client that ends with it ended with status $status"
grep -qx "run: the client ended (killed by signal 9)" "$work/first.log" || fail "the run did not say how its client ended"
! grep -q "Killed\|line [0-9]\|its world goes on" "$work/first.log" || fail "the run's terminal shows a wrong line"
while kill -0 "$games" 2>/dev/null; do sleep 0.1; done
echo "the service started again"
