#!/usr/bin/env bash
# The real program under Xvfb sends sigs on: the Sigs menu's "Choose current"
# rewrites the active sig file, "Copy to clipboard" fills the desktop clipboard,
# both as Linux text (LF line ends).
TESSIVO=$1
source "$(dirname "$0")/lib.sh"
start_display

printf 'ab\r\ncd\0second\0' >"$WORK/q.sdb"
printf 'Jane Doe\r\njane@example.org\r\n' >"$WORK/info.txt"
printf 'old sig\r\n' >"$WORK/active.sig"
write_ini() {  # UseActive
  printf '[Files]\nSigsDBFile=%s\nActiveFile=%s\nEmailInfFile=%s\n[Options]\nUseEmInf=+\nUseActive=%s\nSigIDChar=Y\n' \
    "$WORK/q.sdb" "$WORK/active.sig" "$WORK/info.txt" "$1" >"$INI"
}

echo "-- Sigs, Choose current writes the active sig file"
write_ini +
start_app
win=$(wait_window '^Tessivo32$')
keys "$win" alt+s c
expected='2d 2d 20 0a 61 62 0a 63 64 0a 0a 4a 61 6e 65 20 44 6f 65 0a 6a 61 6e 65 40 65 78 61 6d 70 6c 65 2e 6f 72 67 0a'
expect_bytes "$WORK/active.sig" "$expected" "after Choose current"
keys "$win" ctrl+q
expect_exit 0

echo "-- Sigs, Copy to clipboard puts the framed sig on the desktop clipboard"
write_ini -
start_app
win=$(wait_window '^Tessivo32$')
keys "$win" alt+s n
keys "$win" alt+s b
got=""
for _ in $(seq 50); do
  got=$(xclip -o -selection clipboard 2>/dev/null | od -An -tx1 -v | tr -s ' \n' ' ' | sed 's/^ //; s/ $//') || true
  [ -n "$got" ] && break
  sleep 0.1
done
want='2d 2d 20 0a 73 65 63 6f 6e 64 0a 0a 4a 61 6e 65 20 44 6f 65 0a 6a 61 6e 65 40 65 78 61 6d 70 6c 65 2e 6f 72 67 0a'
[ "$got" = "$want" ] || fail "clipboard holds: $got"
keys "$win" ctrl+q
expect_exit 0
echo "e2e output: 2 passed, 0 failed"
