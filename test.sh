#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UBSan, warnings as errors)
# and runs every test, then each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
# Precompiled headers and ccache agree only with these allowances.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=$(nproc)
start=$(date +%s)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARDELIN_SANITIZE=ON -DVARDELIN_TESTS=ON \
  -DVARDELIN_BENCH=OFF -DVARDELIN_UNITY=ON -DVARDELIN_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
built=$(date +%s)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 300
tested=$(date +%s)
echo "build: $((built - start)) s, tests: $((tested - built)) s"
# Every fuzz target a few seconds (FUZZ_SECONDS); says so when clang is missing.
./scripts/fuzz.sh
fuzzed=$(date +%s)
echo "build: $((built - start)) s, tests: $((tested - built)) s, fuzz targets (build and run): $((fuzzed - tested)) s"
