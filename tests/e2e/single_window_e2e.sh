#!/usr/bin/env bash
# One window per user and settings file, with the real program: a second
# start for the same settings file brings the running window to the front and
# ends with status 0; another settings file gets a window of its own; the
# socket left by a killed program does not keep the next start out.
TESSIVO=$1
source "$(dirname "$0")/lib.sh"
start_display
printf 'one\0two\0' >"$WORK/q.sdb"
printf '[Files]\nSigsDBFile=%s\n' "$WORK/q.sdb" >"$INI"

# Whether window a lies above window b (no window manager: the program's
# windows are the root window's children, which xwininfo lists from the top).
above() {
  local order
  order=$(xwininfo -root -children | awk '/^ +0x/ {print $1}')
  local a b
  a=$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)
  b=$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)
  [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
}

echo "-- a second start raises the running window and ends with status 0"
start_app
win=$(wait_window '^Tessivo32$')
keys "$win" alt+h a
about=$(wait_window '^About$')
for _ in $(seq 50); do above "$about" "$win" && break; sleep 0.1; done
above "$about" "$win" || fail "the About box did not open above the main window"
status=0
timeout 30 "$TESSIVO" >"$WORK/second.out" 2>"$WORK/second.err" || status=$?
[ "$status" = 0 ] || fail "the second start ended with status $status: $(cat "$WORK/second.err")"
[ "$(window_count '^Tessivo32$')" = 1 ] || fail "a second main window opened"
for _ in $(seq 50); do above "$win" "$about" && break; sleep 0.1; done
above "$win" "$about" || fail "the running window was not raised"

echo "-- another settings file gets a window of its own"
mkdir -p "$WORK/other/tessivo"
cp "$INI" "$WORK/other/tessivo/Tessivo.ini"
XDG_CONFIG_HOME=$WORK/other "$TESSIVO" >"$WORK/other.out" 2>"$WORK/other.err" &
other_pid=$!
for _ in $(seq 150); do [ "$(window_count '^Tessivo32$')" = 2 ] && break; sleep 0.1; done
[ "$(window_count '^Tessivo32$')" = 2 ] || fail "no window for the other settings file"
kill "$other_pid"
wait "$other_pid" 2>/dev/null || true

echo "-- after a crash the next start opens its window"
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
ls "$XDG_RUNTIME_DIR"/tessivo-* >/dev/null 2>&1 || fail "the killed program left no socket to test with"
start_app
win=$(wait_window '^Tessivo32$')
keys "$win" ctrl+q
expect_exit 0
echo "e2e single window: 3 passed, 0 failed"
