// A shark race frame while racing: the scrolling water with its wrapped
// part, five runners with their ranks, drifting branches, the own rank and
// distance line, a bite playing and the frame over it all, stepped and drawn
// into the back buffer. Beside it the baseline: the bare background blitted
// at the same place.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "features/tablegames/pell_shark_race.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/plain_pic.h"
#include "screen_memcpy.h"
#include "support/filler_glyph_text.h"
#include "support/payload_builder.h"
#include "support/pell_payloads.h"
#include "support/shark_game_fixtures.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace {

struct RaceScreen {
  RaceScreen() {
    vdtest::WriteSharkGameArchive(dir, true);
    BackBuffer.SetSize(800, 600);
    MenuHandler = &menus;
    vr_Role1 = &role;
    role.SetMyId(3);
    vd::Rng().Seed(7);
    vr_NowTime = 10000;
    race = std::make_unique<TPell_SharkRace>();
    std::vector<vdtest::RaceRunnerFields> runners;
    std::vector<vdtest::RacePositionFields> positions;
    for (int32_t i = 1; i <= 5; ++i) {
      runners.push_back({.Lane = static_cast<uint8_t>(i), .Id = i, .Colour = static_cast<uint8_t>(1 + i % 4), .Speed = 30.0 + i});
      positions.push_back({.Id = i, .Speed = 30.0 + i, .Leg = 1, .Distance = static_cast<uint16_t>(100 + 20 * i)});
    }
    Send(vdtest::RaceSetUpPayload({1, 2, 3}, runners));
    Send(vdtest::RacePositionsPayload(positions));
    Send(vdtest::PayloadBuilder().Byte(37).Int(2).Int(4));
    // Into the race: the water scrolls and the branches come.
    for (int i = 0; i < 200; ++i) Frame();
  }
  ~RaceScreen() {
    race.reset();
    vr_Role1 = nullptr;
    MenuHandler = nullptr;
  }
  void Send(const std::string& Payload) { race->HandleRace(static_cast<uint8_t>(Payload[0]), Payload.substr(1)); }
  void Frame() {
    vr_NowTime += 20;
    race->Update();
    race->Draw(&menus);
  }
  vdtest::TempDir dir;
  vdtest::FillerGlyphText text;
  Tvr_MenuHandler menus;
  Tvr_Role role;
  std::unique_ptr<TPell_SharkRace> race;
};

void BM_SharkRaceFrame(benchmark::State& state) {
  RaceScreen screen;
  for (auto _ : state) {
    screen.Frame();
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_SharkRaceFrame);

void BM_SharkRaceBackgroundBlit(benchmark::State& state) {
  RaceScreen screen;
  const Tvr_Mem8bit& water = *screen.race->FBacks[1]->FPicture;
  for (auto _ : state) {
    BackBuffer.DrawPicRect(85, 0, water, TRect{0, 0, 630, 470}, 1);
    benchmark::DoNotOptimize(BackBuffer.Pixels);
  }
}
BENCHMARK(BM_SharkRaceBackgroundBlit);

}  // namespace
