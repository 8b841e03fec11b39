#!/usr/bin/env bash
# Two writers, one collection, with the real programs: the window open while
# tessivo-cli imports, then Add in the window; two windows adding in turn.
# Every sig of every writer must be in the file afterwards.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
start_display
FORTUNES=/usr/share/games/fortunes/fortunes
DB=$WORK/q.sdb

count() { "$CLI" --db "$DB" count; }

# Waits until Copy to clipboard gives the text of the window's current sig
# holding the given line.
expect_shown_line() {
  local win=$1 line=$2 got=""
  for _ in $(seq 50); do
    keys "$win" alt+s b
    got=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
    grep -qF -- "$line" <<<"$got" && return 0
    sleep 0.2
  done
  fail "the window shows: $got"
}

echo "-- the window open while tessivo-cli imports, then Add in the window"
: >"$DB"
printf '[Files]\nSigsDBFile=%s\n' "$DB" >"$INI"
start_app
win=$(wait_window_of "$APP_PID" '^Tessivo32$')
"$CLI" --db "$DB" import "$FORTUNES" >/dev/null || fail "the import failed"
imported=$(count)
[ "$imported" -gt 100 ] || fail "only $imported sigs imported"
expect_shown_line "$win" "$("$CLI" --db "$DB" show 1 | head -n1)"
add_in_window "$APP_PID" "$win" 'added in the window'
for _ in $(seq 100); do [ "$(count)" = $((imported + 1)) ] && break; sleep 0.1; done
[ "$(count)" = $((imported + 1)) ] || fail "$(count) sigs on disk, expected $((imported + 1))"
[ "$("$CLI" --db "$DB" show 2)" = 'added in the window' ] || fail "the new sig is not after the shown one"
"$CLI" --db "$DB" delete 2
"$CLI" --db "$DB" export "$WORK/back" && "$CLI" --db "$WORK/reimported.sdb" import "$WORK/back" >/dev/null
cmp -s "$DB" "$WORK/reimported.sdb" || fail "the imported sigs changed"
keys "$win" ctrl+q
expect_exit 0

# One window serves each settings file: the second window has a settings
# file of its own that names the same collection.
echo "-- two windows adding in turn keep both sigs"
# A collection of its own: the change log of the first would bring the
# imported sigs back into that file rewritten by hand, as it should.
DB=$WORK/two-windows.sdb
printf 'one\0' >"$DB"
printf '[Files]\nSigsDBFile=%s\n' "$DB" >"$INI"
start_app
first_pid=$APP_PID
first=$(wait_window_of "$first_pid" '^Tessivo32$')
mkdir -p "$WORK/second/tessivo"
cp "$INI" "$WORK/second/tessivo/Tessivo.ini"
XDG_CONFIG_HOME=$WORK/second "$TESSIVO" >"$WORK/second.out" 2>"$WORK/second.err" &
second_pid=$!
second=$(wait_window_of "$second_pid" '^Tessivo32$')
add_in_window "$first_pid" "$first" 'from the first'
expect_bytes "$DB" "$(printf 'one\0from the first\0' >"$WORK/want" && hex "$WORK/want")" "after the first window's Add"
add_in_window "$second_pid" "$second" 'from the second'
expect_bytes "$DB" "$(printf 'one\0from the second\0from the first\0' >"$WORK/want" && hex "$WORK/want")" \
  "after the second window's Add"
expect_shown_line "$first" 'one'
kill "$second_pid"
keys "$first" ctrl+q
expect_exit 0
echo "e2e two writers: 2 passed, 0 failed"
