// Speed of the school-title lookups of the drawn men: 300 men on the screen,
// each looked up against 200 listed ids (whose players get no title),
// against the same lookups with an empty list in the same run. Goal: at
// most 50 us for the 300 lookups.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "screen_memcpy.h"
#include "support/request_world.h"
#include "world/people/faction_manager.h"

namespace {

constexpr int32_t kDrawnMen = 300;

struct TitleScreen {
  explicit TitleScreen(int32_t Listed) {
    vr_FactionManager = &factions;
    // The listed ids are none of the drawn men: every lookup scans the whole list.
    for (int32_t i = 0; i < Listed; ++i) world.stage.FListedIds.push_back(900000 + i);
    // Some drawn men hold titles.
    for (size_t r = 0; r < factions.FTitleHolders.size(); ++r)
      factions.FTitleHolders[r][0] = 1000 + 7 * static_cast<int32_t>(r);
  }
  ~TitleScreen() { vr_FactionManager = nullptr; }
  vdtest::RequestWorld world;
  Tvr_FactionManager factions;
};

void BM_SchoolTitleLookups(benchmark::State& State) {
  TitleScreen screen(static_cast<int32_t>(State.range(0)));
  for (auto _ : State) {
    size_t shown = 0;
    for (int32_t i = 0; i < kDrawnMen; ++i) shown += screen.factions.GetRankTitle(1000 + i, 25, 0).size();
    benchmark::DoNotOptimize(shown);
  }
}
BENCHMARK(BM_SchoolTitleLookups)->Arg(200)->Arg(0);

}  // namespace
