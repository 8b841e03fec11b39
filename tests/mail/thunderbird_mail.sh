#!/usr/bin/env bash
# Thunderbird, set up as the guide says (the identity attaches the signature
# from Tessivo's active sig file, plain-text compose), sends two messages
# through SMTP to the sink from one running Thunderbird: the first with the
# sig `tessivo-cli choose 1 --write` wrote (stored in UTF-8, Tessivo's "-- "
# line in the file), the second after `random --write` wrote a sig stored in
# Windows-1252 without Tessivo's "-- " line, which Thunderbird then adds.
# Then Thunderbird starts again in HTML format, its default, with the guide's
# ~/.signature.html: Tessivo writes the HTML fragment, Thunderbird adds its own
# "-- " line, and the plain-text part must carry one "-- " line and
# "Jane Doe <jane@example.org>" whole. The profile is made here; everything in
# it that could reach out is switched off, and the network namespace has the
# loopback only.
TESSIVO=$1
CLI=$2
source "$(dirname "$0")/lib.sh"
source "$MAIL_DIR/desktop.sh"
command -v thunderbird >/dev/null || fail "thunderbird is not installed (scripts/setup installs it)"
PROFILE=$WORK/thunderbird-profile

# The account's incoming server is never asked (no check at start-up, none
# later); the outgoing one is the sink, plain SMTP without a password.
write_profile() {  # compose_html (false), the signature file (~/.signature)
  mkdir -p "$PROFILE"
  cat >"$PROFILE/user.js" <<JS
user_pref("mail.accountmanager.accounts", "account1,account2");
user_pref("mail.accountmanager.defaultaccount", "account1");
user_pref("mail.accountmanager.localfoldersserver", "server2");
user_pref("mail.account.account1.identities", "id1");
user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account2.server", "server2");
user_pref("mail.server.server1.type", "pop3");
user_pref("mail.server.server1.hostname", "127.0.0.1");
user_pref("mail.server.server1.port", 1);
user_pref("mail.server.server1.userName", "jane");
user_pref("mail.server.server1.name", "jane@example.org");
user_pref("mail.server.server1.login_at_startup", false);
user_pref("mail.server.server1.check_new_mail", false);
user_pref("mail.server.server2.type", "none");
user_pref("mail.server.server2.hostname", "Local Folders");
user_pref("mail.server.server2.userName", "nobody");
user_pref("mail.server.server2.name", "Local Folders");
user_pref("mail.identity.id1.fullName", "Jane Doe");
user_pref("mail.identity.id1.useremail", "jane@example.org");
user_pref("mail.identity.id1.valid", true);
user_pref("mail.identity.id1.smtpServer", "smtp1");
user_pref("mail.identity.id1.compose_html", ${1:-false});
user_pref("mail.identity.id1.attach_signature", true);
user_pref("mail.identity.id1.sig_file", "${2:-$HOME/.signature}");
user_pref("mail.identity.id1.fcc", false);
user_pref("mail.smtpservers", "smtp1");
user_pref("mail.smtp.defaultserver", "smtp1");
user_pref("mail.smtpserver.smtp1.hostname", "127.0.0.1");
user_pref("mail.smtpserver.smtp1.port", $SMTP_PORT);
user_pref("mail.smtpserver.smtp1.authMethod", 1);
user_pref("mail.smtpserver.smtp1.try_ssl", 0);
user_pref("mail.smtpserver.smtp1.username", "");
user_pref("mail.warn_on_send_accel_key", false);
user_pref("mail.SpellCheckBeforeSend", false);
user_pref("mail.spellcheck.inline", false);
user_pref("offline.autoDetect", false);
user_pref("network.manage-offline-status", false);
user_pref("offline.startup_state", 0);
user_pref("mail.provider.enabled", false);
user_pref("mail.shell.checkDefaultClient", false);
user_pref("mailnews.start_page.enabled", false);
user_pref("mailnews.start_page_override.mstone", "ignore");
user_pref("mail.rights.version", 1);
user_pref("mailnews.auto_config.fetchFromISP.enabled", false);
user_pref("mailnews.auto_config.guess.enabled", false);
user_pref("app.update.enabled", false);
user_pref("app.update.auto", false);
user_pref("app.normandy.enabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.enabled", false);
user_pref("toolkit.telemetry.unified", false);
user_pref("toolkit.telemetry.archive.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("extensions.getAddons.cache.enabled", false);
user_pref("extensions.htmlaboutaddons.recommendations.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.prefetch-next", false);
user_pref("browser.search.update", false);
user_pref("mail.cloud_files.enabled", false);
JS
}

# compose SUBJECT: a new message window of the running Thunderbird (or of the
# first start) in WIN.
compose() {
  open_window "^Write: $1 " thunderbird -profile "$PROFILE" -compose "to='someone@example.org',subject='$1'"
}

# Thunderbird ends every message that carries a signature with one empty line
# of its own, whatever the signature (its own signature text too); the
# message is checked without that one line, so any further one still fails.
# check_thunderbird N WHAT utf8|cp1252, once message N is there.
check_thunderbird() {
  local message
  message=$(printf '%s/sink/%03d.eml' "$WORK" "$1")
  [ "$(tail -c 4 "$message" | od -An -tx1 | tr -d ' \n')" = 0d0a0d0a ] ||
    fail "$2: the message does not end with Thunderbird's empty line"
  truncate -s -2 "$message"
  check_sent "$@"
}

start_sink
start_display
start_session_bus
write_profile
write_ini "$WORK/utf8.sdb"
tessivo-cli choose 1 --write || fail "choose --write failed"

echo "-- Thunderbird: the active sig file from choose --write, Tessivo's \"-- \" line in it"
compose "First"
send_from "$WIN" 1 ctrl+Return
check_thunderbird 1 "Thunderbird, the sig stored in UTF-8" utf8

echo "-- The same Thunderbird: random --write of a Windows-1252 sig, without Tessivo's \"-- \" line"
write_ini "$WORK/cp1252.sdb" N
tessivo-cli random --write || fail "random --write failed"
compose "Second"
send_from "$WIN" 2 ctrl+Return
check_thunderbird 2 "Thunderbird, the next sig, stored in Windows-1252" cp1252

echo "-- Thunderbird again, in HTML format: random --write into ~/.signature.html"
# The running Thunderbird, and only it, names this test's own profile.
running=$(pgrep -f -- "-profile $PROFILE" || true)
[ -n "$running" ] || fail "no running Thunderbird found"
kill $running
for _ in $(seq 300); do pgrep -f -- "-profile $PROFILE" >/dev/null || break; sleep 0.1; done
pgrep -f -- "-profile $PROFILE" >/dev/null && fail "Thunderbird did not end"
# The prefs Thunderbird saved hold the signature file's name as well (as a
# name relative to the home folder, which wins): they go, user.js is read anew.
rm -f "$PROFILE/prefs.js"
write_profile true "$HOME/.signature.html"
INFO=("Jane Doe <jane@example.org>" "Domstraße 1 · 50667 Köln")
printf '%s\n' "${INFO[@]}" >"$WORK/info.txt"
write_ini "$WORK/utf8.sdb"
sed -i "s|^ActiveFile=.*|ActiveFile=$HOME/.signature.html|" "$INI"
tessivo-cli random --write || fail "random --write failed"
compose "Third"
send_from "$WIN" 3 ctrl+Return
check_sent 3 "Thunderbird in HTML format, ~/.signature.html" utf8

echo "mail thunderbird: 3 messages checked"
