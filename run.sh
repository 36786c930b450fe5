#!/usr/bin/env bash
# Builds the release client (unity batches, VARDELIN_JOBS parallel jobs,
# default every core) and starts it; arguments go to the client.
# Without arguments it starts a demo: a small generated installation under
# build/demo and the loopback test gateway on 127.0.0.1, with the client
# logging in to it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/vardelin-ccache}"
# Precompiled headers and ccache agree only with these allowances.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARDELIN_TESTS=ON -DVARDELIN_BENCH=OFF -DVARDELIN_UNITY=ON >/dev/null
if [ $# -eq 0 ]; then
  cmake --build build/release -j "${VARDELIN_JOBS:-$(nproc)}" --target vardelin vardelin_demo
  exec build/release/tests/vardelin_demo build/release/src/vardelin build/demo
fi
cmake --build build/release -j "${VARDELIN_JOBS:-$(nproc)}" --target vardelin
exec build/release/src/vardelin "$@"
