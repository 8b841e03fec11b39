#!/usr/bin/env bash
# aerc, in a terminal of tmux, sends through SMTP to the sink. aerc adds no
# "-- " line of its own, so Tessivo's stays in. aerc puts the signature on the
# first line and ends the message with one line end more than the signature
# has: the guide's signature-cmd recipes, as printed, put an empty line above
# the sig and hand it on without its final line end, from `tessivo-cli random`
# and from the active sig file. A running aerc composes (`:compose` typed), sends,
# and composes again after the sig changed; the second message must carry the
# new sig.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
command -v aerc >/dev/null || fail "aerc is not installed (scripts/setup installs it)"
start_sink
mkdir -p "$XDG_CONFIG_HOME/aerc" "$WORK/maildir/INBOX/"{cur,new,tmp}
# The editor ends at once: the draft keeps the signature aerc put in.
printf '[compose]\neditor=true\n' >"$XDG_CONFIG_HOME/aerc/aerc.conf"
SENT=0

# send_twice WHAT SIGNATURE_LINE BETWEEN: one aerc sends a message with the
# UTF-8 sig, and after BETWEEN ran, one with the Windows-1252 sig.
send_twice() {
  local what=$1
  cat >"$XDG_CONFIG_HOME/aerc/accounts.conf" <<CONF
[Test]
source = maildir://$WORK/maildir
outgoing = smtp+none://127.0.0.1:$SMTP_PORT
default = INBOX
from = Jane Doe <jane@example.org>
copy-to =
$2
CONF
  chmod 600 "$XDG_CONFIG_HOME/aerc/accounts.conf"
  start_in_tmux aerc
  wait_screen "INBOX"
  for sig in utf8 cp1252; do
    [ $sig = cp1252 ] && { bash -c "$3" || fail "$what: '$3' failed"; }
    tmux send-keys ':compose -H "To: someone@example.org" -H "Subject: Tessivo"' Enter
    wait_screen "Send this email?"
    tmux send-keys y
    SENT=$((SENT + 1))
    check_sent $SENT "aerc, $what, $sig sig" $sig
  done
  tmux kill-server
}

echo "-- aerc: the guide's aerc-random, the collection changed between two messages"
write_ini "$WORK/utf8.sdb"
send_twice "aerc-random" "$(recipe aerc-random)" "$SWITCH_TO_CP1252"

echo "-- aerc: the guide's aerc-chosen, from choose --write, then random --write"
write_ini "$WORK/utf8.sdb"
tessivo-cli choose 1 --write || fail "choose --write failed"
send_twice "aerc-chosen" "$(recipe aerc-chosen)" "$SWITCH_TO_CP1252 && tessivo-cli random --write"

echo "mail aerc: $SENT messages checked"
