#!/usr/bin/env bash
# The lines of a context's own files that the live-world fuzz target reaches:
# builds the target with clang's source coverage (build/fuzzcov), replays the
# corpus a confined run kept (build/fuzz/corpus/live_world_cN, see
# scripts/fuzz_context.sh) once and prints llvm-cov's report on the files of
# the context.
#
#   scripts/fuzz_cover.sh CONTEXT...
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzzcov
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVARDELIN_FUZZ=ON -DVARDELIN_FUZZ_ALL=ON -DVARDELIN_TESTS=ON -DVARDELIN_SANITIZE=OFF -DVARDELIN_BENCH=OFF \
  -DVARDELIN_UNITY=ON "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate" >/dev/null
cmake --build "$build" -j "${VARDELIN_JOBS:-3}" --target live_world_fuzzer >/dev/null
files_of() {
  case "$1" in
    1) ls src/battle/client/battle_receiver.cpp src/battle/client/battle_*_messages.cpp ;;
    2) ls src/handlers/furniture_handlers.cpp src/handlers/house_*.cpp src/handlers/land_house_dispatch.cpp \
          src/features/housing/*room*.cpp src/features/housing/home_handle.cpp ;;
    3) ls src/handlers/leisure_*.cpp src/features/tablegames/*.cpp ;;
    4) ls src/features/economy/shop/*.cpp src/features/economy/trade/*.cpp src/features/economy/auction/*.cpp ;;
    5) ls src/features/growth/sivo_month_card_info_type.cpp src/features/growth/card_system*.cpp \
          src/windows/control/month_card_form.cpp src/handlers/reward_box_messages.cpp src/handlers/account_handlers.cpp ;;
  esac
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
for c in "$@"; do
  prof="$build/live_world_c$c"
  rm -f "$prof".profraw
  VD_LIVE_WORLD_CONTEXT=$c LLVM_PROFILE_FILE="$prof.profraw" "$build/fuzz/live_world_fuzzer" -runs=0 "build/fuzz/corpus/live_world_c$c" \
    >"$prof.log" 2>&1
  llvm-profdata merge -sparse "$prof.profraw" -o "$prof.profdata"
  echo "== context $c"
  mapfile -t files < <(files_of "$c")
  llvm-cov report "$build/fuzz/live_world_fuzzer" -instr-profile="$prof.profdata" "${files[@]}" |
    awk 'NR == 1 {print "file lines missed cover"} NR > 2 && !/^-/ {print $1, $8, $9, $10}' | column -t
done
