// The headquarters hall's frame: a full layout (1,500 objects: 1,200
// standing pieces and 300 rugs in the floor list, spread over the hall)
// drawn as the camera draws it (the room, then every standing piece near the
// view), against drawing the bare ground of the same hall in the same run.
// Goal: the hall's own share of a frame within 0.6 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "features/housing/keld_kbuilding_npc.h"
#include "features/housing/keld_kdraw.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/hq_interior_world.h"
#include "support/jpeg_writer.h"
#include "support/scene_writer.h"
#include "world/scene/scene_handle.h"

namespace {

struct HqHallBench {
  HqHallBench() {
    // Object pictures of 96 x 120 (standing) and 192 x 64 (the rug 127).
    vdtest::ArchiveWriter pictures;
    for (uint16_t id = 101; id <= 262; ++id) {
      const bool rug = id == 127;
      const int32_t pw = rug ? 192 : 96, ph = rug ? 64 : 120;
      std::vector<uint16_t> px(static_cast<size_t>(pw * ph));
      for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint16_t>(i % 7 == 0 ? 0 : 1 + i % 200);
      char name[8];
      std::snprintf(name, sizeof name, "t%05u", static_cast<unsigned>(id));
      pictures.Add(name, vdtest::Pixels8(pw, ph, px));
    }
    w.dir.WriteFile("pic\\KComMrg.Mrg", pictures.Build());
    vdtest::SceneFiles files;
    files.Scene("9606", vdtest::SceneEntryBuilder(3200, 2400, 120, 160)
                            .Background("hall1")
                            .BattleBlock(vdtest::SceneBattleBlockSpec{0, 0, 3100, 2300, 0, {}}));
    files.Background("hall1", vdtest::EncodeJpeg(vdtest::JpegPattern(3200, 2400, 3), 3200, 2400, 3));
    files.WriteTo(w.dir);
    w.drawer = std::make_unique<TKeld_KDraw>();
    vr_KDraw = w.drawer.get();
    w.UseScene(0, 0);
    w.Enter(9606);
    // The layout fills the hall's rows; the fixed objects take the rest.
    const int32_t free = TKeld_KBuildingNPC::kSlotSize - w.hqObjects.Count(12);
    for (int32_t i = 0; i < free; ++i) {
      const int32_t tmpl = i % 5 == 0 ? 27 : 51 + i % 8;
      w.hqObjects.PlaceTemplate(tmpl, 40 + i % 60, 40 + i / 60);
    }
  }

  void Room() {
    k().DrawRoom(vx, vy, standing);
    for (int32_t e : standing) k().DrawObjectPiece(vx, vy, 0, 0, e);
  }
  void Ground() {
    int32_t count = 0;
    vr_SceneHandle->DrawGround(vx, vy, count, elements);
  }
  TKeld_KDraw& k() { return *w.drawer; }

  vdtest::HqInteriorWorld w;
  int32_t vx = 1200, vy = 1000;
  std::vector<int32_t> standing;
  TPTarray elements;
};

void BM_HqHallFrame(benchmark::State& state) {
  HqHallBench hall;
  hall.Room();
  state.counters["objects"] = hall.w.hqObjects.Count(12);
  state.counters["standing"] = static_cast<double>(hall.standing.size());
  state.counters["floor"] = hall.k().ListCount(0);
  for (auto _ : state) {
    hall.Room();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HqHallFrame)->Unit(benchmark::kMicrosecond);

void BM_HqHallBareGround(benchmark::State& state) {
  HqHallBench hall;
  for (auto _ : state) {
    hall.Ground();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HqHallBareGround)->Unit(benchmark::kMicrosecond);

}  // namespace
