#!/usr/bin/env bash
# Every benchmark once, one after the other, so that their figures come from
# one machine in one state: store_bench, find_bench, writer_bench, the
# window's start-up, tessivo-cli beside fortune, tessivo-cli's add, delete
# and list, and a crowd of adds at once. Run it on a quiet machine.
# Usage: bench/run_all.sh [BUILD_DIR] [OUT_DIR]
#   BUILD_DIR: a RelWithDebInfo build with the benchmarks and the window
#   (the default build of scripts/test), its bench-data made.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-bench-results}")
mkdir -p "$out"
cmake --build "$build" --target store_bench find_bench writer_bench tessivo tessivo-cli bench-data >/dev/null

stamp() { echo "$(date -u '+%F %T UTC') $1, $(cut -d' ' -f1-3 /proc/loadavg) load" >>"$out/times.txt"; }
: >"$out/times.txt"
stamp "start"
"$build/bench/store_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true >"$out/store.txt" 2>&1
stamp "store_bench done"
"$build/bench/find_bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true >"$out/find.txt" 2>&1
stamp "find_bench done"
"$build/bench/writer_bench" --benchmark_min_time=0.5 >"$out/writer.txt" 2>&1
stamp "writer_bench done"
bench/startup_time.sh "$build" 9 >"$out/startup.txt" 2>&1
stamp "startup_time done"
bench/cli_vs_fortune.sh "$build/src/cli/tessivo-cli" 21 >"$out/cli.txt" 2>&1
stamp "cli_vs_fortune done"
bench/cli_edit_time.sh "$build/src/cli/tessivo-cli" 9 >"$out/cli_edit.txt" 2>&1
stamp "cli_edit_time done"
bench/cli_crowd_time.sh "$build/src/cli/tessivo-cli" 3 >"$out/cli_crowd.txt" 2>&1
stamp "cli_crowd_time done"
echo "figures in $out"
