#!/usr/bin/env bash
# Alpine, in a terminal of tmux, sends through SMTP to the sink with the
# guide's recipes as printed in ~/.pinerc: the active sig file by a name
# relative to the home folder (alpine-chosen), and a program whose full name
# ends with "|" that runs `tessivo-cli random` (alpine-random and its script).
# Alpine adds no "-- " line of its own: Tessivo's stays in. Each message is
# composed by a new Alpine (`alpine ADDRESS` composes to it and ends once the
# message is sent), after the sig changed.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
command -v alpine >/dev/null || fail "Alpine is not installed (scripts/setup installs it)"
start_sink
SENT=0

# write_pinerc RECIPE: ~/.pinerc for the sink, no copy of sent mail, the recipe's line.
write_pinerc() {
  cat >"$HOME/.pinerc" <<RC
personal-name=Jane Doe
user-domain=example.org
smtp-server=127.0.0.1:$SMTP_PORT/notls/user=
inbox-path=$WORK/inbox
default-fcc=""
feature-list=quit-without-confirm
$1
RC
  : >"$WORK/inbox"
}

# send WHAT SIG: a new Alpine composes, sends and ends; the message carries fixture sig SIG.
send() {
  SENT=$((SENT + 1))
  start_in_tmux alpine someone@example.org
  wait_screen "Message Text"
  # From the Cc field to the subject, then into the message, which the signature already ends.
  tmux send-keys Down Down "Tessivo $SENT" Enter C-x
  wait_screen "Send message?"
  tmux send-keys y
  check_sent $SENT "Alpine, $1, $2 sig" "$2"
  tmux kill-server 2>/dev/null || true
}

echo "-- Alpine: the guide's alpine-chosen, from choose --write, then random --write"
write_ini "$WORK/utf8.sdb"
tessivo-cli choose 1 --write || fail "choose --write failed"
write_pinerc "$(recipe alpine-chosen)"
send alpine-chosen utf8
eval "$SWITCH_TO_CP1252" && tessivo-cli random --write || fail "random --write failed"
send alpine-chosen cp1252

echo "-- Alpine: the guide's alpine-random and its script, the collection changed between two messages"
write_ini "$WORK/utf8.sdb"
mkdir -p "$HOME/bin"
recipe alpine-random-script >"$HOME/bin/tessivo-alpine-signature"
chmod +x "$HOME/bin/tessivo-alpine-signature"
write_pinerc "$(recipe alpine-random)"
send alpine-random utf8
eval "$SWITCH_TO_CP1252"
send alpine-random cp1252

echo "mail alpine: $SENT messages checked"
