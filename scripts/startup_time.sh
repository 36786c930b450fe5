#!/usr/bin/env bash
# Start-up time of the real client: wall time from exec to the first shown
# frame of the login stage, on the demo installation with SDL's dummy video
# and audio drivers. Builds nothing: it uses the release client and the demo
# tool that ./run.sh builds (build/release/src/vardelin and
# build/release/tests/vardelin_demo).
#
#   scripts/startup_time.sh [RUNS]     (10 runs by default)
#
# The client is started with VARDELIN_EXIT_AFTER_LOGIN_FRAME=1: it presses
# Enter on the intro as a player would and ends right after showing the
# first login frame. Prints each run's time and the median; the goal is a
# median of at most 0.6 s.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
client=build/release/src/vardelin
demo_tool=build/release/tests/vardelin_demo
for f in "$client" "$demo_tool"; do
  [ -x "$f" ] || { echo "startup_time: $f is missing (build it with ./run.sh's configuration)" >&2; exit 2; }
done
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The demo tool writes the installation and copies the client into it; its
# own run of the client ends at the login frame, too.
VARDELIN_EXIT_AFTER_LOGIN_FRAME=1 "$demo_tool" "$client" "$root" >/dev/null
program="$root/zudiz/vardelin"
times=()
for ((i = 1; i <= runs; i++)); do
  rm -rf "$root/zudiz/log"
  start=$(date +%s%N)
  out=$(VARDELIN_EXIT_AFTER_LOGIN_FRAME=1 "$program" -r vdlaunch -gwsip 127.0.0.1 -gwsport 1 2>/dev/null || true)
  end=$(date +%s%N)
  if [ "$out" != "login frame presented" ]; then
    echo "startup_time: run $i did not reach the login frame" >&2
    exit 1
  fi
  ms=$(((end - start) / 1000000))
  times+=("$ms")
  echo "run $i: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}')
echo "median of $runs runs: $median ms (goal: at most 600 ms)"
