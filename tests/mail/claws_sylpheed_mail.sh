#!/usr/bin/env bash
# Claws Mail or Sylpheed (the third argument: claws or sylpheed), on a display
# of its own, sends through SMTP to the sink. Both put their own "-- " line (the
# signature separator) before the signature unless it is emptied, as the guide
# has it, and wrap lines at 72 columns: the signature comes from the guide's
# command (claws-random) or from the active sig file by its full path
# (claws-chosen), with Tessivo's "-- " line. A running program composes (the
# mailto address handed to it), sends, and composes again after the sig
# changed; the second message must carry the new sig.
TESSIVO=$1
CLI=$2
PROGRAM=$3
source "$(dirname "$0")/lib.sh"
case $PROGRAM in
  claws)
    BINARY=claws-mail CONFIG_OPTION=--alternate-config-dir MAIN_TITLE=' - Claws Mail'
    COMPOSE_TITLE=' - Compose message' SEND_KEYS=ctrl+Return NAME="Claws Mail"
    ;;
  sylpheed)
    BINARY=sylpheed CONFIG_OPTION=--configdir MAIN_TITLE=' - Sylpheed' COMPOSE_TITLE=' - Compose'
    SEND_KEYS=shift+ctrl+e NAME=Sylpheed
    ;;
  *) fail "usage: claws_sylpheed_mail.sh TESSIVO CLI claws|sylpheed" ;;
esac
command -v $BINARY >/dev/null || fail "$NAME is not installed (scripts/setup installs it)"
start_sink
start_display
CONFIG=$WORK/$PROGRAM
SENT=0

# A fresh configuration: one account that only sends, to the sink; a mailbox,
# so no setup wizard opens; no spell checker, which finds no dictionary here;
# the signature separator empty (Claws keeps it per account, Sylpheed for
# every account). The test's locale, C.UTF-8, would make Sylpheed offer
# ISO-8859-1 for the "€" of the sig: the charset is UTF-8, as under a UTF-8
# locale a user has.
write_config() {  # signature_type (0 file, 1 command), signature_path
  rm -rf "$CONFIG" "$WORK/Mail"
  mkdir -p "$CONFIG" "$WORK/Mail/"{inbox,sent,queue,draft,trash}
  printf '[Common]\nenable_aspell=0\nauto_signature=1\nsignature_separator=\noutgoing_charset=UTF-8\n' \
    >"$CONFIG/${PROGRAM}rc"
  cat >"$CONFIG/accountrc" <<RC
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
signature_separator=
RC
  cat >"$CONFIG/folderlist.xml" <<XML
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

# send_twice WHAT BETWEEN: one running program sends a message with the UTF-8
# sig, and after BETWEEN ran, one with the Windows-1252 sig.
send_twice() {
  local what=$1 win
  $BINARY $CONFIG_OPTION "$CONFIG" >"$WORK/app.out" 2>"$WORK/app.err" &
  APP_PID=$!
  wait_window "$MAIN_TITLE" >/dev/null
  for sig in utf8 cp1252; do
    [ $sig = cp1252 ] && { bash -c "$2" || fail "$what: '$2' failed"; }
    SENT=$((SENT + 1))
    $BINARY $CONFIG_OPTION "$CONFIG" --compose \
      "mailto:someone@example.org?subject=Tessivo%20$SENT&body=Hello" || fail "$what: no compose window"
    win=$(wait_window "^Tessivo $SENT$COMPOSE_TITLE")
    keys "$win" $SEND_KEYS
    check_sent $SENT "$NAME, $what, $sig sig" $sig
  done
  $BINARY $CONFIG_OPTION "$CONFIG" --exit
  expect_exit 0
}

echo "-- $NAME: the guide's claws-random, the collection changed between two messages"
write_ini "$WORK/utf8.sdb"
write_config 1 "$(recipe claws-random)"
send_twice "claws-random" "$SWITCH_TO_CP1252"

echo "-- $NAME: the guide's claws-chosen, from choose --write, then random --write"
write_ini "$WORK/utf8.sdb"
tessivo-cli choose 1 --write || fail "choose --write failed"
write_config 0 "$(recipe claws-chosen)"
send_twice "claws-chosen" "$SWITCH_TO_CP1252 && tessivo-cli random --write"

echo "mail $NAME: $SENT messages checked"
