// One whole in-game frame of the demo world as the player sees it: the
// client logged in over the loopback gateway, on map 1000 with the two other
// players and their captions, the control bar, the message log with a few
// lines, the system buttons and the cursor, composed and presented headless.
// The baseline copies the frame's bytes once (800 x 600 x 2).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "app/game_set.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/settings.h"
#include "net/commute.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "screen_memcpy.h"
#include "support/demo_data.h"
#include "support/demo_pictures.h"
#include "support/demo_world.h"
#include "support/temp_dir.h"
#include "support/test_gateway.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

void BM_DemoWorldFrame(benchmark::State& state) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(dir.Path());
  vdtest::WriteDemoLook(demo, "");
  InitDataRoots(demo.ProgramDir);
  platform::ClearQuitRequest();
  UnitStartUp();
  {
    vdtest::TestGateway gw;
    vdtest::DemoWorldServer world(gw, true);
    TForm1 form(demo.ProgramDir);
    const bool started = form.FormCreate({"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport",
                                          std::to_string(gw.Port()), "-account", "hero", "-password", "demo12"});
    auto frame = [&] {
      if (vr_Commute) vr_Commute->WaitSocket(5);
      host->Advance(20);
      form.RunOnce();
      if (gw.HasClient())
        for (const auto& r : gw.TakeReceived()) world.OnRequest(r);
    };
    auto key = [&](uint16_t k) {
      platform::InputEvent ev;
      ev.kind = platform::InputKind::KeyDown;
      ev.key = k;
      host->PushInput(ev);
    };
    if (started) {
      frame();
      key(13);  // past the intro
      frame();
      key(13);  // the account
      key(13);  // the password: OK
      frame();
      gw.Accept();
    }
    bool inWorld = false;
    for (int i = 0; started && i < 1000 && !inWorld; ++i) {
      frame();
      inWorld = vr_StageCtrl && vr_StageCtrl->Stage == 3 && vr_Mans && vr_Mans->IndexOfId(78) >= 0 && vr_SceneCtrl &&
                vr_SceneCtrl->FWaitWorld == 0;
    }
    if (!inWorld) {
      state.SkipWithError("the demo world was not reached");
    } else {
      // Every man and NPC with his name plate.
      if (vr_GameSet) vr_GameSet->SetSpecial(TSpecialOption::ShowNames, 1);
      for (int i = 0; i < 50; ++i) frame();
      platform::InputEvent move;
      move.kind = platform::InputKind::MouseMove;
      move.x = 400;
      move.y = 300;
      host->PushInput(move);
      for (auto _ : state) {
        host->Advance(20);
        form.DXTimer1Timer();
      }
      state.counters["presented"] = host->FramesPresented();
    }
    form.FormDestroy();
  }
  UnitEnd();
  platform::ClearQuitRequest();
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
