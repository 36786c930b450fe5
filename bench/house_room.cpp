// The house interior's frame: a full room (120 objects: 100 standing pieces
// of furniture of two parts each and 20 rugs in the floor list) drawn as the
// camera draws it (the room, then every standing piece), against drawing the
// bare ground of the same room in the same run. Goal: the room's own share
// of a frame within 0.4 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "screen_memcpy.h"
#include "support/archive_writer.h"
#include "support/effect_writer.h"
#include "support/house_room_world.h"
#include "support/interior_table_writer.h"
#include "support/jpeg_writer.h"
#include "support/scene_writer.h"
#include "world/scene/scene_handle.h"

namespace {

struct HouseRoomBench {
  HouseRoomBench() {
    // Furniture pictures of 96 x 120 (standing) and 192 x 64 (rugs).
    vdtest::ArchiveWriter pictures;
    for (uint16_t id = 101; id <= 178; ++id) {
      const bool rug = id >= 169 && id <= 174;
      const int32_t pw = rug ? 192 : 96, ph = rug ? 64 : 120;
      std::vector<uint16_t> px(static_cast<size_t>(pw * ph));
      for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint16_t>(i % 7 == 0 ? 0 : 1 + i % 200);
      char name[8];
      std::snprintf(name, sizeof name, "t%05u", static_cast<unsigned>(id));
      pictures.Add(name, vdtest::Pixels8(pw, ph, px));
    }
    w.dir.WriteFile("pic\\HomeObj.mrg", pictures.Build());
    std::vector<vdtest::TemplateRecord> t(78);
    for (uint16_t id = 1; id < 78; ++id)
      t[id].parts = {{static_cast<uint16_t>(100 + id), 0, 0, 0}, {static_cast<uint16_t>(100 + id), 0, -1, 0}};
    w.dir.WriteFile("pic\\Sivo_Kcbs.pkb", vdtest::TemplateFileBytes(t));
    vdtest::SceneFiles files;
    files.Scene("23001", vdtest::SceneEntryBuilder(1920, 1280, 64, 96).Background("house1"));
    files.Background("house1", vdtest::EncodeJpeg(vdtest::JpegPattern(1920, 1280, 3), 1920, 1280, 3));
    files.WriteTo(w.dir);
    w.drawer = std::make_unique<TSIVO_KDraw>();
    vr_SivoKDraw = w.drawer.get();
    w.UseScene(0, 0);
    w.EnterRoom(23005, 1);
    // The furniture stands in 10 rows of 12 cells in and around the view.
    for (int32_t i = 0; i < 120; ++i) {
      const int32_t tmpl = i < 20 ? 69 + i % 6 : 1 + i % 68;
      w.houseObjects.PlaceTemplate(tmpl, 28 + i % 12, 30 + i / 12);
    }
  }

  void Room() {
    k().DrawRoom(vx, vy, standing);
    for (int32_t e : standing) k().DrawObjectPiece(vx, vy, e);
  }
  void Ground() {
    int32_t count = 0;
    vr_SceneHandle->DrawGround(vx, vy + 15, count, elements);
  }
  TSIVO_KDraw& k() { return *w.drawer; }

  vdtest::HouseRoomWorld w;
  int32_t vx = 560, vy = 200;
  std::vector<int32_t> standing;
  TPTarray elements;
};

void BM_HouseRoomFrame(benchmark::State& state) {
  HouseRoomBench room;
  room.Room();
  state.counters["standing"] = static_cast<double>(room.standing.size());
  state.counters["floor"] = room.k().ListCount(0);
  for (auto _ : state) {
    room.Room();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HouseRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_HouseRoomBareGround(benchmark::State& state) {
  HouseRoomBench room;
  for (auto _ : state) {
    room.Ground();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HouseRoomBareGround)->Unit(benchmark::kMicrosecond);

}  // namespace
