#!/usr/bin/env bash
# The commands a desktop keyboard shortcut runs: `tessivo --copy` and
# `tessivo --random` started beside the running window hand the command to it
# and end at once, opening no window; the running window then owns the
# clipboard, which xclip reads. Started first, such a command opens the window
# and carries itself out there.
TESSIVO=$1
source "$(dirname "$0")/lib.sh"
start_display
printf 'first\0second\0third\0' >"$WORK/q.sdb"
printf 'Jane Doe\r\n' >"$WORK/info.txt"
printf '[Files]\nSigsDBFile=%s\nEmailInfFile=%s\n[Options]\nUseEmInf=+\nUseActive=-\nSigIDChar=Y\n' \
  "$WORK/q.sdb" "$WORK/info.txt" >"$INI"

framed() { printf -- '-- \n%s\n\nJane Doe\n' "$1"; }

# Waits until the clipboard holds one of the texts given, each with the line
# end that $(framed ...) took off; prints it.
wait_clipboard() {
  local got text
  for _ in $(seq 100); do
    got=$(xclip -o -selection clipboard 2>/dev/null; echo .)
    for text in "$@"; do [ "$got" = "$text"$'\n.' ] && { printf '%s' "$text"; return 0; }; done
    sleep 0.1
  done
  fail "the clipboard holds '${got%.}'"
}

shortcut() {
  local status=0
  timeout 30 "$TESSIVO" "$@" >"$WORK/shortcut.out" 2>"$WORK/shortcut.err" || status=$?
  [ "$status" = 0 ] || fail "tessivo $* ended with status $status: $(cat "$WORK/shortcut.err")"
  [ "$(window_count '^Tessivo32$')" = 1 ] || fail "tessivo $* opened a window of its own"
}

echo "-- tessivo --copy puts the shown sig, framed, on the clipboard"
start_app
win=$(wait_window '^Tessivo32$')
keys "$win" alt+s n
shortcut --copy
wait_clipboard "$(framed second)" >/dev/null

echo "-- tessivo --random chooses a sig and puts it on the clipboard"
picked=$(framed second)
for _ in $(seq 12); do
  shortcut --random
  picked=$(wait_clipboard "$(framed first)" "$(framed second)" "$(framed third)")
  [ "$picked" != "$(framed second)" ] && break
done
[ "$picked" != "$(framed second)" ] || fail "twelve random choices all gave the sig shown before"
keys "$win" ctrl+q
expect_exit 0

echo "-- started first, tessivo --copy opens the window and copies its first sig"
"$TESSIVO" --copy >"$WORK/app.out" 2>"$WORK/app.err" &
APP_PID=$!
win=$(wait_window '^Tessivo32$')
wait_clipboard "$(framed first)" >/dev/null
keys "$win" ctrl+q
expect_exit 0

echo "-- a wrong argument is refused with the usage and no window"
status=0
timeout 30 "$TESSIVO" --bogus >"$WORK/bogus.out" 2>"$WORK/bogus.err" || status=$?
[ "$status" = 2 ] || fail "tessivo --bogus ended with status $status"
grep -q -- '--random' "$WORK/bogus.err" || fail "no usage for a wrong argument: $(cat "$WORK/bogus.err")"
echo "e2e shortcut commands: 4 passed, 0 failed"
