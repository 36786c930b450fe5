#pragma once
// The reference every program with a time budget runs beside its own rows: a
// memcpy of one 800 x 600 screen of 16-bit pixels. bench.sh interleaves the
// repetitions of a program's benchmarks at random, so this copy sees the same
// load of the machine as the rows it stands beside, and bench_goals.py
// loosens each budget by this copy's time now against its time on an idle
// core (never tightens it). The copy reports its fastest repetition too, read
// beside the rows judged by their fastest (fastest_of.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "fastest_of.h"

namespace {

void BM_ScreenMemcpyReference(benchmark::State& state) {
  constexpr size_t kBytes = size_t{800} * 600 * 2;
  static std::vector<uint8_t> from(kBytes, 0x5A), to(kBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBytes));
}

// One registration per program: the header is included by the one source
// file of each benchmark program that has a budget.
BENCHMARK(BM_ScreenMemcpyReference)->Unit(benchmark::kMicrosecond)->Apply(benchfastest::WithFastest);

}  // namespace
