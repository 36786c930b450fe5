// Decoding 1 MB of LZSS output beside memcpy of the same megabyte.
#include "resources/lzss.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/lzss_encoder.h"

namespace {

constexpr size_t kOut = 1 << 20;

// Map-like data: rows of cell records with a little variation, which packs
// to roughly a quarter as map blocks do.
std::string MapLikeData() {
  std::mt19937 rng(3);
  std::string data;
  data.reserve(kOut);
  while (data.size() < kOut) {
    uint32_t v = rng();
    char cell[6] = {static_cast<char>(v & 3), 0, static_cast<char>((v >> 8) % 5), 1, 0, static_cast<char>(v >> 24)};
    int repeat = 1 + static_cast<int>((v >> 4) % 6);
    for (int k = 0; k < repeat && data.size() < kOut; ++k) data.append(cell, std::min<size_t>(6, kOut - data.size()));
  }
  return data;
}

struct Block {
  Block() {
    std::string packed = vdtest::LzssEncode(MapLikeData());
    src.assign(packed.begin(), packed.end());
    dst.resize(kOut);
  }
  std::vector<uint8_t> src, dst;
};

Block& TheBlock() {
  static Block b;
  return b;
}

void BM_Memcpy_1MB(benchmark::State& state) {
  Block& b = TheBlock();
  std::vector<uint8_t> from(kOut, 1);
  for (auto _ : state) {
    std::memcpy(b.dst.data(), from.data(), kOut);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kOut));
}
BENCHMARK(BM_Memcpy_1MB);

void BM_LzssDecode_1MB(benchmark::State& state) {
  Block& b = TheBlock();
  for (auto _ : state) {
    int32_t n = LzssDecode(static_cast<int32_t>(b.src.size()), b.src.data(), b.dst.data(), static_cast<int32_t>(kOut));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kOut));
  state.counters["packed_bytes"] = static_cast<double>(b.src.size());
}
BENCHMARK(BM_LzssDecode_1MB);

}  // namespace
