#!/usr/bin/env bash
# A second scripts/run beside a running one starts nothing: it names the running client and how to
# reach it, exits with status 1 and leaves the first run's session and alerts as they were, so
# that scripts/play still finds the first run. The second run comes in the first's run folder, in
# a folder of its own with the same settings, and in the first's folder with other settings. The
# first run itself starts over the session file of a run that was killed, and removes its own
# session when it ends.
#   second-run.sh <checkout> <build folder>
# The programs are the build folder's (BREVANO_RUN_PREBUILT): nothing is configured or built.
set -euo pipefail
root="$1"
build="$2"
work="$(mktemp -d)"
first=""
finish() {
  if [ -n "$first" ]; then
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf -- "$work"
}
trap finish EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "---- the first run's output ----" >&2
  cat -- "$work/first.log" >&2 || true
  exit 1
}

# Everything the runs keep goes under $work: settings (the client's instance lock among them),
# caches, runtime and temporary files, the service's credentials.
credentials="$work/credentials"
mkdir -m 700 -- "$credentials"
(
  umask 077
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 \
    -keyout "$credentials/tls.key" -out "$credentials/tls.crt" -subj "/CN=Brevano local service" \
    -addext "subjectAltName=IP:127.0.0.1" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,digitalSignature,keyCertSign" 2>/dev/null
  openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out "$credentials/password.key" 2>/dev/null
)
mkdir -m 700 -- "$work/runtime" "$work/tmp"
export BUILD_DIR="$build" BREVANO_RUN_PREBUILT=1 BREVANO_SERVICE_CREDENTIALS="$credentials"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
unset BREVANO_CLIENT BREVANO_ALERTS_FILE BREVANO_RUN_STAGE
lock="$XDG_CONFIG_HOME/Brevano/Global40a0c09c-965f-4cc1-9c33-27055e8d75c4.lock"

folder="$work/run"
mkdir -m 700 -- "$folder"
# The session of a run that was killed before it could remove it: its holder is gone.
sleep 0 &
gone=$!
wait "$gone"
printf 'mode=host\nholder=%s\nsocket=%s/capture.sock\n' "$gone" "$folder" >"$folder/session"

BREVANO_RUN_FOLDER="$folder" "$root/scripts/run" >"$work/first.log" 2>&1 &
first=$!
client=""
for _ in $(seq 1200); do
  kill -0 "$first" 2>/dev/null || fail "the first run ended"
  client="$(lslocks -r -n -o PID,PATH | awk -v lock="$lock" '$2 == lock { print $1; exit }')"
  if [ -n "$client" ] && grep -qx "holder=$first" "$folder/session" 2>/dev/null; then
    break
  fi
  client=""
  sleep 0.1
done
[ -n "$client" ] || fail "the first run's client did not take its instance lock within two minutes"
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
