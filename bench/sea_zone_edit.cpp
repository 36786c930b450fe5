// The sea-headquarters layout editor's frame: the placing ghost's footprint
// test at the cursor (TrackCursor) and the 1,000 facilities of a full layout
// drawn in list order.
//
// Goal: TrackCursor + 1,000 facility draws <= 2 ms. Run beside a baseline
// that only walks the same 1,000 facilities and tests the same footprint
// cells straight in the grid, without the map drawer's terrain queries.
#include "features/sea/sea_zone_edit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "net/msg_sender.h"
#include "resources/plain_pic.h"
#include "support/outdoor_map_writer.h"
#include "support/temp_dir.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"

namespace {

struct EditorFrame {
  EditorFrame() {
    vdtest::OutdoorFiles::Standard()
        .Map("9857", vdtest::OutdoorMapBuilder(267, 200))
        .File("dat\\9857.sbk", std::string(38400, '\0'))
        .WriteTo(dir);
    draw = std::make_unique<TKeld_Draw>();
    draw->LoadMap("9857");
    vr_KeldDraw = draw.get();
    camera = std::make_unique<Tvr_MapCtrl>();
    vr_MapCtrl = camera.get();
    camera->FViewX = 6900;
    camera->FViewY = 3700;
    BackBuffer.SetSize(kBackBufferWidth, kBackBufferHeight);
    std::string list = Tvr_MsgSender::PackWord(1000);
    for (int i = 0; i < 1000; ++i)
      list += TVLT_SZFacilityRd{static_cast<uint8_t>(i % 2 ? 50 : 30), static_cast<uint16_t>(1000 + (i % 40) * 250),
                                static_cast<uint16_t>(1000 + (i / 40) * 250), 100}
                  .Bytes();
    edit.LoadLayout(list);
    edit.FPickedType = 4;
    edit.FPlacing = 1;
    edit.SetCursor(400, 300);
  }
  ~EditorFrame() {
    vr_KeldDraw = nullptr;
    vr_MapCtrl = nullptr;
  }
  vdtest::TempDir dir;
  std::unique_ptr<TKeld_Draw> draw;
  std::unique_ptr<Tvr_MapCtrl> camera;
  TVLT_SeaZoneEdit edit;
};

EditorFrame& Frame() {
  static EditorFrame f;
  return f;
}

void BM_EditorFrame(benchmark::State& state) {
  EditorFrame& f = Frame();
  for (auto _ : state) {
    for (const auto& facility : f.edit.FFacilities) DrawSeaFacility(*facility);
    f.edit.TrackCursor();
    benchmark::DoNotOptimize(f.edit.FBox);
  }
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond);

void BM_EditorFrameBaseline(benchmark::State& state) {
  EditorFrame& f = Frame();
  const TVLT_SBMatrixDef& m = TVLT_SBMatrixDef::OfPicture(41201);
  for (auto _ : state) {
    int32_t seen = 0;
    for (const auto& facility : f.edit.FFacilities) seen += facility->FPicture;
    for (int32_t r = 0; r < m.Rows; ++r)
      for (int32_t c = 0; c < m.Cols; ++c)
        if (m.At(r, c)) seen += f.edit.CellCovered(450 + c, 250 + r) ? 1 : 0;
    benchmark::DoNotOptimize(seen);
  }
}
BENCHMARK(BM_EditorFrameBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
