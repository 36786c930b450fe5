// JPEG entries beside libjpeg-turbo decoding the same bytes directly (the
// ratio is our overhead: the archive read, the fresh library state per call,
// the error exit and the row padding), and one compaction of a full 8 MB
// picture pool.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <memory>

#include "resources/cache_pic_db.h"
#include "resources/jpeg_entry.h"
#include "resources/mrg_file.h"
#include "support/archive_writer.h"
#include "support/jpeg_writer.h"
#include "support/menu_pic_writer.h"
#include "support/temp_dir.h"

namespace {

struct JpegFixture {
  JpegFixture(int32_t w, int32_t h) : W(w), H(h) {
    Jpeg = vdtest::PatternJpeg(w, h, 3);
    Dir.WriteFile("pic\\bench.mrg", vdtest::ArchiveWriter().Add("jg00001", Jpeg).Build());
    Archive = std::make_unique<Tvr_MrgFile>("pic\\bench.mrg");
    Rows.resize(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(w, 3)) * h);
  }
  int32_t W, H;
  std::string Jpeg;
  vdtest::TempDir Dir;
  std::unique_ptr<Tvr_MrgFile> Archive;
  std::vector<uint8_t> Rows;
};

void BM_JpegEntry(benchmark::State& state) {
  JpegFixture f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  TIJL_JpgToBmp jpg;
  for (auto _ : state) {
    jpg.LoadFromMrg(0, *f.Archive);
    benchmark::DoNotOptimize(jpg.DecodeRect(f.Rows, Rect(0, 0, f.W, f.H)));
  }
}
BENCHMARK(BM_JpegEntry)->Args({800, 600})->Args({120, 120})->Unit(benchmark::kMicrosecond);

void BM_LibjpegTurboDirect(benchmark::State& state) {
  JpegFixture f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  tjhandle h = tjInitDecompress();
  auto* data = reinterpret_cast<const unsigned char*>(f.Jpeg.data());
  const int pitch = TIJL_JpgToBmp::RowBytes(f.W, 3);
  for (auto _ : state) {
    int w, hh, subsamp, cs;
    tjDecompressHeader3(h, data, f.Jpeg.size(), &w, &hh, &subsamp, &cs);
    benchmark::DoNotOptimize(tjDecompress2(h, data, f.Jpeg.size(), f.Rows.data(), w, pitch, hh, TJPF_BGR, 0));
  }
  tjDestroy(h);
}
BENCHMARK(BM_LibjpegTurboDirect)->Args({800, 600})->Args({120, 120})->Unit(benchmark::kMicrosecond);

// 200 pictures of 100 x 200 fill a pool of 4,000,000 pixels; every other one
// expires, and the compaction moves the other half down.
void BM_CompactPool8MB(benchmark::State& state) {
  vdtest::TempDir dir;
  vdtest::ArchiveWriter menu;
  constexpr int kPictures = 200;
  for (int k = 0; k < kPictures; ++k)
    menu.Add(std::to_string(1000 + k), vdtest::SolidMenuPic(100, 200, static_cast<uint16_t>(k + 1)));
  dir.WriteFile("pic\\menu.mrg", menu.Build());
  const int32_t saved = PoolBudget;
  PoolBudget = 4000000;
  Tvr_PlainPic target(1, 1);
  std::unique_ptr<Tvr_CachePicDB> cache;
  for (auto _ : state) {
    // A fresh cache each time, so the expired pictures lie between the kept ones.
    state.PauseTiming();
    cache = std::make_unique<Tvr_CachePicDB>(dir.Path() + "pic/menu.mrg");
    for (int k = 0; k < kPictures; ++k) cache->DrawToPic(k, target, 0, 0, false);
    for (int frame = 0; frame < 4; ++frame) {
      cache->Tick();
      for (int k = 0; k < kPictures; k += 2) cache->DrawToPic(k, target, 0, 0, false);
    }
    state.ResumeTiming();
    cache->CompactPool();
    benchmark::DoNotOptimize(cache->PoolUsedBytes());
  }
  state.counters["moved_bytes"] = cache->PoolUsedBytes();
  PoolBudget = saved;
}
BENCHMARK(BM_CompactPool8MB)->Unit(benchmark::kMicrosecond);

}  // namespace
