#!/usr/bin/env bash
# tessivo-cli add and delete on the 100-fold fortunes collection beside a copy
# of the file with fsync (the least a change streamed through the file pays)
# and that copy renamed over a file of the same size (the least a change that
# replaces the file atomically pays: the replaced file's blocks are freed),
# and list of it: wall time and peak memory (maximum resident set, GNU time),
# and for list the time to its first byte on a pipe. Medians of the runs;
# add and delete take turns on one copy, so the file keeps its size.
# Usage: bench/cli_edit_time.sh [CLI] [RUNS]    CLI: a built tessivo-cli
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "${1:-build/src/cli/tessivo-cli}")
runs=${2:-9}
work=$(mktemp -d "${TMPDIR:-/tmp}/tessivo-edit-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_STATE_HOME=$work/state
db=$work/x100.sdb
scripts/make-fortunes-sdb "$db" 100 >/dev/null
middle=$(("$("$cli" --db "$db" count)" / 2))

python3 - "$cli" "$db" "$middle" "$runs" "$work" <<'PY'
import os, statistics, subprocess, sys, time
cli, db, middle, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]

def timed(args):
    """Wall milliseconds and peak KiB of one run."""
    report = os.path.join(work, "time.txt")
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-o", report, "-f", "%M"] + args, check=True,
                   stdout=subprocess.DEVNULL)
    wall = (time.perf_counter() - start) * 1000
    return wall, int(open(report).read().split()[-1])

def first_byte_ms(args):
    start = time.perf_counter()
    p = subprocess.Popen(args, stdout=subprocess.PIPE)
    p.stdout.read(1)
    first = (time.perf_counter() - start) * 1000
    while p.stdout.read(1 << 20):
        pass
    p.wait()
    return first

rows = {"copy + fsync (dd conv=fsync)": [], "copy + fsync + rename over": [], "tessivo-cli add --after N": [],
        "tessivo-cli delete N+1": [], "tessivo-cli list": []}
firsts = []
copy = os.path.join(work, "copy.sdb")
for _ in range(runs):
    rows["copy + fsync (dd conv=fsync)"].append(
        timed(["dd", f"if={db}", f"of={copy}", "bs=1M", "conv=fsync", "status=none"]))
    os.remove(copy)
    replaced = os.path.join(work, "replaced.sdb")
    if not os.path.exists(replaced):
        subprocess.run(["cp", db, replaced], check=True)
    rows["copy + fsync + rename over"].append(
        timed(["sh", "-c", f"dd if={db} of={copy} bs=1M conv=fsync status=none && mv {copy} {replaced}"]))
    rows["tessivo-cli add --after N"].append(
        timed([cli, "--db", db, "add", "--after", str(middle), "A sig streamed into the middle."]))
    rows["tessivo-cli delete N+1"].append(timed([cli, "--db", db, "delete", str(middle + 1)]))
    rows["tessivo-cli list"].append(timed([cli, "--db", db, "list"]))
    firsts.append(first_byte_ms([cli, "--db", db, "list"]))
floor = statistics.median(w for w, _ in rows["copy + fsync (dd conv=fsync)"])
replace_floor = statistics.median(w for w, _ in rows["copy + fsync + rename over"])
print(f"{runs} runs each, medians; {os.path.getsize(db)} bytes")
for label, results in rows.items():
    walls = [w for w, _ in results]
    wall = statistics.median(walls)
    peak = statistics.median(k for _, k in results) / 1024
    print(f"{label:<30} wall {wall:8.1f} ms (min {min(walls):.1f}, max {max(walls):.1f})"
          f"  peak {peak:6.1f} MiB  vs copy {wall / floor:5.2f}x  vs replace {wall / replace_floor:5.2f}x")
print(f"tessivo-cli list: first byte after {statistics.median(firsts):.1f} ms "
      f"(min {min(firsts):.1f}, max {max(firsts):.1f})")
PY
