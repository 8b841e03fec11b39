# Shared by the end-to-end scripts: a private X display, the real binary,
# windows found and keys typed with xdotool. Source it; set TESSIVO first.
set -euo pipefail

WORK=$(mktemp -d)
export XDG_CONFIG_HOME=$WORK/config
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$XDG_CONFIG_HOME/tessivo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
INI=$XDG_CONFIG_HOME/tessivo/Tessivo.ini
APP_PID=""
XVFB_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/app.err" ] && sed 's/^/  program: /' "$WORK/app.err" >&2
  exit 1
}

# Starts Xvfb on a free display number of its own and waits until the display
# answers. Xvfb names its number before a client can always reach it, and on a
# busy machine with other X servers it may never be reached: then it starts
# again, on a number it finds afresh. Without -noreset the server resets each
# time its last client leaves (the probe, a program that ended), and a program
# started during the reset cannot connect.
start_display() {
  local fdfile=$WORK/display attempt deadline
  for attempt in 1 2 3; do
    : >"$fdfile"
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$fdfile" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
      [ -s "$fdfile" ] && display_answers && return 0
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    echo "Xvfb (attempt $attempt): no display answered; starting again" >&2
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  done
  sed 's/^/  Xvfb: /' "$WORK/xvfb.log" >&2
  fail "no X display answered after $attempt starts of Xvfb"
}

# True once the display Xvfb named (a whole line in the file) takes a client.
display_answers() {
  local number
  number=$(head -n1 "$WORK/display")
  [ -n "$number" ] || return 1
  export DISPLAY=:$number
  xdpyinfo >/dev/null 2>&1
}

start_app() {
  "$TESSIVO" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
}

# Waits for a visible window whose title matches the pattern; prints its id.
wait_window() {
  local pattern=$1 id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended while waiting for '$pattern'"
    sleep 0.1
  done
  fail "no window '$pattern' appeared"
}

# Waits for a second visible window of that title beside a known one (a box
# shares the main window's title); prints its id.
wait_other_window() {
  local pattern=$1 known=$2 id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | grep -vx "$known" | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no second window '$pattern' appeared"
}

window_count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

window_width() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }

# Presses keys in a window, focused first (there is no window manager), as a
# real keyboard does (XTEST), so the program sees no synthetic events.
keys() {
  local win=$1; shift
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --clearmodifiers "$@" 2>/dev/null || true
}

type_text() {
  local win=$1; shift
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool type --delay 15 "$@"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
  local expected=$1 status=0
  for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" = "$expected" ] || { cat "$WORK/app.err" >&2; fail "exit status $status, expected $expected"; }
}

hex() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# Waits until a file holds the given bytes (hexadecimal, as hex prints them).
expect_bytes() {
  local file=$1 want=$2 what=$3
  for _ in $(seq 150); do [ "$(hex "$file")" = "$want" ] && return 0; sleep 0.1; done
  fail "$what: $file holds $(hex "$file")"
}
