#!/usr/bin/env bash
# Start-up to the first shown sig, measured from outside: from exec of the
# real program until its main window is visible under Xvfb (xdotool sees it),
# for an empty database, the fortunes collection and its 100-fold copy, taking
# turns (one start of each a round).
# Usage: bench/startup_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
app=$build/src/app/tessivo
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

source scripts/virtual-display.sh
start_virtual_display "$work" || { cat "$work/xvfb.log" >&2; exit 1; }
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME/tessivo" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

: >"$work/empty.sdb"
scripts/make-fortunes-sdb "$work/fortunes.sdb" >/dev/null
scripts/make-fortunes-sdb "$work/fortunes100.sdb" 100 >/dev/null

start_once() {  # sdb-file -> milliseconds to the shown window
  printf '[Files]\nSigsDBFile=%s\n' "$1" >"$XDG_CONFIG_HOME/tessivo/Tessivo.ini"
  local start end pid
  start=$(date +%s%N)
  "$app" 2>"$work/app.err" &
  pid=$!
  # A tight poll: xdotool's own --sync waits half a second between looks.
  until xdotool search --onlyvisible --name '^Tessivo32$' >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/app.err" >&2; echo "tessivo ended before its window showed" >&2; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(((end - start) / 1000000))
}

# The three files take turns, one start each a round, so that a change in the
# machine's load meets all three alike.
names=(empty fortunes fortunes100)
for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do start_once "$work/$name.sdb" >>"$work/$name.times"; done
done
median() { sort -n "$work/$1.times" | sed -n "$(((runs + 1) / 2))p"; }
empty=$(median empty)
real=$(median fortunes)
fold=$(median fortunes100)
echo "start-up to the shown window, median of $runs runs each, interleaved:"
echo "  empty database:            ${empty} ms"
echo "  fortunes ($(stat -c %s "$work/fortunes.sdb") bytes):   ${real} ms  ($(awk "BEGIN{printf \"%.2f\", $real/$empty}")x empty)"
echo "  fortunes x100 ($(stat -c %s "$work/fortunes100.sdb") bytes): ${fold} ms  ($(awk "BEGIN{printf \"%.2f\", $fold/$empty}")x empty)"
