# Shared by the end-to-end scripts: a private X display, the real binary,
# windows found and keys typed with xdotool. Source it; set TESSIVO first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"

WORK=$(mktemp -d)
export XDG_CONFIG_HOME=$WORK/config
export XDG_RUNTIME_DIR=$WORK/runtime
export XDG_STATE_HOME=$WORK/state XDG_DATA_HOME=$WORK/data
mkdir -p "$XDG_CONFIG_HOME/tessivo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
INI=$XDG_CONFIG_HOME/tessivo/Tessivo.ini
APP_PID=""
VIRTUAL_DISPLAY_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$VIRTUAL_DISPLAY_PID" ] && kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$WORK/app.err" ] && sed 's/^/  program: /' "$WORK/app.err" >&2
  exit 1
}

# A display of this test's own (see scripts/virtual-display.sh).
start_display() {
  start_virtual_display "$WORK" && return 0
  sed 's/^/  Xvfb: /' "$WORK/xvfb.log" >&2
  fail "no X display answered after three starts of Xvfb"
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

# Waits for a visible window of process pid whose title matches the pattern;
# prints its id. --all: xdotool's search takes a window meeting any one of its
# conditions, and would hand back the main window (or a menu) of pid before its
# dialog is mapped, or another instance's window of the same title.
wait_window_of() {
  local pid=$1 pattern=$2 id
  for _ in $(seq 150); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$pattern" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window '$pattern' of process $pid"
}

# Types a sig into the Add dialog of the window of process pid and presses OK/Add.
add_in_window() {
  local pid=$1 win=$2 text=$3 dialog=""
  keys "$win" alt+s a
  dialog=$(wait_window_of "$pid" '^Add quote$')
  xdotool mousemove --window "$dialog" 300 100 click 1
  type_text "$dialog" "$text"
  xdotool mousemove --window "$dialog" 238 281 click 1   # OK/Add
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
