#!/usr/bin/env bash
# Builds the release client and starts it; arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARDELIN_TESTS=OFF -DVARDELIN_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/src/vardelin "$@"
