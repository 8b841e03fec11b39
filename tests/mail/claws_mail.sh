#!/usr/bin/env bash
# Claws Mail, on a display of its own, sends through SMTP to the sink. Claws
# puts its own "-- " line (the account's signature separator) before the
# signature and wraps lines at 72 columns: the signature comes from the command
# `tessivo-cli random --no-dashes --max-width 72`, or from the active sig file
# with Tessivo's "-- " line and the separator left empty. A running Claws
# composes (`claws-mail --compose` hands it the address), sends (Ctrl+Return)
# and composes again after the sig changed; the second message must carry the
# new sig.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
command -v claws-mail >/dev/null || fail "Claws Mail is not installed (scripts/setup installs it)"
start_sink
start_display
CLAWS=$WORK/claws
SENT=0

# A fresh configuration: one account that only sends, to the sink; a mailbox,
# so no setup wizard opens; no spell checker, which finds no dictionary here.
write_config() {  # signature_type (0 file, 1 command), signature_path, signature_separator
  rm -rf "$CLAWS" "$WORK/Mail"
  mkdir -p "$CLAWS" "$WORK/Mail/"{inbox,sent,queue,draft,trash}
  printf '[Common]\nenable_aspell=0\n' >"$CLAWS/clawsrc"
  cat >"$CLAWS/accountrc" <<RC
[Account: 1]
account_name=Test
is_default=1
name=Jane Doe
address=jane@example.org
protocol=6
smtp_server=127.0.0.1
set_smtpport=1
smtp_port=$SMTP_PORT
use_smtp_auth=0
ssl_smtp=0
auto_signature=1
signature_type=$1
signature_path=$2
signature_separator=$3
RC
  cat >"$CLAWS/folderlist.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<folderlist>
  <folder type="mh" name="Mailbox" path="$WORK/Mail">
    <folderitem type="inbox" name="inbox" path="inbox"/>
    <folderitem type="outbox" name="sent" path="sent"/>
    <folderitem type="queue" name="queue" path="queue"/>
    <folderitem type="draft" name="draft" path="draft"/>
    <folderitem type="trash" name="trash" path="trash"/>
  </folder>
</folderlist>
XML
}

# send_twice WHAT BETWEEN: one Claws sends a message with the UTF-8 sig, and
# after BETWEEN ran, one with the Windows-1252 sig.
send_twice() {
  local what=$1 win
  claws-mail --alternate-config-dir "$CLAWS" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
  wait_window ' - Claws Mail' >/dev/null
  for sig in utf8 cp1252; do
    [ $sig = cp1252 ] && { bash -c "$2" || fail "$what: '$2' failed"; }
    SENT=$((SENT + 1))
    claws-mail --alternate-config-dir "$CLAWS" --compose \
      "mailto:someone@example.org?subject=Tessivo%20$SENT&body=Hello" || fail "$what: no compose window"
    win=$(wait_window "^Tessivo $SENT - Compose message")
    keys "$win" ctrl+Return
    check_sent $SENT "Claws Mail, $what, $sig sig" $sig
  done
  claws-mail --alternate-config-dir "$CLAWS" --exit
  expect_exit 0
}

echo "-- Claws Mail: the command tessivo-cli random --no-dashes --max-width 72, the collection changed between two messages"
write_ini "$WORK/utf8.sdb"
write_config 1 "tessivo-cli random --no-dashes --max-width 72" "-- "
send_twice "signature command" "$SWITCH_TO_CP1252"

echo "-- Claws Mail: the active sig file, no separator, from choose --write, then random --write"
write_ini "$WORK/utf8.sdb"
tessivo-cli choose 1 --write || fail "choose --write failed"
# Claws finds ~ in the user database, not in $HOME: the file's full name.
write_config 0 "$HOME/.signature" ""
send_twice "the active sig file" "$SWITCH_TO_CP1252 && tessivo-cli random --write"

echo "mail Claws Mail: $SENT messages checked"
