// One whole in-game frame of the demo world as the player sees it: the
// client logged in over the loopback gateway, on map 1000 with the two other
// players and their captions, the control bar, the message log with a few
// lines, the system buttons and the cursor, composed and presented headless.
// The baseline copies the frame's bytes once (800 x 600 x 2).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "demo_login.h"
#include "platform/headless_host.h"
#include "screen_memcpy.h"
#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

void BM_DemoWorldFrame(benchmark::State& state) {
  benchdemo::DemoLogin session([](vdtest::DemoInstallation& demo) { vdtest::WriteDemoLook(demo, ""); });
  platform::HeadlessHost& host = session.Host();
  if (!session.InWorld()) {
    state.SkipWithError("the demo world was not reached");
    return;
  }
  // Every man and NPC with his name plate.
  if (vr_GameSet) vr_GameSet->SetSpecial(TSpecialOption::ShowNames, 1);
  for (int i = 0; i < 50; ++i) session.Frame();
  session.MouseTo(400, 300);
  for (auto _ : state) {
    host.Advance(20);
    session.Form().DXTimer1Timer();
  }
  state.counters["presented"] = host.FramesPresented();
}
BENCHMARK(BM_DemoWorldFrame)->Unit(benchmark::kMillisecond);

void BM_FrameBytesCopy(benchmark::State& state) {
  std::vector<uint16_t> from(800 * 600, 0x1234), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameBytesCopy)->Unit(benchmark::kMillisecond);

}  // namespace
