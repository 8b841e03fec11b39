#!/usr/bin/env bash
# 200 tessivo-cli add started at once on one collection beside the floor of
# the same 200 adds one after the other: wall time of the whole crowd, medians
# of the rounds (the two kinds take turns). Every add must succeed and every
# sig must arrive. Then one more crowd under strace counts the lock calls
# (flock) and the file checks (stat) of all writers: a writer that sleeps
# until the lock comes free makes a few of each, one that polls hundreds.
# Usage: bench/cli_crowd_time.sh [CLI] [ROUNDS] [WRITERS]    CLI: a built tessivo-cli
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/src/cli/tessivo-cli}")
rounds=${2:-3}
writers=${3:-200}
work=$(mktemp -d "${TMPDIR:-/tmp}/tessivo-crowd-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state
# A small collection, as a mail setup's: the crowd measures the waits for the
# lock, not the rewrite of a large file, which every writer pays in turn.
db=$work/crowd.sdb
printf 'one\0two\0three\0' >"$db"

python3 - "$cli" "$db" "$rounds" "$writers" "$work" <<'PY'
import os, shutil, statistics, subprocess, sys, time
cli, db, rounds, writers, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]

def count():
    return int(subprocess.run([cli, "--db", db, "count"], check=True, capture_output=True, text=True).stdout)

def crowd(parallel):
    """Wall seconds of writers adds, all at once or one after the other."""
    before = count()
    start = time.perf_counter()
    args = [[cli, "--db", db, "add", f"crowd sig {i}"] for i in range(writers)]
    if parallel:
        procs = [subprocess.Popen(a, stdout=subprocess.DEVNULL) for a in args]
        codes = [p.wait() for p in procs]
    else:
        codes = [subprocess.run(a, stdout=subprocess.DEVNULL).returncode for a in args]
    wall = time.perf_counter() - start
    if any(codes) or count() != before + writers:
        sys.exit(f"a writer failed or a sig is missing: exit codes {sorted(set(codes))}")
    return wall

rows = {f"{writers} adds one after the other": [], f"{writers} adds at once": []}
for _ in range(rounds):
    rows[f"{writers} adds one after the other"].append(crowd(False))
    rows[f"{writers} adds at once"].append(crowd(True))
print(f"{rounds} rounds, medians; the collection starts with 3 sigs and grows by {writers} a crowd")
floor = statistics.median(rows[f"{writers} adds one after the other"])
for label, walls in rows.items():
    wall = statistics.median(walls)
    print(f"{label:<32} wall {wall:7.2f} s (min {min(walls):.2f}, max {max(walls):.2f})  vs one after the other "
          f"{wall / floor:5.2f}x")
if shutil.which("strace"):
    # One strace follows the whole crowd, started by one shell.
    summary = os.path.join(work, "strace.txt")
    script = f'for i in $(seq {writers}); do "$0" --db "$1" add "traced sig $i" >/dev/null & done; wait'
    subprocess.run(["strace", "-f", "-c", "-o", summary, "-e", "trace=flock,stat,newfstatat,statx",
                    "bash", "-c", script, cli, db], check=True)
    calls = {}
    for line in open(summary):  # % time, seconds, usecs/call, calls, [errors,] syscall
        parts = line.split()
        if len(parts) >= 5 and parts[-1] in ("flock", "stat", "newfstatat", "statx"):
            calls[parts[-1]] = int(parts[3])
    print(f"one crowd under strace, all {writers} writers together: " +
          ", ".join(f"{n} {name}" for name, n in sorted(calls.items())) +
          f" ({calls.get('flock', 0) / writers:.1f} flock a writer)")
PY
