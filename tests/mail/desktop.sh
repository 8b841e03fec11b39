# Shared by the tests of the big desktop mail programs (Thunderbird,
# Evolution): they take many seconds to start on a busy machine, so every wait
# here is long and polls. Source it after lib.sh. DESKTOP_PIDS are ended
# before the rest of the test's clean-up.
DESKTOP_PIDS=()
desktop_cleanup() {
  local pid
  for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  # They may still write their profiles as they end: wait before the folder goes.
  for pid in "${DESKTOP_PIDS[@]}"; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  mail_cleanup
}
trap desktop_cleanup EXIT

# open_window PATTERN COMMAND...: runs the command in the background (the
# program itself, or one that hands its request to the running program) and
# sets WIN to the visible window whose title matches. A request the busy
# program lost leaves no window: after a while the command runs again, up to
# three times. Its output goes to $WORK/desktop.out.
open_window() {
  local pattern=$1 try deadline
  shift
  WIN=""
  for try in 1 2 3; do
    "$@" >>"$WORK/desktop.out" 2>&1 &
    DESKTOP_PIDS+=($!)
    deadline=$((SECONDS + 120))
    while [ $SECONDS -lt $deadline ]; do
      WIN=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n1 || true)
      [ -n "$WIN" ] && return 0
      sleep 0.5
    done
    echo "no window '$pattern' after start $try of $1" >&2
  done
  echo "windows shown:" >&2
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r id; do
    echo "  $(xdotool getwindowname "$id" 2>/dev/null)" >&2
  done
  tail -n 30 "$WORK/desktop.out" | sed 's/^/  program: /' >&2
  fail "no window '$pattern' appeared"
}

# send_from WINDOW N KEYS...: presses the send keys in a compose window until
# the sink holds message N. A program still busy filling its new window may
# drop the first press; the window then stays, and the keys are pressed again.
# A window that went away is sending, and is left alone.
send_from() {
  local win=$1 n=$2 file deadline
  shift 2
  file=$(printf '%s/sink/%03d.eml' "$WORK" "$n")
  deadline=$((SECONDS + 180))
  while [ $SECONDS -lt $deadline ]; do
    if xdotool getwindowname "$win" >/dev/null 2>&1 && xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$win"; then
      keys "$win" "$@"
    fi
    for _ in $(seq 40); do [ -s "$file" ] && return 0; sleep 0.5; done
  done
  fail "message $n never reached the sink"
}

# A session bus of this test's own, inside its network namespace: the
# programs find each other on it (a second `thunderbird -compose` hands its
# message to the running one; Evolution reaches its data server).
start_session_bus() {
  # The services it starts write where it does: to a file, not to the test's output.
  dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus.address" >"$WORK/bus.err" 2>&1 &
  DESKTOP_PIDS+=($!)
  for _ in $(seq 100); do [ -s "$WORK/bus.address" ] && break; sleep 0.1; done
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus.address")
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no session bus started: $(cat "$WORK/bus.err")"
  export DBUS_SESSION_BUS_ADDRESS NO_AT_BRIDGE=1
}
