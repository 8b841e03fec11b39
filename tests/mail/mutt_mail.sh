#!/usr/bin/env bash
# mutt and neomutt, on a terminal (they append no signature otherwise), send
# through SMTP to the sink, with the guide's recipes as printed: the signature
# comes from `tessivo-cli random --dashes`, from the active sig file written by
# `tessivo-cli choose|random --write`, and from the window's Choose; each
# running mutt sends a second message after the sig changed, which must carry
# the new sig. When no sig fits and there is no e-mail info, the mail carries
# no "-- " line at all.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
DRIVER=$MAIL_DIR/mutt_send.py
SENT=0

mailers=()
for m in mutt neomutt; do command -v "$m" >/dev/null && mailers+=("$m"); done
[ ${#mailers[@]} -gt 0 ] || fail "neither mutt nor neomutt is installed (scripts/setup installs them)"
start_sink
: >"$WORK/inbox"

# muttrc for one run: the guide's recipe lines.
write_muttrc() {
  cat >"$WORK/muttrc" <<RC
set smtp_url="smtp://127.0.0.1:$SMTP_PORT/"
set ssl_starttls=no
set ssl_force_tls=no
set editor=true
set abort_unmodified=no
set copy=no
set record=""
set from="Jane Doe <jane@example.org>"
set use_from=yes
set hostname=example.org
set tmpdir="$WORK"
set folder="$WORK"
set spoolfile="$WORK/inbox"
set charset=utf-8
# Without its pause after each message on the status line.
set sleep_time=0
$1
RC
}

# send MAILER WHAT SIG [BETWEEN SIG2]: one message with fixture sig SIG (none:
# no signature at all), or a second one from the same mutt with SIG2 after
# BETWEEN ran.
send() {
  local mailer=$1 what=$2
  python3 "$DRIVER" "$mailer" "$WORK/muttrc" ${4:+"$4"} || fail "$what: $mailer did not send"
  SENT=$((SENT + 1))
  if [ "$3" = none ]; then
    check_no_sig $SENT "$mailer, $what"
    return
  fi
  check_sent $SENT "$mailer, $what" "$3"
  if [ -n "${4:-}" ]; then
    SENT=$((SENT + 1))
    check_sent $SENT "$mailer, $what, the next sig" "$5"
  fi
}

for mailer in "${mailers[@]}"; do
  echo "-- $mailer: the guide's mutt-random, the collection changed between two messages"
  write_ini "$WORK/utf8.sdb"
  write_muttrc "$(recipe mutt-random)"
  send "$mailer" "mutt-random" utf8 "$SWITCH_TO_CP1252" cp1252

  echo "-- $mailer: the guide's mutt-random-short; then nothing fits and there is no e-mail info"
  write_ini "$WORK/utf8.sdb"
  write_muttrc "$(recipe mutt-random-short)"
  send "$mailer" "mutt-random-short" utf8
  printf '%s\0' "$(printf 'a sig line wider than eighty columns %.0s' 1 2 3)" >"$WORK/wide.sdb"
  write_ini "$WORK/wide.sdb" Y
  sed -i 's/^UseEmInf=+/UseEmInf=-/' "$INI"
  send "$mailer" "mutt-random-short, nothing fits" none

  echo "-- $mailer: the guide's mutt-chosen, from choose --write, then random --write"
  write_ini "$WORK/utf8.sdb"
  tessivo-cli choose 1 --write || fail "choose --write failed"
  write_muttrc "$(recipe mutt-chosen)"
  send "$mailer" "mutt-chosen" utf8 "$SWITCH_TO_CP1252 && tessivo-cli random --write" cp1252
done

echo "-- The window's Choose, with sig_dashes off"
start_display
write_ini "$WORK/cp1252.sdb"
start_app
win=$(wait_window '^Tessivo32$')
rm -f "$HOME/.signature"
keys "$win" alt+s c
for _ in $(seq 150); do [ -s "$HOME/.signature" ] && break; sleep 0.1; done
keys "$win" ctrl+q
expect_exit 0
for mailer in "${mailers[@]}"; do
  write_muttrc "$(recipe mutt-chosen)"
  send "$mailer" "the window's Choose" cp1252
done

echo "-- WindowsText=+ writes the stored bytes with CR LF, as before"
printf 'Jane Doe\njane@example.org\n' >"$WORK/info.txt"
write_ini "$WORK/cp1252.sdb" Y "WindowsText=+\n"
tessivo-cli choose 1 --write || fail "choose --write failed"
# "-- " CR LF, the stored sig, CR LF, the blank line, the e-mail info lines with CR LF.
want='2d 2d 20 0d 0a 47 72 fc df 65 20 61 75 73 20 4b f6 6c 6e 20 80 0d 0a 73 74 6f 72 65 64 20 69 6e 20 57 69 6e 64 6f 77 73 2d 31 32 35 32 0d 0a 0d 0a 4a 61 6e 65 20 44 6f 65 0d 0a 6a 61 6e 65 40 65 78 61 6d 70 6c 65 2e 6f 72 67 0d 0a'
[ "$(hex "$HOME/.signature")" = "$want" ] || fail "WindowsText file holds $(hex "$HOME/.signature")"

echo "mail mutt: $SENT messages checked"
