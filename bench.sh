#!/usr/bin/env bash
# Builds the release benchmarks and runs them; arguments go to each benchmark.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARDELIN_TESTS=ON -DVARDELIN_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)" --target benchmarks
for b in build/bench/bench/bench_*; do "$b" "$@"; done
