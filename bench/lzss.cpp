// Decoding 1 MB of LZSS output of three kinds of data beside memcpy of the
// same megabyte: map-like rows of cell records (long references), sprite
// frames (transparent margins and short colour runs, packed frame by frame
// as the sets are) and noise (literals only).
#include "resources/lzss.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "screen_memcpy.h"
#include "support/lzss_encoder.h"

namespace {

constexpr size_t kOut = 1 << 20;

// Rows of cell records with a little variation, which pack to roughly a
// quarter as map blocks do.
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

// One figure frame of 80 x 110 palette indexes: an oval body of colour runs
// in a transparent border.
std::string SpriteFrame(std::mt19937& rng) {
  constexpr int w = 80, h = 110;
  std::string f(size_t{w} * h, '\0');
  for (int y = 0; y < h; ++y) {
    const double t = 1.0 - std::abs(y - h / 2.0) / (h / 2.0);
    const int half = static_cast<int>((w / 2 - 4) * std::sqrt(t)) + 2;
    char colour = 1;
    for (int x = w / 2 - half; x < w / 2 + half; ++x) {
      if (rng() % 6 == 0) colour = static_cast<char>(1 + rng() % 200);
      f[size_t(y) * w + size_t(x)] = colour;
    }
  }
  return f;
}

struct Blocks {
  std::vector<std::vector<uint8_t>> packed;  // one block, or one per frame
  std::vector<int32_t> sizes;                // unpacked size of each
};

Blocks Pack(const std::vector<std::string>& pieces) {
  Blocks b;
  for (const std::string& p : pieces) {
    std::string z = vdtest::LzssEncode(p, false);
    b.packed.emplace_back(z.begin(), z.end());
    b.sizes.push_back(static_cast<int32_t>(p.size()));
  }
  return b;
}

const Blocks& MapBlocks() {
  static const Blocks b = Pack({MapLikeData()});
  return b;
}
const Blocks& SpriteBlocks() {
  static const Blocks b = [] {
    std::mt19937 rng(5);
    std::vector<std::string> frames;
    for (size_t total = 0; total < kOut; total += frames.back().size()) frames.push_back(SpriteFrame(rng));
    return Pack(frames);
  }();
  return b;
}
const Blocks& NoiseBlocks() {
  static const Blocks b = [] {
    std::mt19937 rng(9);
    std::string noise(kOut, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    return Pack({noise});
  }();
  return b;
}

void Decode(benchmark::State& state, const Blocks& b) {
  int64_t out = 0, in = 0;
  for (size_t k = 0; k < b.sizes.size(); ++k) {
    out += b.sizes[k];
    in += static_cast<int64_t>(b.packed[k].size());
  }
  std::vector<uint8_t> dst(static_cast<size_t>(out));
  for (auto _ : state) {
    uint8_t* at = dst.data();
    for (size_t k = 0; k < b.sizes.size(); ++k) {
      int32_t n = LzssDecode(static_cast<int32_t>(b.packed[k].size()), b.packed[k].data(), at, b.sizes[k]);
      benchmark::DoNotOptimize(n);
      at += b.sizes[k];
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * out);
  state.counters["packed_bytes"] = static_cast<double>(in);
  state.counters["blocks"] = static_cast<double>(b.sizes.size());
}

void BM_Memcpy_1MB(benchmark::State& state) {
  std::vector<uint8_t> from(kOut, 1), to(kOut);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kOut);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kOut));
}
BENCHMARK(BM_Memcpy_1MB);

void BM_LzssDecode_MapLike(benchmark::State& state) {
  Decode(state, MapBlocks());
}
BENCHMARK(BM_LzssDecode_MapLike);

void BM_LzssDecode_SpriteLike(benchmark::State& state) {
  Decode(state, SpriteBlocks());
}
BENCHMARK(BM_LzssDecode_SpriteLike);

void BM_LzssDecode_Noise(benchmark::State& state) {
  Decode(state, NoiseBlocks());
}
BENCHMARK(BM_LzssDecode_Noise);

}  // namespace
