#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UBSan, in build/fuzz) and runs each for FUZZ_SECONDS seconds (default 3; 0
# runs the corpus once) on its corpus: the seeds the fixture writers make,
# plus what earlier runs kept in build/fuzz/corpus. Prints the inputs per
# second of every target and fails when one crashes, leaks, hangs or runs
# out of memory (the input is kept in build/fuzz/artifacts). Without clang
# or its libFuzzer runtime it says so and succeeds. FUZZ_TARGETS="lzss wav"
# runs only the named readers.
set -uo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-3}"
build=build/fuzz

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang is not installed: the fuzz targets were not built or run"
  exit 0
fi
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe_dir/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe_dir/p.cpp" -o "$probe_dir/p" >/dev/null 2>&1; then
  echo "fuzz: clang's libFuzzer runtime is missing (Debian: libclang-rt-14-dev): the fuzz targets were not built or run"
  exit 0
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
set -e
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVARDELIN_FUZZ=ON -DVARDELIN_TESTS=ON -DVARDELIN_SANITIZE=OFF -DVARDELIN_BENCH=OFF -DVARDELIN_UNITY=ON >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_all
set +e

# Each run writes its own seeds folder, so runs side by side never delete
# one another's seeds; it goes when the run ends.
mkdir -p "$build"
seeds=$(mktemp -d "$build/seeds.XXXXXX")
trap 'rm -rf "$probe_dir" "$seeds"' EXIT
# Every target needs its seeds (fuzz/seed_corpus.cpp).
mapfile -t targets <"$build/fuzz/targets.txt"
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a wanted <<<"$FUZZ_TARGETS"
  for w in "${wanted[@]}"; do
    printf '%s\n' "${targets[@]}" | grep -qx "$w" || { echo "fuzz: no target named $w"; exit 1; }
  done
  targets=("${wanted[@]}")
fi
"$build/fuzz/fuzz_seeds" "$seeds" "${targets[@]}" || { echo "fuzz: the seed corpora could not be written"; exit 1; }

# The targets write their inputs as files; a memory file system keeps that cheap.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$seconds" -gt 0 ] 2>/dev/null; then
  limit=(-max_total_time="$seconds")
else
  limit=(-runs=0)
fi

failed=()
echo "fuzz: ${seconds}s per target"
for target in "${targets[@]}"; do
  [ -n "$target" ] || continue
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/artifacts" "$build/logs"
  log="$build/logs/$target.log"
  "$build/fuzz/${target}_fuzzer" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$corpus" "$seeds/$target" >"$log" 2>&1
  rc=$?
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ $rc -eq 0 ]; then
    printf '  %-16s %8s inputs/s  (%s inputs)\n' "$target" "${rate:-?}" "${runs:-?}"
  else
    printf '  %-16s FAILED (exit %d), see %s\n' "$target" "$rc" "$log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -n 5 | sed 's/^/    /'
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build/artifacts)"
  exit 1
fi
echo "fuzz: every target ran clean"
