#!/usr/bin/env bash
# The real program under Xvfb: a normal start and exit, the start-up
# lockouts, a first start without settings.
TESSIVO=$1
source "$(dirname "$0")/lib.sh"
start_display

echo "-- normal start: the window shows, closing it exits 0 and writes nothing"
printf 'First sig\r\nsecond line\0Two\0' >"$WORK/q.sdb"
printf '[Files]\nSigsDBFile=%s\n' "$WORK/q.sdb" >"$INI"
before=$(ls -l --time-style=full-iso "$WORK/q.sdb" "$INI"; md5sum "$WORK/q.sdb" "$INI")
start_app
win=$(wait_window '^Tessivo32$')
[ "$(window_width "$win")" -gt 400 ] || fail "the main window is too narrow"
keys "$win" ctrl+q
expect_exit 0
after=$(ls -l --time-style=full-iso "$WORK/q.sdb" "$INI"; md5sum "$WORK/q.sdb" "$INI")
[ "$before" = "$after" ] || fail "closing wrote the SigsDB or the INI file"

# A moved database, a FIFO where the database should be, a settings file that
# cannot be read: the error box at once (no wait on the FIFO), then the main
# window without a list, so File, Options can name another file; nothing written.
lockout() {
  local what=$1
  echo "-- $what: the error box, then the main window without a list"
  local before
  before=$(ls -ld --time-style=full-iso "$INI"; [ -f "$INI" ] && md5sum "$INI" || true)
  start_app
  box=$(wait_window '^Tessivo32$')
  [ "$(window_width "$box")" -lt 600 ] || fail "$what: expected the error box, found a wide window"
  [ "$(window_count '^Tessivo32$')" = 1 ] || fail "$what: more than the error box is shown"
  [ "$(window_count '^Options$')" = 0 ] || fail "$what: taken for a first start"
  keys "$box" Return
  for _ in $(seq 150); do
    win=$(xdotool search --onlyvisible --name '^Tessivo32$' 2>/dev/null | tail -n1 || true)
    [ -n "$win" ] && [ "$(window_width "$win")" -gt 400 ] && break
    kill -0 "$APP_PID" 2>/dev/null || fail "$what: the program ended after the box"
    sleep 0.1
  done
  [ "$(window_width "$win")" -gt 400 ] || fail "$what: no main window after the box"
  keys "$win" ctrl+q
  expect_exit 0
  [ "$before" = "$(ls -ld --time-style=full-iso "$INI"; [ -f "$INI" ] && md5sum "$INI" || true)" ] ||
    fail "$what: the settings file was written"
}
printf '[Files]\nSigsDBFile=%s\n' "$WORK/gone.sdb" >"$INI"
lockout "missing database"
mkfifo "$WORK/fifo.sdb"
printf '[Files]\nSigsDBFile=%s\n' "$WORK/fifo.sdb" >"$INI"
lockout "FIFO as the database"
rm -f "$INI" && mkdir "$INI"
lockout "settings file that cannot be read"
rmdir "$INI"

echo "-- no INI file: the information box first, then the Options dialog, then the main window"
rm -f "$INI"
start_app
box=$(wait_window '^Tessivo32$')
[ "$(window_count '^Options$')" = 0 ] || fail "the Options dialog came before the information box"
keys "$box" Return
options=$(wait_window '^Options$')
keys "$options" Escape
win=$(wait_window '^Tessivo32$')
keys "$win" ctrl+q
expect_exit 0
[ ! -e "$INI" ] || fail "cancelling the first start wrote the INI file"
echo "e2e startup: 5 passed, 0 failed"
