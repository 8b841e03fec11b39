#!/usr/bin/env bash
# Whole runs of tessivo-cli beside fortune on the same quotes: random, count,
# show N and choose N on the 100-fold fortunes collection (and random on the
# real one), against `fortune FILE` with a strfile index of the same quotes,
# which the script builds from the collection with tessivo-cli export.
# Wall and CPU time from hyperfine (median wall, mean user + system), peak
# memory (maximum resident set) from GNU time, median of the runs.
# Usage: bench/cli_vs_fortune.sh [CLI] [RUNS]    CLI: a built tessivo-cli
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/src/cli/tessivo-cli}")
runs=${2:-21}
command -v hyperfine >/dev/null || { echo "hyperfine is missing: scripts/setup installs it" >&2; exit 1; }
fortune=$(command -v fortune || echo /usr/games/fortune)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache

scripts/make-fortunes-sdb "$work/real.sdb" >/dev/null
scripts/make-fortunes-sdb "$work/x100.sdb" 100 >/dev/null
for c in real x100; do
  "$cli" --db "$work/$c.sdb" export "$work/$c" >/dev/null
  strfile -s "$work/$c" "$work/$c.dat"
done

peak_kib() {  # command... -> median of the maximum resident set in KiB
  for _ in $(seq 5); do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n1; done | sort -n | sed -n 3p
}

row() {  # label command...
  local label=$1; shift
  hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/h.json" -- "$(printf '%q ' "$@")" >/dev/null 2>&1
  python3 - "$work/h.json" "$label" "$(peak_kib "$@")" <<'PY'
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"][0]
cpu = r["user"] + r["system"]
print(f"{sys.argv[2]:<28} wall {r['median']*1000:8.2f} ms  cpu {cpu*1000:8.2f} ms  peak {int(sys.argv[3])/1024:6.1f} MiB")
PY
}

n=$((RANDOM * 40 + 1))
echo "tessivo-cli: $cli; median wall, mean CPU of $runs runs each, peak memory median of 5"
for c in real x100; do
  echo "== $c: $(stat -c %s "$work/$c.sdb") bytes"
  row "fortune" "$fortune" "$work/$c"
  row "tessivo-cli random" "$cli" --db "$work/$c.sdb" random
  [ "$c" = x100 ] || continue
  row "tessivo-cli count" "$cli" --db "$work/$c.sdb" count
  row "tessivo-cli show $n" "$cli" --db "$work/$c.sdb" show "$n"
  row "tessivo-cli choose $n" "$cli" --db "$work/$c.sdb" choose "$n"
done
