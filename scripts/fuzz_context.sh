#!/usr/bin/env bash
# Runs the live-world fuzz target confined to one of its contexts (the
# leading byte's bits 0x70, see fuzz/live_world_fuzzer.cpp) for SECONDS
# seconds, then checks that every input the run kept belongs to that context.
# The run starts from the context's own seeds and what earlier runs of it kept
# (build/fuzz/corpus/live_world_cN); VD_LIVE_WORLD_CONTEXT holds every input
# in the context and the target's mutator writes it into every new input.
# Crashes, leaks and hangs are kept in build/fuzz/artifacts and the run goes
# on (libFuzzer's fork mode with one job). Needs the fuzzing build
# (FUZZ_ALL=1 scripts/fuzz.sh).
#
#   scripts/fuzz_context.sh CONTEXT [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
context="${1:?usage: fuzz_context.sh CONTEXT [SECONDS]}"
seconds="${2:-900}"
build=build/fuzz
corpus="$build/corpus/live_world_c$context"
seeds="$build/seeds_c$context"
log="$build/logs/live_world_c$context.log"
mkdir -p "$corpus" "$build/artifacts" "$build/logs"
rm -rf "$seeds"
"$build/fuzz/fuzz_seeds" "$seeds.all" live_world
mkdir -p "$seeds"
for f in "$seeds.all"/live_world/* fuzz/inputs/live_world/*; do
  b=$(od -An -tu1 -N1 "$f" | tr -d ' ')
  [ $(((b >> 4) & 7)) -eq "$context" ] && cp "$f" "$seeds/"
done
rm -rf "$seeds.all"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VD_LIVE_WORLD_CONTEXT="$context"
"$build/fuzz/live_world_fuzzer" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/artifacts/live_world_c$context-" "$corpus" "$seeds" >"$log" 2>&1 || true
outside=0
for f in "$corpus"/*; do
  b=$(od -An -tu1 -N1 "$f" | tr -d ' ')
  [ -n "$b" ] && [ $(((b >> 4) & 7)) -ne "$context" ] && outside=$((outside + 1))
done
echo "context $context: $(ls "$corpus" | wc -l) inputs kept, $outside of another context"
grep -E '^#[0-9]+: cov:' "$log" | tail -n 1
ls "$build/artifacts" | grep "^live_world_c$context-" || true
