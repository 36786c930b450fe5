// The figure compositor: composing one direction of a sprite set, and a
// crowded street of 300 cached figures of fourteen figure codes (every
// direction, eight walking frames each, over their shadows) drawn into the
// back buffer. Beside it the baseline of the same pixels: every layer of
// every figure decoded beforehand and drawn with a plain keyed blit at the
// same place, and the street drawn the old way, decoding each frame at
// each draw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "data/item_picture_binding.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFrames = 8;
constexpr uint16_t kW = 80, kH = 110;             // body frames
constexpr uint16_t kShadowW = 64, kShadowH = 28;  // shadow frames
constexpr int kCrowd = 300;

// Figure codes with their archive and set names (male, female, and the two
// families that share one shadow set).
struct CodeSets {
  uint32_t Code;
  const char* Archive;
  const char* Body;
  const char* Shadow;
};
const CodeSets kCodes[] = {
    {1, "role\\boy01.mrg", "role\\m10000.cp1", "role\\b10s.cp1"},
    {2, "role\\boy02.mrg", "role\\m20000.cp1", "role\\b20s.cp1"},
    {3, "role\\boy03.mrg", "role\\m30000.cp1", "role\\b30s.cp1"},
    {4, "role\\boy04.mrg", "role\\m40000.cp1", "role\\b40s.cp1"},
    {6, "role\\boy06.mrg", "role\\m60000.cp1", "role\\b60s.cp1"},
    {7, "role\\boy07.mrg", "role\\m70000.cp1", "role\\b70s.cp1"},
    {20, "role\\boy10.mrg", "role\\b10000.cp1", "role\\b100s.cp1"},
    {21, "role\\boy11.mrg", "role\\b20000.cp1", "role\\b100s.cp1"},
    {128, "role\\girl.mrg", "role\\g10000.cp1", "role\\g10s.cp1"},
    {129, "role\\girl02.mrg", "role\\g20000.cp1", "role\\g20s.cp1"},
    {130, "role\\girl03.mrg", "role\\g30000.cp1", "role\\g30s.cp1"},
    {132, "role\\girl05.mrg", "role\\g50000.cp1", "role\\g50s.cp1"},
    {146, "role\\girl09.mrg", "role\\f10000.cp1", "role\\b100s.cp1"},
    {147, "role\\girl10.mrg", "role\\f20000.cp1", "role\\b100s.cp1"},
};

struct Figure {
  int32_t x, y, dir, frame;
  uint32_t code;
};

// The folder with the walking sets (body and shadow) of the fourteen codes,
// made once for the whole run. Every direction of them fits the body cache
// of the largest memory class, so the street draws from the caches only.
struct Street {
  Street() : dir(true) {
    vdtest::SpriteArchives role;
    uint32_t seed = 7;
    for (const CodeSets& c : kCodes) {
      role.Add(c.Archive, c.Body, vdtest::FigureLikeSet(seed, kW, kH, kFrames, -kH + 10))
          .Add(c.Archive, c.Shadow, vdtest::FigureLikeSet(seed + 1, kShadowW, kShadowH, kFrames, -kShadowH / 2));
      seed += 2;
    }
    role.WriteTo(dir);
    dir.WriteFile("dat\\item3.dat", "");
    BindItemPictures();
    mr = std::make_unique<Tmainrole>();
    mr->SetBudgets(3);
    std::mt19937 place(3);
    for (Figure& f : crowd) {
      f = {static_cast<int32_t>(place() % 800), static_cast<int32_t>(60 + place() % 600),
           static_cast<int32_t>(place() % 8), static_cast<int32_t>(place() % kFrames),
           kCodes[place() % std::size(kCodes)].Code};
    }
  }
  vdtest::TempDir dir;
  std::unique_ptr<Tmainrole> mr;
  std::vector<Figure> crowd{kCrowd};
};

Street& TheStreet() {
  static Street s;
  return s;
}

void DrawStreet(Tmainrole& m, const std::vector<Figure>& crowd) {
  std::array<uint16_t, 3> looks{kNoLookId, 0, 0};
  for (const Figure& f : crowd) {
    looks[0] = kNoLookId;
    m.DrawRole(f.x, f.y, nullptr, f.code, 1, f.dir, f.frame, looks, BackBuffer, 0, 0, 1, 0, 0, 0);
  }
}

void BM_ComposeOneDirection(benchmark::State& state) {
  Tmainrole& m = *TheStreet().mr;
  int32_t slot;
  m.GetBodySet(1, 1, 3, 0, slot);
  for (auto _ : state) {
    m.FreeBodySet(slot);
    m.GetBodySet(1, 1, 3, 0, slot);
    benchmark::DoNotOptimize(slot);
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetBytesProcessed(state.iterations() * kFrames * int64_t{kW} * kH);
}
BENCHMARK(BM_ComposeOneDirection)->Unit(benchmark::kMicrosecond);

// The goal's figure: 300 figures with shadows from the decoded frames.
void BM_DrawCrowdedStreet(benchmark::State& state) {
  Street& s = TheStreet();
  s.mr->SetDecodedFrames(true);
  DrawStreet(*s.mr, s.crowd);  // composes and decodes every frame once
  for (auto _ : state) {
    DrawStreet(*s.mr, s.crowd);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCrowd);
  state.counters["decoded_frame_bytes"] = static_cast<double>(s.mr->DecodedFrames().BytesInUse());
}
BENCHMARK(BM_DrawCrowdedStreet)->Unit(benchmark::kMillisecond);

// The same street decoding every frame into the scratch decoder at each draw.
void BM_DrawCrowdedStreetDecodingEachFrame(benchmark::State& state) {
  Street& s = TheStreet();
  s.mr->SetDecodedFrames(false);
  DrawStreet(*s.mr, s.crowd);
  for (auto _ : state) {
    DrawStreet(*s.mr, s.crowd);
    benchmark::ClobberMemory();
  }
  s.mr->SetDecodedFrames(true);
  state.SetItemsProcessed(state.iterations() * kCrowd);
}
BENCHMARK(BM_DrawCrowdedStreetDecodingEachFrame)->Unit(benchmark::kMillisecond);

// The baseline: the same layers at the same places as pictures decoded
// beforehand, each drawn with one keyed blit (shadows too, without their
// checkerboard).
void BM_KeyedBlitsOfTheSameLayers(benchmark::State& state) {
  Street& s = TheStreet();
  Tmainrole& m = *s.mr;
  struct Layer {
    int32_t x, y;
    const Tvr_PlainPic* pic;
  };
  std::map<std::tuple<uint32_t, int32_t, int32_t, int>, std::unique_ptr<Tvr_PlainPic>> pictures;
  std::vector<Layer> layers;
  Torinmem8bit decoder;
  decoder.SetSize(kDecoderSide, kDecoderSide);
  for (const Figure& f : s.crowd) {
    // Placement as the compositor's: Y' = Y + m - 56, then the frame's offsets.
    const int32_t m_ = f.code == 3 ? 6 : (f.code == 4 || f.code == 129) ? 9 : f.code == 130 ? 10 : 0;
    for (int shadow : {1, 0}) {
      int32_t slot;
      m.GetBodySet(f.code, 1, f.dir, static_cast<uint8_t>(shadow), slot);
      const TBodySlot& b = m.BodyCache().Slots[static_cast<size_t>(slot)];
      const FrameRecord& rec = b.Set.Records[static_cast<size_t>(f.frame)];
      auto& pic = pictures[{f.code, f.dir, f.frame, shadow}];
      if (!pic) {
        decoder.Decode(0, 0, 0, rec.width, rec.height, b.Set.FrameAt(f.frame), b.Palette.data(), 0);
        pic = std::make_unique<Tvr_PlainPic>(rec.width, rec.height);
        std::copy_n(decoder.Buffer(), size_t{rec.width} * rec.height, pic->Pixels);
        pic->SetKeyEnabled(1);
        pic->SetKeyColor(0);
      }
      layers.push_back({f.x + rec.dx, f.y + m_ - 56 + rec.dy, pic.get()});
    }
  }
  for (auto _ : state) {
    for (const Layer& l : layers) BackBuffer.DrawPic(l.x, l.y, *l.pic, 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCrowd);
}
BENCHMARK(BM_KeyedBlitsOfTheSameLayers)->Unit(benchmark::kMillisecond);

}  // namespace
