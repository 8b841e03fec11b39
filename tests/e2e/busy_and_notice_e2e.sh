#!/usr/bin/env bash
# Nothing comes over the user's work, and the window stays alive: a conflict
# copy that appears while a sig is typed in Add is told in the main window
# while the typing goes on into Add; OK/Add while another program holds the
# SigsDB file's lock leaves the window answering a screen reader, and Cancel
# ends the wait with nothing changed; a large collection shows at once, the
# window answering while its list loads, and Last reaches its last sig once
# the list is in; a changed file that cannot be read again is told once the
# main window has the keyboard, while the typing goes on in Add. Runs on a D-Bus session of its own, in
# a network namespace with loopback only.
TESSIVO=$1
CLI=$2
if [ -z "${TESSIVO_A11Y_INNER:-}" ]; then
  netns=(unshare --net)
  [ "$(id -u)" = 0 ] || netns=(unshare -rn)
  exec "${netns[@]}" env TESSIVO_A11Y_INNER=1 dbus-run-session -- bash "$0" "$@"
fi
ip link set lo up
source "$(dirname "$0")/lib.sh"
PROBE="/usr/bin/python3 $(dirname "$0")/atspi_probe.py"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is missing (scripts/setup installs it)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_display

DB=$WORK/sigs.sdb
COPY=$WORK/sigs.sync-conflict-20261215-013012-ABCDEF7.sdb
printf 'one\0two\0' >"$DB"
printf '[Files]\nSigsDBFile=%s\n' "$DB" >"$INI"
start_app
win=$(wait_window '^Tessivo32$')

echo "-- a conflict copy is told while typing goes on in Add"
keys "$win" alt+s a
dialog=$(wait_window '^Add quote$')
xdotool mousemove --window "$dialog" 300 100 click 1
type_text "$dialog" 'typed'
printf 'one\0two\0theirs\0' >"$COPY"
$PROBE showing "$APP_PID" Tessivo32 'Conflict copies' || fail "the conflict copy was not told"
# Typed on into the window that has the keyboard, without focusing it again.
xdotool key --clearmodifiers Return
xdotool type --delay 15 'through'
xdotool mousemove --window "$dialog" 238 281 click 1   # OK/Add
want=$(printf 'one\0typed\r\nthrough\0two\0' >"$WORK/want" && hex "$WORK/want")
expect_bytes "$DB" "$want" "after Add"
[ -e "$COPY" ] || fail "the copy was merged unasked"
keys "$win" alt+m
for _ in $(seq 100); do [ -e "$COPY" ] || break; sleep 0.1; done
[ -e "$COPY" ] && fail "Merge in the notice merged nothing"

echo "-- OK/Add while another program holds the lock"
before=$(hex "$DB")
# This script holds the lock, as another writer would; flock -u lets go of it.
exec 9<"$DB"
flock 9
keys "$win" alt+s a
dialog=$(wait_window '^Add quote$')
xdotool mousemove --window "$dialog" 300 100 click 1
type_text "$dialog" 'waited'
xdotool mousemove --window "$dialog" 238 281 click 1   # OK/Add
busy=$(wait_window '^Please wait$')
$PROBE answers "$APP_PID" Tessivo32 2 200 || fail "the window did not answer in time"
keys "$busy" Escape
for _ in $(seq 50); do [ "$(window_count '^Please wait$')" = 0 ] && break; sleep 0.1; done
[ "$(window_count '^Please wait$')" = 0 ] || fail "Cancel did not end the wait"
[ "$(window_count '^Add quote$')" = 1 ] || fail "the Add dialog closed on Cancel"
[ "$(hex "$DB")" = "$before" ] || fail "Cancel changed the SigsDB file"
flock -u 9
exec 9<&-
xdotool mousemove --window "$dialog" 238 281 click 1   # OK/Add again, the lock free
for _ in $(seq 100); do [ "$("$CLI" --db "$DB" count)" = 5 ] && break; sleep 0.1; done
grep -qa 'waited' "$DB" || fail "OK/Add stored nothing once the lock was free"
[ "$("$CLI" --db "$DB" count)" = 5 ] || fail "$("$CLI" --db "$DB" count) sigs, expected 5"

keys "$win" ctrl+q
expect_exit 0

echo "-- a large collection: the window answers while it loads, and navigates the whole list once in"
BIG=$WORK/big.sdb
python3 -c "import sys; sys.stdout.buffer.write(b'first of many\0' + b'a sig among many\0' * 1000000 + b'last of many\0')" >"$BIG"
printf '[Files]\nSigsDBFile=%s\n' "$BIG" >"$INI"
start_app
win=$(wait_window '^Tessivo32$')
$PROBE answers "$APP_PID" Tessivo32 1 200 || fail "the window did not answer while the list loaded"
# Copy to clipboard waits, disabled, until the list is in.
copied() { keys "$win" alt+s b; xclip -o -selection clipboard 2>/dev/null || true; }
for _ in $(seq 100); do [[ "$(copied)" == *'first of many' ]] && break; sleep 0.1; done
[[ "$(copied)" == *'first of many' ]] || fail "the first sig was not shown, or its list never came in"
keys "$win" alt+s l
# The program may take the keys after xclip has read the clipboard.
for _ in $(seq 50); do [[ "$(copied)" == *'last of many' ]] && break; sleep 0.1; done
[[ "$(copied)" == *'last of many' ]] || fail "Last did not reach the last sig of the whole list"
keys "$win" ctrl+q
expect_exit 0
rm -f "$BIG"

echo "-- a changed file that cannot be read again: no box over Add, told once the main window has the keyboard"
# A collection of its own: the change logs of the one above would bring its sigs back.
DB=$WORK/reload/sigs.sdb
mkdir "$WORK/reload" && printf 'one\0two\0' >"$DB"
printf '[Files]\nSigsDBFile=%s\n' "$DB" >"$INI"
start_app
win=$(wait_window '^Tessivo32$')
keys "$win" alt+s a
dialog=$(wait_window '^Add quote$')
xdotool mousemove --window "$dialog" 300 100 click 1
type_text "$dialog" 'half'
mv "$DB" "$DB.away" && mkdir "$DB"   # no collection, for root too
$PROBE text "$APP_PID" Tessivo32 'Sig text' 'No sigs' || fail "the window did not follow the change"
[ "$(window_count '^Tessivo32$')" = 1 ] || fail "a box came over Add"
xdotool type --delay 15 ' typed'   # into Add, which kept the keyboard
xdotool windowfocus --sync "$win"
box=$(wait_other_window '^Tessivo32$' "$win")
keys "$box" Return
for _ in $(seq 50); do [ "$(window_count '^Tessivo32$')" = 1 ] && break; sleep 0.1; done
[ "$(window_count '^Tessivo32$')" = 1 ] || fail "the box was told more than once"
rmdir "$DB" && mv "$DB.away" "$DB"
$PROBE text "$APP_PID" Tessivo32 'Sig text' 'one' || fail "the window did not follow the file back"
xdotool mousemove --window "$dialog" 238 281 click 1   # OK/Add
expect_bytes "$DB" "$(printf 'one\0half typed\0two\0' >"$WORK/want" && hex "$WORK/want")" "after Add"
keys "$win" ctrl+q
expect_exit 0

echo "e2e busy and notice: 4 passed, 0 failed"
