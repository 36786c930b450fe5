#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UBSan, warnings as errors)
# and runs every test (the fuzz targets' seeds and kept inputs among them),
# then the lower-area fuzz targets for a few seconds each. VARDELIN_JOBS sets
# the number of parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
# Precompiled headers and ccache agree only with these allowances.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs="${VARDELIN_JOBS:-$(nproc)}"
start=$(date +%s)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARDELIN_SANITIZE=ON -DVARDELIN_TESTS=ON \
  -DVARDELIN_BENCH=OFF -DVARDELIN_UNITY=ON -DVARDELIN_WERROR=ON >/dev/null
configured=$(date +%s)
cmake --build build/test -j "$jobs" | tee build/test/last-build.log
built=$(date +%s)
# The compile steps this build ran (a clean build runs them all).
compiles=$(grep -c '^\[[0-9]*/[0-9]*\] Building' build/test/last-build.log || true)
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 300
tested=$(date +%s)
echo "configure: $((configured - start)) s, build: $((built - configured)) s ($compiles compile steps), tests: $((tested - built)) s"
# The lower-area fuzz targets a few seconds each (FUZZ_SECONDS; FUZZ_ALL=1 for
# every target); says so when clang is missing.
./scripts/fuzz.sh
fuzzed=$(date +%s)
echo "configure: $((configured - start)) s, build: $((built - configured)) s ($compiles compile steps)," \
  "tests: $((tested - built)) s, fuzz targets (build and run): $((fuzzed - tested)) s"
