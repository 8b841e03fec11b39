# Shared by the tests with the real sync engine. Source it first thing, with
# TESSIVO and CLI set: the script then runs again inside a network namespace
# with the loopback only (../mail/loopback.sh; skipped, 77, where none can be
# made), so Syncthing can reach no other machine. It brings the e2e library (a
# private X display, fail, keys, ...) and two "machines", A and B, on this
# one: each has its own HOME, XDG config, state and data folders (the trash),
# its own Syncthing and its own sync folder, and an INI file whose collection
# is $SYNC_A/sigs.sdb or $SYNC_B/sigs.sdb.
#
#   on A|B COMMAND...     runs the command as that machine
#   start_syncthing       starts both, sharing the folder "sigs", and waits
#                         until they are connected
#   st A|B ARGS...        tests/sync/syncthing.py on that machine's instance
#   scan A|B              has that Syncthing scan its folder now (returns
#                         when the scan is done)
#   pause_link, resume_link   the two stop or start talking (both sides)
#   wait_synced           until both are idle and agree on the folder
SYNC_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if ip -o link show 2>/dev/null | grep -qv '^[0-9]*: lo:' || ! ip -o link show >/dev/null 2>&1; then
  exec bash "$SYNC_DIR/../mail/loopback.sh" bash "$0" "$@"
fi
command -v syncthing >/dev/null || { echo "SKIP: syncthing is not installed (scripts/setup)" >&2; exit 77; }
source "$SYNC_DIR/../e2e/lib.sh"
TESSIVO=$(realpath "$TESSIVO") CLI=$(realpath "$CLI")
export LANG=C.UTF-8 LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=disabled:
# No upgrade, ever, whatever the config says. One process for each
# Syncthing, not a monitor with its worker beside it (STMONITORED): the
# process started is the one that works, and the one ended.
export STNOUPGRADE=1 STNORESTART=1 STMONITORED=yes
# Bounds of the waits, in seconds: generous for a busy machine; a healthy run
# takes a fraction of them.
SYNC_WAIT=90
SYNC_A=$WORK/A/Sync SYNC_B=$WORK/B/Sync
declare -A ST_PID=() DEVICE_ID=()
# Debian's own Python, which scripts/setup provides: a version manager's
# wrapper earlier on PATH takes a second for each call.
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

for m in A B; do
  mkdir -p "$WORK/$m"/{home,config/tessivo,state,data,cache,Sync/.stfolder}
  printf '[Files]\nSigsDBFile=%s\n' "$WORK/$m/Sync/sigs.sdb" >"$WORK/$m/config/tessivo/Tessivo.ini"
done

# The environment of machine M, in MACHINE_VARS.
machine_vars() {
  MACHINE_VARS=(HOME="$WORK/$1/home" XDG_CONFIG_HOME="$WORK/$1/config" XDG_STATE_HOME="$WORK/$1/state"
    XDG_DATA_HOME="$WORK/$1/data" XDG_CACHE_HOME="$WORK/$1/cache")
}

on() {
  machine_vars "$1"
  env "${MACHINE_VARS[@]}" "${@:2}"
}

# start_on M LOG COMMAND...: starts the command in the background as machine M
# and prints nothing; its pid is in $!. It ends with this test even when the
# test is killed and its clean-up never runs (a parent-death signal).
start_on() {
  machine_vars "$1"
  env "${MACHINE_VARS[@]}" setpriv --pdeathsig KILL "${@:3}" >"$2" 2>&1 &
}

st() {
  local m=$1
  shift
  "$PY" "$SYNC_DIR/syncthing.py" "${1}" "$WORK/$m/syncthing" "${@:2}"
}

peer_of() { [ "$1" = A ] && echo B || echo A; }

sync_cleanup() {
  local m
  for m in "${!ST_PID[@]}"; do kill "${ST_PID[$m]}" 2>/dev/null || true; done
  # Syncthing may still write its database as it ends: wait before the folder goes.
  for m in "${!ST_PID[@]}"; do
    for _ in $(seq 100); do kill -0 "${ST_PID[$m]}" 2>/dev/null || break; sleep 0.1; done
    kill -9 "${ST_PID[$m]}" 2>/dev/null || true
    wait "${ST_PID[$m]}" 2>/dev/null || true
  done
  if [ -n "$APP_PID" ]; then
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
  fi
  cleanup
}
trap sync_cleanup EXIT

# fail, with what each machine's Syncthing said last and what its folder holds.
sync_fail() {
  local m
  for m in A B; do
    [ -s "$WORK/$m/syncthing.log" ] && tail -n 15 "$WORK/$m/syncthing.log" | sed "s/^/  syncthing $m: /" >&2
    echo "  folder $m (${DEVICE_ID[$m]:-}):" >&2
    ls -la --time-style=full-iso "$WORK/$m/Sync" | sed 's/^/    /' >&2
    [ -f "$WORK/$m/Sync/sigs.sdb" ] && echo "    sigs.sdb: $(tr '\0' '|' <"$WORK/$m/Sync/sigs.sdb")" >&2
  done
  fail "$@"
}

start_syncthing() {
  local m ports apikey
  mapfile -t ports < <("$PY" "$SYNC_DIR/syncthing.py" ports 4)
  for m in A B; do
    on "$m" syncthing generate --home="$WORK/$m/syncthing" --no-default-folder >"$WORK/$m/generate.log" 2>&1 \
      || sync_fail "syncthing generate ($m): $(cat "$WORK/$m/generate.log")"
    DEVICE_ID[$m]=$(sed -n 's/.*Device ID: *\([A-Z0-9-]*\).*/\1/p' "$WORK/$m/generate.log")
    [ -n "${DEVICE_ID[$m]}" ] || sync_fail "no device ID from syncthing generate ($m)"
  done
  local i=0
  for m in A B; do
    apikey=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
    "$PY" "$SYNC_DIR/syncthing.py" configure "$WORK/$m/syncthing" "$m" "${ports[i]}" "${ports[i + 2]}" "$apikey" \
      "$WORK/$m/Sync" "${DEVICE_ID[$m]}" "${DEVICE_ID[$(peer_of "$m")]}" "${ports[1 - i]}"
    i=$((i + 1))
  done
  for m in A B; do
    start_on "$m" "$WORK/$m/syncthing.log" syncthing serve --home="$WORK/$m/syncthing" --no-browser --no-restart \
      --no-upgrade --no-default-folder --logflags=0
    ST_PID[$m]=$!
  done
  for m in A B; do
    st "$m" wait-connected "${DEVICE_ID[$(peer_of "$m")]}" "$SYNC_WAIT" || sync_fail "the two Syncthings never met"
    st "$m" check-quiet || sync_fail "Syncthing $m did not take the settings that keep it on this machine"
  done
}

scan() { st "$1" api POST "/rest/db/scan?folder=sigs" >/dev/null || sync_fail "Syncthing $1 did not scan"; }

pause_link() {
  local m
  for m in A B; do st "$m" api POST "/rest/system/pause?device=${DEVICE_ID[$(peer_of "$m")]}" >/dev/null; done
  for m in A B; do
    st "$m" wait-disconnected "${DEVICE_ID[$(peer_of "$m")]}" "$SYNC_WAIT" || sync_fail "the link did not pause"
  done
}

resume_link() {
  local m
  for m in A B; do st "$m" api POST "/rest/system/resume?device=${DEVICE_ID[$(peer_of "$m")]}" >/dev/null; done
  for m in A B; do
    st "$m" wait-connected "${DEVICE_ID[$(peer_of "$m")]}" "$SYNC_WAIT" || sync_fail "the link did not come back"
  done
}

wait_synced() {
  "$PY" "$SYNC_DIR/syncthing.py" wait-synced "$SYNC_WAIT" "$WORK/A/syncthing" "$WORK/B/syncthing" \
    || sync_fail "the two folders did not come to agree"
}
