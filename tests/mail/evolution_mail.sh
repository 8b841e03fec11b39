#!/usr/bin/env bash
# Evolution, set up as the guide says (its own "-- " line turned off with the
# guide's gsettings line, a signature script with Tessivo's "-- " line), sends
# four messages through SMTP to the sink from one running Evolution, each from
# a new message window: with the evolution-random script, a sig stored in
# UTF-8, then after the collection changed one stored in Windows-1252, then a
# sig line of 71 characters, the widest Evolution leaves whole; with the
# evolution-chosen script, the sig `tessivo-cli choose 1 --write` wrote. The
# account, its identity, the SMTP transport and the signature are the data
# server's source files a user's clicks make, written here; the network
# namespace has the loopback only.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
source "$MAIL_DIR/desktop.sh"
command -v evolution >/dev/null || fail "evolution is not installed (scripts/setup installs it)"

# Settings go to a key file the test writes: no settings daemon is needed.
# The data server takes the machine as always online (its own network watch
# would call a namespace without a default route offline and keep the mail in
# the Outbox); Ctrl+Enter sends without asking first. The web view of the
# composer runs without its sandbox, which cannot be made inside this
# namespace as an ordinary user.
export GSETTINGS_BACKEND=keyfile WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 WEBKIT_DISABLE_COMPOSITING_MODE=1
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<KEYS
[org/gnome/evolution-data-server]
network-monitor-gio-name='always-online'

[org/gnome/evolution/mail]
prompt-on-accel-send=false
prompt-check-if-default-mailer=false
KEYS
bash -c "$(recipe evolution-no-delimiter)" || fail "the guide's gsettings line failed"
grep -q "composer-no-signature-delim=true" "$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" ||
  fail "the guide's gsettings line did not reach the settings"

# The files Evolution's account editor and its Signatures page (Add Script)
# write: SOURCE_NAME then the lines of its source file.
write_source() {
  local name=$1
  shift
  mkdir -p "$XDG_CONFIG_HOME/evolution/sources"
  printf '%s\n' "$@" >"$XDG_CONFIG_HOME/evolution/sources/$name.source"
}
write_source tessivo-test-account "[Data Source]" "DisplayName=jane@example.org" "Enabled=true" "Parent=" "" \
  "[Mail Account]" "BackendName=none" "IdentityUid=tessivo-test-identity" "NeedsInitialSetup=false"
write_source tessivo-test-identity "[Data Source]" "DisplayName=jane@example.org" "Enabled=true" \
  "Parent=tessivo-test-account" "" "[Mail Identity]" "Address=jane@example.org" "Name=Jane Doe" \
  "SignatureUid=tessivo-test-signature" "" "[Mail Submission]" "TransportUid=tessivo-test-transport" \
  "UseSentFolder=false"
write_source tessivo-test-signature "[Data Source]" "DisplayName=Tessivo" "Enabled=true" "Parent=" "" \
  "[Mail Signature]" "MimeType="
mkdir -p "$HOME/bin" "$XDG_CONFIG_HOME/evolution/signatures"
recipe evolution-random >"$HOME/bin/tessivo-signature"
recipe evolution-chosen >"$HOME/bin/tessivo-chosen-signature"
chmod +x "$HOME/bin/tessivo-signature" "$HOME/bin/tessivo-chosen-signature"
# Evolution runs the signature as its new message window opens and fills it
# in a moment later; the test's own wrapper around the guide's script notes
# each run, so a message is sent only once its signature is there.
use_script() {
  printf '#!/bin/sh\n"%s"\nstatus=$?\necho ran >>"%s"\nexit $status\n' "$1" "$WORK/signature-runs" \
    >"$WORK/signature-noted"
  chmod +x "$WORK/signature-noted"
}
use_script "$HOME/bin/tessivo-signature"
ln -s "$WORK/signature-noted" "$XDG_CONFIG_HOME/evolution/signatures/tessivo-test-signature"

start_sink
write_source tessivo-test-transport "[Data Source]" "DisplayName=jane@example.org" "Enabled=true" \
  "Parent=tessivo-test-account" "" "[Mail Transport]" "BackendName=smtp" "" "[Authentication]" \
  "Host=127.0.0.1" "Port=$SMTP_PORT" "User=" "Method=" "" "[Security]" "Method=none"
start_display
start_session_bus

# compose SUBJECT N: the Nth new message window, of the running Evolution or
# of the first start, in WIN once its signature script ran.
compose() {
  open_window "^$1\$" evolution "mailto:someone@example.org?subject=$1"
  for _ in $(seq 240); do [ "$(cat "$WORK/signature-runs" 2>/dev/null | wc -l)" -ge "$2" ] && break; sleep 0.5; done
  sleep 2
}

echo "-- Evolution: the evolution-random script, a sig stored in UTF-8"
write_ini "$WORK/utf8.sdb"
compose "Tessivo first" 1
send_from "$WIN" 1 ctrl+Return
check_sent 1 "Evolution, the sig stored in UTF-8" utf8

echo "-- The same Evolution, after the collection changed: a sig stored in Windows-1252"
eval "$SWITCH_TO_CP1252"
compose "Tessivo second" 2
send_from "$WIN" 2 ctrl+Return
check_sent 2 "Evolution, the next sig, stored in Windows-1252" cp1252

echo "-- The same Evolution: a sig line of 71 characters, the widest that --max-width 71 lets through, arrives whole"
SIG_WIDE=("Wide sig: $(printf 'abcd efgh %.0s' 1 2 3 4 5 6)x")
printf '%s\0%s\0' "${SIG_WIDE[0]}" "Too wide: $(printf 'abcd efgh %.0s' 1 2 3 4 5 6)xy" >"$WORK/wide.sdb"
write_ini "$WORK/wide.sdb"
compose "Tessivo third" 3
send_from "$WIN" 3 ctrl+Return
check_sent 3 "Evolution, a sig line of 71 characters" wide

echo "-- The same Evolution, the evolution-chosen script: the sig choose --write wrote"
write_ini "$WORK/utf8.sdb"
tessivo-cli choose 1 --write || fail "choose --write failed"
use_script "$HOME/bin/tessivo-chosen-signature"
compose "Tessivo fourth" 4
send_from "$WIN" 4 ctrl+Return
check_sent 4 "Evolution, the evolution-chosen script" utf8

echo "mail evolution: 4 messages checked"
