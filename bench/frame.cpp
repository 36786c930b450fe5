// One whole frame of the login stage, composed and presented headless: the
// logic update, the background, the windows and the cursor layers, the show.
// (The whole in-game frame is in whole_frame.cpp.)
#include <benchmark/benchmark.h>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/settings.h"
#include "platform/headless_host.h"
#include "support/demo_data.h"
#include "support/temp_dir.h"

namespace {

void BM_LoginStageFrame(benchmark::State& state) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  vdtest::DemoInstallation demo = vdtest::WriteDemoInstallation(dir.Path());
  InitDataRoots(demo.ProgramDir);
  platform::ClearQuitRequest();
  UnitStartUp();
  {
    TForm1 form(demo.ProgramDir);
    // No account: the login form waits, nothing connects.
    if (!form.FormCreate({"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", "1"})) {
      state.SkipWithError("start-up failed");
    } else {
      platform::InputEvent key;
      key.kind = platform::InputKind::KeyDown;
      key.key = 13;
      host->PushInput(key);
      host->Advance(20);
      form.RunOnce();
      if (!vr_StageCtrl || vr_StageCtrl->Stage != 1) state.SkipWithError("not in the login stage");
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
BENCHMARK(BM_LoginStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
