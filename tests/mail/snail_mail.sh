#!/usr/bin/env bash
# s-nail, interactive in a terminal of tmux, sends through SMTP to the sink.
# s-nail adds no "-- " line of its own, so Tessivo's stays in: its
# on-compose-splice hook appends the output of `tessivo-cli random` (`~<!`),
# or the active sig file (`~<`), to every message once it is written. The same
# s-nail sends a second message after the sig changed, which must carry the
# new sig.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
command -v s-nail >/dev/null || fail "s-nail is not installed (scripts/setup installs it)"
start_sink
export MAILRC=$WORK/mailrc DEAD=$WORK/dead.letter
SENT=0

# send_twice WHAT RECIPE BETWEEN: one s-nail with the guide's recipe sends a
# message with the UTF-8 sig, and after BETWEEN ran, one with the Windows-1252
# sig.
send_twice() {
  local what=$1
  cat >"$MAILRC" <<RC
set v15-compat emptystart
set mta=smtp://127.0.0.1:$SMTP_PORT smtp-auth=none
set from="Jane Doe <jane@example.org>" hostname=example.org
$2
RC
  : >"$WORK/inbox"
  start_in_tmux s-nail -f "$WORK/inbox"
  local count=0
  for sig in utf8 cp1252; do
    count=$((count + 1))
    [ $sig = cp1252 ] && { bash -c "$3" || fail "$what: '$3' failed"; }
    tmux send-keys "mail someone@example.org" Enter
    wait_screen "Subject:" $count
    tmux send-keys "Tessivo" Enter "Hello" Enter "~." Enter
    wait_screen "Send this message" $count
    tmux send-keys "yes" Enter
    SENT=$((SENT + 1))
    check_sent $SENT "s-nail, $what, $sig sig" $sig
  done
  tmux kill-server
}

echo "-- s-nail: the guide's snail-random, the collection changed between two messages"
write_ini "$WORK/utf8.sdb"
send_twice "snail-random" "$(recipe snail-random)" "$SWITCH_TO_CP1252"

echo "-- s-nail: the guide's snail-chosen, from choose --write, then random --write"
write_ini "$WORK/utf8.sdb"
tessivo-cli choose 1 --write || fail "choose --write failed"
# s-nail finds ~ in the user database, which names the user's real home, not
# this test's: here alone ~/ is written as the test's home folder.
chosen=$(recipe snail-chosen)
send_twice "snail-chosen" "${chosen//\~\//$HOME/}" "$SWITCH_TO_CP1252 && tessivo-cli random --write"

echo "mail s-nail: $SENT messages checked"
