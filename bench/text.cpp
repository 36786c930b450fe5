// Speed of the glyph text renderer on cached glyphs: one 31-byte line of
// mixed Chinese and ASCII text, and a busy frame of 3,000 glyph draws beside
// its baseline, a memcpy of the same glyph bytes (each 16 x 15 cell copied
// row by row from the glyph surface to the same places). The frame and its
// baseline are judged by their fastest of at least 10 repetitions
// (fastest_of.h), as every share of a memcpy's speed is.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/filler_glyph_text.h"
#include "text/chinese.h"

namespace {

struct Scene {
  Scene() { target.SetSize(800, 600); }
  vdtest::FillerGlyphText text;
  Tvr_Chinese& renderer = text.Renderer();
  Tvr_PlainPic target;
};

void BM_DrawText16Line(benchmark::State& state) {
  Scene s;
  const std::string line = GBK("系统讯息：欢迎来到江湖") + "Lv.99 OK!";  // 31 bytes
  if (line.size() != 31) state.SkipWithError("line is not 31 bytes");
  s.renderer.DrawText16(10, 10, 1, 0xFFE0, 0, 790, 16, line, s.target, true);  // fills the caches
  for (auto _ : state) {
    int32_t y = s.renderer.DrawText16(10, 10, 1, 0xFFE0, 0, 790, 16, line, s.target, true);
    benchmark::DoNotOptimize(y);
  }
  state.SetItemsProcessed(state.iterations() * 20);  // glyphs per line
}
BENCHMARK(BM_DrawText16Line);

void BM_BusyFrame3000Glyphs(benchmark::State& state) {
  Scene s;
  Tvr_Chinese& r = s.renderer;
  r.SetColors(0xFFFF, 0);
  r.SetStyle(0);
  // 700 distinct double-byte glyphs, all resident in the 800-slot cache.
  for (int32_t i = 0; i < 700; ++i) r.DrawFull16(1, 0, 0, i * 17, s.target, true);
  for (auto _ : state) {
    for (int32_t n = 0; n < 3000; ++n)
      r.DrawFull16(1, (n % 48) * 16, (n / 48 % 37) * 16, (n % 700) * 17, s.target, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 3000);
  state.SetBytesProcessed(state.iterations() * 3000 * 16 * 15 * 2);
}
BENCHMARK(BM_BusyFrame3000Glyphs)->Apply(benchfastest::JudgedByFastest);

void BM_MemcpyGlyphBytes3000(benchmark::State& state) {
  Scene s;
  const Tvr_PlainPic& surface = *GlyphSurfaces[gcFull16];
  for (auto _ : state) {
    for (int32_t n = 0; n < 3000; ++n) {
      const int32_t slot = n % 700, x = (n % 48) * 16, y = (n / 48 % 37) * 16;
      const uint16_t* src = surface.Row((slot / 20) * 17) + (slot % 20) * 18;
      for (int32_t r = 0; r < 15; ++r)
        std::memcpy(s.target.Row(y + r) + x, src + static_cast<size_t>(r) * (surface.Pitch / 2), 16 * 2);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 3000);
  state.SetBytesProcessed(state.iterations() * 3000 * 16 * 15 * 2);
}
BENCHMARK(BM_MemcpyGlyphBytes3000)->Apply(benchfastest::JudgedByFastest);

// The lookup alone in a full 800-slot cache, hits spread over every slot.
void BM_CacheLookup800(benchmark::State& state) {
  GlyphCache cache(800, 2, 2);
  int32_t victim;
  for (uint16_t c = 0; c < 800; ++c) {
    cache.Find(c, 0, 0, 0xFFFF, 1, victim);
    cache.Assign(victim, c, 0, 0, 0xFFFF, 1);
  }
  uint16_t c = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.Find(c, 0, 0, 0xFFFF, 1, victim));
    c = static_cast<uint16_t>((c + 367) % 800);
  }
}
BENCHMARK(BM_CacheLookup800);

}  // namespace
