#!/usr/bin/env bash
# The real program under Xvfb: a normal start and exit, a missing database,
# a first start without settings.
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
[ "$before" = "$after" ] || fail "closing wrote the SDB or the INI file"

echo "-- missing database: the error box, then exit 1, no main window"
printf '[Files]\nSigsDBFile=%s\n' "$WORK/gone.sdb" >"$INI"
start_app
box=$(wait_window '^Tessivo32$')
[ "$(window_width "$box")" -lt 600 ] || fail "expected the error box, found a wide window"
[ "$(window_count '^Tessivo32$')" = 1 ] || fail "more than the error box is shown"
keys "$box" Return
expect_exit 1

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
echo "e2e startup: 3 passed, 0 failed"
