#!/usr/bin/env bash
# A new user under Xvfb with an empty config folder: the information box, the
# Options dialog, a new SigsDB file named by typing it into Browse, OK: the
# file is created, the INI file written, and the window shows "No sigs".
TESSIVO=$1
source "$(dirname "$0")/lib.sh"
start_display

rm -f "$INI"
start_app
box=$(wait_window '^Tessivo32$')
keys "$box" Return
options=$(wait_window '^Options$')
xdotool mousemove --window "$options" 364 28 click 1   # Browse... beside the SigsDB box
picker=$(wait_window '^Open$')
keys "$picker" ctrl+a
type_text "$picker" "$WORK/new.sdb"
# Return may only close the file name box's completion list, which a busy
# machine shows late (and again as folders finish loading): press it again
# while the picker stays. The focus is taken first, so no key lands elsewhere
# once the picker has gone.
for _ in 1 2 3 4 5; do
  xdotool windowfocus --sync "$picker" 2>/dev/null && xdotool key --clearmodifiers Return
  for _ in $(seq 30); do [ "$(window_count '^Open$')" = 0 ] && break 2; sleep 0.1; done
done
[ "$(window_count '^Open$')" = 0 ] || fail "the file picker stayed open"
xdotool mousemove --window "$options" 134 217 click 1   # OK (Browse holds the focus, so Enter would browse again)
win=$(wait_window '^Tessivo32$')
for _ in $(seq 50); do [ -e "$WORK/new.sdb" ] && [ -e "$INI" ] && break; sleep 0.1; done
[ -e "$WORK/new.sdb" ] || fail "the new SigsDB file was not created"
[ ! -s "$WORK/new.sdb" ] || fail "the new SigsDB file is not empty"
grep -q "^SigsDBFile=$WORK/new.sdb" "$INI" || fail "the INI file does not name it: $(cat "$INI")"
keys "$win" ctrl+a ctrl+c
shown=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$shown" = "No sigs" ] || fail "the window shows '$shown'"
keys "$win" ctrl+q
expect_exit 0
echo "e2e first start: 1 passed, 0 failed"
