# Shared by the tests with the real sync engine. Set MACHINES (default: A B)
# and source it first thing, with TESSIVO and CLI set: the script then runs
# again inside a network namespace with the loopback only
# (../mail/loopback.sh; skipped, 77, where none can be made), so Syncthing can
# reach no other machine. It brings the e2e library (a private X display,
# fail, keys, ...) and the "machines", on this one: each has its own HOME, XDG
# config, state and data folders (the trash), its own Syncthing and its own
# sync folder ${SYNC[M]}, and an INI file whose collection is ${SYNC[M]}/sigs.sdb.
#
#   on M COMMAND...       runs the command as machine M
#   use_guide_stignore    gives every folder the .stignore lines of the user
#                         guide, taken from the guide itself
#   start_syncthing       starts every machine's, all sharing the folder
#                         "sigs" with one another, and waits until they are
#                         connected
#   st M ARGS...          tests/sync/syncthing.py on that machine's instance
#   scan M...             has those Syncthings scan their folder now (returns
#                         when the scans are done)
#   pause_link, resume_link   every machine stops or starts talking to every
#                         other
#   wait_synced           until all are idle and agree on the folder
#   start_window M        the window on machine M (WINDOW[M], WINDOW_PID[M])
#   quit_window M         ends it with Ctrl+Q, and checks that it ended well
#   window_add M TEXT     adds a sig in the window's Add dialog on M, and
#                         waits until it is stored
#   first_lines M         the first line of every sig of M's collection as
#                         the SigsDB file holds it, one a line
#   number_of M TEXT      the number of the sig whose first line is TEXT
#   conflict_copies M     the names of the conflict copies in M's folder, sorted
#   check_shared_folders  each folder holds the collection and the change
#                         logs alone (and Syncthing's own files), one log a
#                         machine, all the same everywhere and in every
#                         Syncthing's index (never left out)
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
[ -n "${MACHINES[*]:-}" ] || MACHINES=(A B)
declare -A SYNC=() ST_PID=() DEVICE_ID=() WINDOW=() WINDOW_PID=()
# Debian's own Python, which scripts/setup provides: a version manager's
# wrapper earlier on PATH takes a second for each call.
PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

for m in "${MACHINES[@]}"; do
  SYNC[$m]=$WORK/$m/Sync
  mkdir -p "$WORK/$m"/{home,config/tessivo,state,data,cache,Sync/.stfolder}
  printf '[Files]\nSigsDBFile=%s\n' "${SYNC[$m]}/sigs.sdb" >"$WORK/$m/config/tessivo/Tessivo.ini"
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

# The device ids of every machine but M, one a word.
peers_of() {
  local m
  for m in "${MACHINES[@]}"; do [ "$m" = "$1" ] || printf '%s ' "${DEVICE_ID[$m]}"; done
}

conflict_copies() { find "${SYNC[$1]}" -maxdepth 1 -name 'sigs.sync-conflict-*' -printf '%f\n' | sort; }
first_lines() { on "$1" "$CLI" list | cut -f2-; }
number_of() { on "$1" "$CLI" list | awk -F'\t' -v t="$2" '$2 == t { print $1 }'; }

sync_cleanup() {
  local m
  for m in "${!WINDOW_PID[@]}"; do kill "${WINDOW_PID[$m]}" 2>/dev/null || true; done
  for m in "${!ST_PID[@]}"; do kill "${ST_PID[$m]}" 2>/dev/null || true; done
  # Syncthing may still write its database as it ends: wait before the folder goes.
  for m in "${!ST_PID[@]}"; do
    for _ in $(seq 100); do kill -0 "${ST_PID[$m]}" 2>/dev/null || break; sleep 0.1; done
    kill -9 "${ST_PID[$m]}" 2>/dev/null || true
    wait "${ST_PID[$m]}" 2>/dev/null || true
  done
  for m in "${!WINDOW_PID[@]}"; do wait "${WINDOW_PID[$m]}" 2>/dev/null || true; done
  cleanup
}
trap sync_cleanup EXIT

# fail, with what each machine's Syncthing and window said last and what its folder holds.
sync_fail() {
  local m
  for m in "${MACHINES[@]}"; do
    [ -s "$WORK/$m/syncthing.log" ] && tail -n 15 "$WORK/$m/syncthing.log" | sed "s/^/  syncthing $m: /" >&2
    [ -s "$WORK/$m/app.err" ] && sed "s/^/  window $m: /" "$WORK/$m/app.err" >&2
    echo "  folder $m (${DEVICE_ID[$m]:-}):" >&2
    ls -laR --time-style=full-iso "${SYNC[$m]}" | sed 's/^/    /' >&2
    [ -f "${SYNC[$m]}/sigs.sdb" ] && echo "    sigs.sdb: $(head -c 2000 "${SYNC[$m]}/sigs.sdb" | tr '\0' '|')" >&2
  done
  fail "$@"
}

use_guide_stignore() {
  local m
  awk '/`\.stignore`/ { found = 1 } found && /^ *```/ { if (inside) exit; inside = 1; next } inside { sub(/^ +/, ""); print }' \
    "$SYNC_DIR/../../docs/user-guide.md" >"$WORK/stignore"
  [ -s "$WORK/stignore" ] || fail "the guide gives no .stignore lines"
  for m in "${MACHINES[@]}"; do cp "$WORK/stignore" "${SYNC[$m]}/.stignore"; done
}

start_syncthing() {
  local m i=0 n=${#MACHINES[@]} ports apikey peer peer_ports
  mapfile -t ports < <("$PY" "$SYNC_DIR/syncthing.py" ports $((2 * n)))
  declare -A listen=()
  for m in "${MACHINES[@]}"; do
    on "$m" syncthing generate --home="$WORK/$m/syncthing" --no-default-folder >"$WORK/$m/generate.log" 2>&1 \
      || sync_fail "syncthing generate ($m): $(cat "$WORK/$m/generate.log")"
    DEVICE_ID[$m]=$(sed -n 's/.*Device ID: *\([A-Z0-9-]*\).*/\1/p' "$WORK/$m/generate.log")
    [ -n "${DEVICE_ID[$m]}" ] || sync_fail "no device ID from syncthing generate ($m)"
    listen[$m]=${ports[i]}
    i=$((i + 1))
  done
  for m in "${MACHINES[@]}"; do
    apikey=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
    peer_ports=()
    for peer in "${MACHINES[@]}"; do
      [ "$peer" = "$m" ] || peer_ports+=("${DEVICE_ID[$peer]}=${listen[$peer]}")
    done
    "$PY" "$SYNC_DIR/syncthing.py" configure "$WORK/$m/syncthing" "$m" "${listen[$m]}" "${ports[i]}" "$apikey" \
      "${SYNC[$m]}" "${DEVICE_ID[$m]}" "${peer_ports[@]}"
    i=$((i + 1))
  done
  for m in "${MACHINES[@]}"; do
    start_on "$m" "$WORK/$m/syncthing.log" syncthing serve --home="$WORK/$m/syncthing" --no-browser --no-restart \
      --no-upgrade --no-default-folder --logflags=0
    ST_PID[$m]=$!
  done
  for m in "${MACHINES[@]}"; do
    # shellcheck disable=SC2046 # one word a device id
    st "$m" wait-connected "$SYNC_WAIT" $(peers_of "$m") || sync_fail "Syncthing $m never met the others"
    st "$m" check-quiet || sync_fail "Syncthing $m did not take the settings that keep it on this machine"
  done
}

scan() {
  local m
  for m in "$@"; do
    st "$m" api POST "/rest/db/scan?folder=sigs" >/dev/null || sync_fail "Syncthing $m did not scan"
  done
}

# shellcheck disable=SC2046 # one word a device id
pause_link() {
  local m
  for m in "${MACHINES[@]}"; do st "$m" pause $(peers_of "$m") || sync_fail "Syncthing $m did not pause"; done
  for m in "${MACHINES[@]}"; do
    st "$m" wait-disconnected "$SYNC_WAIT" $(peers_of "$m") || sync_fail "the links of $m did not pause"
  done
}

# shellcheck disable=SC2046 # one word a device id
resume_link() {
  local m
  for m in "${MACHINES[@]}"; do st "$m" resume $(peers_of "$m") || sync_fail "Syncthing $m did not resume"; done
  for m in "${MACHINES[@]}"; do
    st "$m" wait-connected "$SYNC_WAIT" $(peers_of "$m") || sync_fail "the links of $m did not come back"
  done
}

wait_synced() {
  local m homes=()
  for m in "${MACHINES[@]}"; do homes+=("$WORK/$m/syncthing"); done
  "$PY" "$SYNC_DIR/syncthing.py" wait-synced "$SYNC_WAIT" "${homes[@]}" || sync_fail "the folders did not come to agree"
}

start_window() {
  start_on "$1" "$WORK/$1/app.err" "$TESSIVO"
  WINDOW_PID[$1]=$!
  WINDOW[$1]=$(wait_window_of "${WINDOW_PID[$1]}" '^Tessivo32$')
}

quit_window() {
  local status=0
  keys "${WINDOW[$1]}" ctrl+q
  for _ in $(seq 100); do kill -0 "${WINDOW_PID[$1]}" 2>/dev/null || break; sleep 0.1; done
  kill -0 "${WINDOW_PID[$1]}" 2>/dev/null && sync_fail "the window on $1 did not end"
  wait "${WINDOW_PID[$1]}" || status=$?
  unset "WINDOW_PID[$1]" "WINDOW[$1]"
  [ "$status" = 0 ] || sync_fail "the window on $1 ended with status $status"
}

window_add() {
  add_in_window "${WINDOW_PID[$1]}" "${WINDOW[$1]}" "$2"
  # Counted, not grep -q: list would die of a broken pipe on a long collection.
  for _ in $(seq 100); do [ "$(first_lines "$1" | grep -cxF -- "$2")" != 0 ] && return 0; sleep 0.1; done
  sync_fail "the window's Add on $1 stored nothing"
}

check_shared_folders() {
  local m logs name first=${MACHINES[0]}
  local changes=.sigs.sdb.changes
  for m in "${MACHINES[@]}"; do
    # Syncthing's own files stay on each machine: its marker, its ignore
    # lines, and the partial download of a copy deleted before it came in.
    name=$(cd "${SYNC[$m]}" && find . -mindepth 1 -maxdepth 1 ! -name .stfolder ! -name .stignore \
      ! -name '.syncthing.*.tmp' -printf '%f\n' | sort)
    [ "$name" = "$(printf '%s\n' "$changes" sigs.sdb)" ] || sync_fail "machine $m's folder holds: ${name//$'\n'/ }"
    logs=$(cd "${SYNC[$m]}/$changes" && find . -mindepth 1 -printf '%f\n' | sort)
    [ "$(grep -c '^[0-9a-f]*\.log$' <<<"$logs")" = "${#MACHINES[@]}" ] && [ "$(grep -vc '\.log$' <<<"$logs")" = 0 ] \
      || sync_fail "machine $m's $changes holds: ${logs//$'\n'/ }"
    diff -r "${SYNC[$first]}/$changes" "${SYNC[$m]}/$changes" >/dev/null || sync_fail "the logs of $first and $m differ"
    for name in $logs; do
      st "$m" api GET "/rest/db/file?folder=sigs&file=$changes/$name" >/dev/null 2>&1 \
        || sync_fail "Syncthing $m has no $changes/$name in its index"
    done
  done
}
