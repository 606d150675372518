# Sourced by the tests of scripts/run: a work folder holding everything the runs keep (settings,
# the client's instance lock among them, caches, runtime and temporary files, the service's
# credentials), the programs of the build folder (BREVANO_RUN_PREBUILT: nothing is configured or
# built), and the first run, started and waited for.
#   root, build: the checkout and the build folder
# Gives: work, folder (the first run's run folder), lock (the client's instance lock), fail, and
# start_first_run, which sets first (its pid) and client (its client's pid).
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

# The first run in `folder` (with the client's arguments given), its output in first.log, once its
# client holds the instance lock and its session names it.
start_first_run() {
  BREVANO_RUN_FOLDER="$folder" "$root/scripts/run" "$@" >"$work/first.log" 2>&1 &
  first=$!
  client=""
  for _ in $(seq 1200); do
    kill -0 "$first" 2>/dev/null || fail "the first run ended"
    client="$(lslocks -r -n -o PID,PATH | awk -v lock="$lock" '$2 == lock { print $1; exit }')"
    if [ -n "$client" ] && grep -qx "holder=$first" "$folder/session" 2>/dev/null; then
      return 0
    fi
    client=""
    sleep 0.1
  done
  fail "the first run's client did not take its instance lock within two minutes"
}
