#!/usr/bin/env bash
# Builds the release benchmarks and runs them pinned to one core with
# repetitions, then prints each speed goal: the figure, the baseline measured
# in the same run, their ratio and whether the goal is met
# (scripts/bench_goals.py). Arguments go to each benchmark (for example
# --benchmark_filter=Lzss).
#
#   BENCH_DIR   build folder (default build/bench)
#   BENCH_CPU   the core the benchmarks run on (default: the highest core this
#               script's affinity allows, so a caller confined to some cores
#               keeps the benchmarks on one of them)
#   BENCH_REPS  repetitions of each benchmark (default 5); the rows judged by
#               their fastest repetition (bench/fastest_of.h: the whole frame
#               and the shares of a memcpy's speed) run at least 10
#   VARDELIN_JOBS  parallel build jobs (default every core)
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
# Precompiled headers and ccache agree only with these allowances.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
dir="${BENCH_DIR:-build/bench}"
cpu="${BENCH_CPU:-$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')}"
reps="${BENCH_REPS:-5}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARDELIN_TESTS=ON -DVARDELIN_BENCH=ON -DVARDELIN_UNITY=ON >/dev/null
cmake --build "$dir" -j "${VARDELIN_JOBS:-$(nproc)}" --target benchmarks
reports="$dir/bench-reports"
rm -rf "$reports"
mkdir -p "$reports"
for b in "$dir"/bench/bench_*; do
  name="$(basename "$b")"
  # Repetitions of a program's benchmarks interleaved at random, so that a
  # figure and its baseline see the same load of the machine.
  taskset -c "$cpu" "$b" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$reports/$name.json" --benchmark_out_format=json "$@"
done
echo
echo "Goals on core $cpu: medians of $reps repetitions; the start-up by its fastest repetition, the whole frame"
echo "and the shares of a memcpy's speed by their fastest of at least 10:"
python3 scripts/bench_goals.py "$reports"/*.json
