#!/usr/bin/env bash
# What a screen reader finds, read from the real accessibility bus: every
# form of the running program is opened and each control on it that can be
# focused, pressed or typed into must have a name. The bus and the program
# run on a D-Bus session of their own, in a network namespace with loopback
# only.
TESSIVO=$1
if [ -z "${TESSIVO_A11Y_INNER:-}" ]; then
  netns=(unshare --net)
  [ "$(id -u)" = 0 ] || netns=(unshare -rn)
  exec "${netns[@]}" env TESSIVO_A11Y_INNER=1 dbus-run-session -- bash "$0" "$@"
fi
ip link set lo up
source "$(dirname "$0")/lib.sh"
CHECK="/usr/bin/python3 $(dirname "$0")/atspi_check.py"
[ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is missing (scripts/setup installs it)"
/usr/bin/python3 -c 'import pyatspi' || fail "python3-pyatspi is missing (scripts/setup installs it)"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_display

printf 'one\0two\0' >"$WORK/q.sdb"
printf 'Jo Bloggs\r\n' >"$WORK/info.txt"
printf '[Files]\nSigsDBFile=%s\nEmailInfFile=%s\n[Options]\nUseEmInf=+\n' "$WORK/q.sdb" "$WORK/info.txt" >"$INI"
start_app
win=$(wait_window '^Tessivo32$')
keys "$win" alt+s a
wait_window '^Add quote$' >/dev/null
keys "$win" alt+e f
wait_window '^Search for$' >/dev/null
keys "$win" alt+h a
wait_window '^About$' >/dev/null
keys "$win" alt+f o
options=$(wait_window '^Options$')
keys "$options" alt+e
wait_window '^Edit e-mail info text$' >/dev/null

passed=0
for title in Tessivo32 'Add quote' 'Search for' Options About 'Edit e-mail info text'; do
  echo "-- $title"
  $CHECK "$APP_PID" "$title" >"$WORK/tree" 2>&1 || { cat "$WORK/tree" >&2; fail "$title: a control without a name"; }
  tail -n1 "$WORK/tree"
  passed=$((passed + 1))
done

echo "-- a sig found takes the focus, so that it is read"
find=$(wait_window '^Search for$')
keys "$find" ctrl+a
type_text "$find" two
keys "$find" Return
/usr/bin/python3 "$(dirname "$0")/atspi_focus.py" "$APP_PID" "Sig text" two >"$WORK/focus" 2>&1 ||
  { cat "$WORK/focus" >&2; fail "the sig found was not focused"; }
passed=$((passed + 1))
keys "$win" ctrl+q
expect_exit 0
echo "e2e accessibility: $passed passed, 0 failed"
