# Shared by the tests of real mail programs. Source it first thing, with
# TESSIVO and CLI set: the script then runs again inside a network namespace
# with the loopback only (loopback.sh), so no mail program it starts can reach
# another machine; every server is the sink on 127.0.0.1. It brings the e2e
# library (a private X display, fail, keys, ...) and:
#
#   the sig fixtures: SIG_UTF8, SIG_CP1252 (the same first line, stored in
#     UTF-8 and in Windows-1252, each alone in its collection utf8.sdb and
#     cp1252.sdb in $WORK) and INFO, the lines of the e-mail info file
#     $WORK/info.txt, which ends with one empty line (an Enter too many);
#   write_ini SigsDB [SIG_ID_CHAR] [MORE]: Tessivo's INI file for that collection,
#     the active sig file ~/.signature; SWITCH_TO_CP1252, a command that turns it
#     to the Windows-1252 collection;
#   start_sink, check_sent N: an SMTP sink on 127.0.0.1 and the message
#     checker (check_message.py) with the fixture's expected lines;
#   recipe NAME: the user guide's recipe NAME as printed (guide_recipes.py),
#     with $HOME for /home/you where the guide asks for the reader's home folder.
MAIL_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if ip -o link show 2>/dev/null | grep -qv '^[0-9]*: lo:' || ! ip -o link show >/dev/null 2>&1; then
  exec bash "$MAIL_DIR/loopback.sh" bash "$0" "$@"
fi
source "$MAIL_DIR/../e2e/lib.sh"
# Mail programs run commands from folders of their own. The recipes name
# tessivo-cli without a folder, the active sig file ~/.signature and no INI
# file (the default one is $INI), as the guide does.
TESSIVO=$(realpath "$TESSIVO") CLI=$(realpath "$CLI")
export PATH=$(dirname "$CLI"):$PATH

export HOME=$WORK/home LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME"
# No session bus: a program that looks for one finds none, starts none.
export DBUS_SESSION_BUS_ADDRESS=disabled:
SINK_PID=""

mail_cleanup() {
  [ -z "$SINK_PID" ] || kill "$SINK_PID" 2>/dev/null || true
  [ -z "${TMUX_TMPDIR:-}" ] || tmux kill-server 2>/dev/null || true
  # A mail program killed mid-run may still write its folders: wait for it.
  if [ -n "$APP_PID" ]; then
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
  fi
  cleanup
}
trap mail_cleanup EXIT

SIG_UTF8=("Grüße aus Köln €" "stored in UTF-8")
SIG_CP1252=("Grüße aus Köln €" "stored in Windows-1252")
INFO=("Jane Doe" "Domstraße 1 · 50667 Köln" "jane@example.org")
printf 'Gr\xc3\xbc\xc3\x9fe aus K\xc3\xb6ln \xe2\x82\xac\r\nstored in UTF-8\0' >"$WORK/utf8.sdb"
printf 'Gr\xfc\xdfe aus K\xf6ln \x80\r\nstored in Windows-1252\0' >"$WORK/cp1252.sdb"
printf '%s\n' "${INFO[@]}" "" >"$WORK/info.txt"

# A command that turns the INI file to the Windows-1252 collection.
SWITCH_TO_CP1252="sed -i 's|utf8.sdb|cp1252.sdb|' '$INI'"

write_ini() {  # SigsDB file, SigIDChar (Y), further [Options] lines
  printf '[Files]\nSigsDBFile=%s\nActiveFile=%s\nEmailInfFile=%s\n[Options]\nUseEmInf=+\nUseActive=+\nSigIDChar=%s\n%b' \
    "$1" "$HOME/.signature" "$WORK/info.txt" "${2:-Y}" "${3:-}" >"$INI"
}

# Starts the SMTP sink; SMTP_PORT is its port on 127.0.0.1, messages land in $WORK/sink.
start_sink() {
  mkdir -p "$WORK/sink"
  python3 "$MAIL_DIR/smtp_sink.py" "$WORK/sink" 2>"$WORK/sink.err" &
  SINK_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/sink/port" ] && break; sleep 0.1; done
  SMTP_PORT=$(cat "$WORK/sink/port" 2>/dev/null) || fail "the SMTP sink did not start: $(cat "$WORK/sink.err")"
}

# check_sent N WHAT utf8|cp1252: the sink's Nth message comes, and carries
# that fixture sig and the e-mail info lines after one "-- " line, and nothing
# more.
check_sent() {
  local file args=() line
  local -n sig=SIG_${3^^}
  file=$(printf '%s/sink/%03d.eml' "$WORK" "$1")
  for _ in $(seq 300); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || fail "$2: no message reached the sink"
  for line in "${sig[@]}"; do args+=(--sig "$line"); done
  for line in "${INFO[@]}"; do args+=(--info "$line"); done
  python3 "$MAIL_DIR/check_message.py" "$file" --what "$2" "${args[@]}" || fail "$2"
}

recipe() {
  local text
  text=$(python3 "$MAIL_DIR/guide_recipes.py" "$MAIL_DIR/../../docs/user-guide.md" get "$1") || fail "no recipe $1"
  printf '%s\n' "${text//\/home\/you/$HOME}"
}

# check_no_sig N WHAT: the sink's Nth message comes and carries no "-- " line.
check_no_sig() {
  local file
  file=$(printf '%s/sink/%03d.eml' "$WORK" "$1")
  for _ in $(seq 300); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || fail "$2: no message reached the sink"
  python3 "$MAIL_DIR/check_message.py" "$file" --what "$2" --no-sig || fail "$2"
}

# A terminal program runs in a tmux session of this test's own (its server's
# socket lies in $WORK): start_in_tmux COMMAND..., wait_screen, and `tmux
# send-keys` to type.
start_in_tmux() {
  export TMUX_TMPDIR=$WORK
  tmux -f /dev/null new-session -d -x 120 -y 40 "$@" || fail "tmux did not start $1"
}

# wait_screen TEXT [N]: waits until the terminal, its scrolled-off lines too,
# shows TEXT on N lines (1).
wait_screen() {
  local seen
  for _ in $(seq 300); do
    seen=$(tmux capture-pane -p -S - 2>/dev/null | grep -cF "$1" || true)
    [ "$seen" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  tmux capture-pane -p >&2 2>/dev/null || true
  fail "the terminal never showed '$1'"
}
