#!/usr/bin/env bash
# The real program under Xvfb: a sig typed into the real Add dialog, one
# deleted through the real confirmation box; the SigsDB file follows each step.
TESSIVO=$1
source "$(dirname "$0")/lib.sh"
start_display

printf 'one\0two\0' >"$WORK/q.sdb"
printf '[Files]\nSigsDBFile=%s\n' "$WORK/q.sdb" >"$INI"
start_app
win=$(wait_window '^Tessivo32$')

echo "-- Add: typed into the dialog, stored after the shown sig"
keys "$win" alt+s a
dialog=$(wait_window '^Add quote$')
xdotool mousemove --window "$dialog" 300 100 click 1
type_text "$dialog" 'Hi there'
keys "$dialog" Return
type_text "$dialog" 'bye'
xdotool mousemove --window "$dialog" 238 281 click 1   # OK/Add
want='6f 6e 65 00 48 69 20 74 68 65 72 65 0d 0a 62 79 65 00 74 77 6f 00'
expect_bytes "$WORK/q.sdb" "$want" "after Add"
[ "$(window_count '^Add quote$')" = 0 ] || fail "the Add dialog stayed open"

echo "-- Delete: the shown (first) sig after Yes in the confirmation box"
keys "$win" alt+s d
box=$(wait_other_window '^Tessivo32$' "$win")
keys "$box" y
want='48 69 20 74 68 65 72 65 0d 0a 62 79 65 00 74 77 6f 00'
expect_bytes "$WORK/q.sdb" "$want" "after Delete"

keys "$win" ctrl+q
expect_exit 0
echo "e2e add/delete: 2 passed, 0 failed"
