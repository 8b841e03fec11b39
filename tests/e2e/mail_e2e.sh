#!/usr/bin/env bash
# Real mail programs take what Tessivo hands on: mutt and neomutt, on a
# terminal (they append no signature otherwise), send one message each to a
# sendmail stand-in that keeps it. The signature comes from the window's
# Choose, from `tessivo-cli choose N --write` and from `tessivo-cli random|`,
# as the README and the guide set them up, for a sig stored in UTF-8 and one
# stored in Windows-1252. Every message must carry exactly one "-- " line, no
# CR byte, readable UTF-8 and the e-mail info lines whole.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
DRIVER=$(dirname "$0")/mutt_send.py
PASSED=0

mailers=()
for m in mutt neomutt; do command -v "$m" >/dev/null && mailers+=("$m"); done
[ ${#mailers[@]} -gt 0 ] || fail "neither mutt nor neomutt is installed (scripts/setup installs them)"

# Two collections of the same two-line sig: UTF-8 and Windows-1252.
printf 'Gr\xc3\xbc\xc3\x9fe aus K\xc3\xb6ln \xe2\x82\xac\r\nzweite Zeile\0' >"$WORK/utf8.sdb"
printf 'Gr\xfc\xdfe aus K\xf6ln \x80\r\nzweite Zeile\0' >"$WORK/cp1252.sdb"
# Written by a Linux editor: LF line ends.
printf 'Jane Doe\njane@example.org\n' >"$WORK/info.txt"
SIG_LINE1='Grüße aus Köln €'
printf '#!/bin/sh\ncat >"%s/sent.eml"\n' "$WORK" >"$WORK/sendmail"
chmod +x "$WORK/sendmail"

write_ini() {  # SigsDB file, SigIDChar, further [Options] lines
  printf '[Files]\nSigsDBFile=%s\nActiveFile=%s\nEmailInfFile=%s\n[Options]\nUseEmInf=+\nUseActive=+\nSigIDChar=%s\n%s' \
    "$1" "$WORK/active.sig" "$WORK/info.txt" "$2" "${3:-}" >"$INI"
}

# muttrc for one run: the signature setting and any further lines.
write_muttrc() {
  cat >"$WORK/muttrc" <<RC
set sendmail="$WORK/sendmail"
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
set signature="$1"
${2:-}
RC
}

# Sends one message and checks what arrived.
send_and_check() {
  local mailer=$1 what=$2
  PASSED=$((PASSED + 1))
  rm -f "$WORK/sent.eml"
  python3 "$DRIVER" "$mailer" "$WORK/muttrc" || fail "$what: $mailer did not send"
  [ -s "$WORK/sent.eml" ] || fail "$what: $mailer sent nothing"
  python3 - "$WORK/sent.eml" "$what ($mailer)" "$SIG_LINE1" <<'PY' || fail "$2"
import email, sys
path, what, line1 = sys.argv[1], sys.argv[2], sys.argv[3]
raw = open(path, "rb").read()
problems = []
if b"\r" in raw:
    problems.append("a CR byte in the message")
message = email.message_from_bytes(raw)
charset = message.get_content_charset()
if charset != "utf-8":
    problems.append("charset %r" % charset)
body = message.get_payload(decode=True).decode(charset or "ascii", "replace")
lines = body.split("\n")
if lines.count("-- ") != 1:
    problems.append("%d '-- ' lines" % lines.count("-- "))
else:
    sig = lines[lines.index("-- ") + 1:]
    want = [line1, "zweite Zeile", "", "Jane Doe", "jane@example.org"]
    if sig[:len(want)] != want or any(sig[len(want):]):
        problems.append("signature lines %r" % sig)
if problems:
    sys.stderr.write("FAIL: %s: %s\n--- message ---\n%s\n" % (what, "; ".join(problems), raw.decode("utf-8", "replace")))
    sys.exit(1)
PY
}

for db in utf8 cp1252; do
  for mailer in "${mailers[@]}"; do
    echo "-- $mailer, $db sig: signature=\"tessivo-cli random --no-dashes|\" with the default settings"
    write_ini "$WORK/$db.sdb" Y
    write_muttrc "$CLI --ini $INI random --no-dashes|"
    send_and_check "$mailer" "random| from $db"

    echo "-- $mailer, $db sig: the active sig file of 'tessivo-cli choose 1 --write --no-dashes'"
    "$CLI" --ini "$INI" choose 1 --write --no-dashes || fail "choose --write failed"
    write_muttrc "$WORK/active.sig"
    send_and_check "$mailer" "choose --write from $db"
  done
done

echo "-- The window's Choose, with sig_dashes off as the guide says for Tessivo's own \"-- \" line"
start_display
write_ini "$WORK/cp1252.sdb" Y
start_app
win=$(wait_window '^Tessivo32$')
rm -f "$WORK/active.sig"
keys "$win" alt+s c
for _ in $(seq 150); do [ -s "$WORK/active.sig" ] && break; sleep 0.1; done
keys "$win" ctrl+q
expect_exit 0
for mailer in "${mailers[@]}"; do
  write_muttrc "$WORK/active.sig" "set sig_dashes=no"
  send_and_check "$mailer" "the window's Choose"
done

echo "-- WindowsText=+ writes the stored bytes with CR LF, as before"
write_ini "$WORK/cp1252.sdb" Y "WindowsText=+\n"
"$CLI" --ini "$INI" choose 1 --write || fail "choose --write failed"
# "-- " CR LF, the stored sig, CR LF, the blank line, the e-mail info lines with CR LF.
want='2d 2d 20 0d 0a 47 72 fc df 65 20 61 75 73 20 4b f6 6c 6e 20 80 0d 0a 7a 77 65 69 74 65 20 5a 65 69 6c 65 0d 0a 0d 0a 4a 61 6e 65 20 44 6f 65 0d 0a 6a 61 6e 65 40 65 78 61 6d 70 6c 65 2e 6f 72 67 0d 0a'
[ "$(hex "$WORK/active.sig")" = "$want" ] || fail "WindowsText file holds $(hex "$WORK/active.sig")"
PASSED=$((PASSED + 1))

echo "e2e mail: $PASSED passed, 0 failed"
