// JPEG entries beside libjpeg-turbo's own TurboJPEG decoding the same bytes
// (one handle kept, the header read, then the decode): 64 different 48 x 48
// ground tiles, 16 item pictures of 120 x 120 and 4 full screens of
// 800 x 600, photo-like and 4:2:0 as the game's pictures are. Each entry is
// read from its archive, its header read and decoded into 24-bit rows
// (the ratio to TurboJPEG is our overhead), and the same into a 16-bit
// picture. Then one compaction of a full 8 MB picture pool.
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

struct JpegSet {
  JpegSet(int32_t w, int32_t h, int32_t count) : W(w), H(h) {
    vdtest::ArchiveWriter archive;
    for (int32_t k = 0; k < count; ++k) {
      Files.push_back(vdtest::EncodeJpeg(vdtest::PhotoPixels(w, h, static_cast<uint32_t>(k + 1)), w, h, 3, 85,
                                         vdtest::JpegSampling::k420));
      archive.Add("jg" + std::to_string(10000 + k), Files.back());
    }
    Dir.WriteFile("pic\\bench.mrg", archive.Build());
    Archive = std::make_unique<Tvr_MrgFile>("pic\\bench.mrg");
    Rows.resize(static_cast<size_t>(TIJL_JpgToBmp::RowBytes(w, 3)) * h);
  }
  int32_t W, H;
  std::vector<std::string> Files;
  vdtest::TempDir Dir;
  std::unique_ptr<Tvr_MrgFile> Archive;
  std::vector<uint8_t> Rows;
};

JpegSet& SetOf(int32_t w) {
  static JpegSet tiles(48, 48, 64), items(120, 120, 16), screens(800, 600, 4);
  return w == 48 ? tiles : w == 120 ? items : screens;
}

void Count(benchmark::State& state, const JpegSet& s) {
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.Files.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.Files.size()) * s.W * s.H * 3);
}

void BM_JpegEntry(benchmark::State& state) {
  JpegSet& s = SetOf(static_cast<int32_t>(state.range(0)));
  TIJL_JpgToBmp jpg;
  for (auto _ : state)
    for (int32_t k = 0; k < static_cast<int32_t>(s.Files.size()); ++k) {
      jpg.LoadFromMrg(k, *s.Archive);
      benchmark::DoNotOptimize(jpg.DecodeRect(s.Rows, Rect(0, 0, s.W, s.H)));
    }
  Count(state, s);
}
BENCHMARK(BM_JpegEntry)->Arg(48)->Arg(120)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_JpegEntryTo565(benchmark::State& state) {
  JpegSet& s = SetOf(static_cast<int32_t>(state.range(0)));
  TIJL_JpgToBmp jpg;
  Tvr_PlainPic pic(s.W, s.H);
  for (auto _ : state)
    for (int32_t k = 0; k < static_cast<int32_t>(s.Files.size()); ++k) {
      jpg.LoadFromMrg(k, *s.Archive);
      benchmark::DoNotOptimize(jpg.DecodeToPic(pic, Rect(0, 0, s.W, s.H)));
    }
  Count(state, s);
}
BENCHMARK(BM_JpegEntryTo565)->Arg(48)->Arg(120)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_LibjpegTurboDirect(benchmark::State& state) {
  JpegSet& s = SetOf(static_cast<int32_t>(state.range(0)));
  tjhandle h = tjInitDecompress();
  const int pitch = TIJL_JpgToBmp::RowBytes(s.W, 3);
  for (auto _ : state)
    for (const std::string& file : s.Files) {
      auto* data = reinterpret_cast<const unsigned char*>(file.data());
      int w, hh, subsamp, cs;
      tjDecompressHeader3(h, data, file.size(), &w, &hh, &subsamp, &cs);
      benchmark::DoNotOptimize(tjDecompress2(h, data, file.size(), s.Rows.data(), w, pitch, hh, TJPF_BGR, 0));
    }
  tjDestroy(h);
  Count(state, s);
}
BENCHMARK(BM_LibjpegTurboDirect)->Arg(48)->Arg(120)->Arg(800)->Unit(benchmark::kMicrosecond);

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
