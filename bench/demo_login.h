// The client logged in over the loopback gateway to the demo world, for the
// benchmarks of whole frames: a headless host, a demo installation in a
// temporary folder (dressed by the caller before the client starts), the
// demo world's server answering the client's requests, and the form past the
// intro, the account and the password until the own man stands on the map.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "net/commute.h"
#include "platform/headless_host.h"
#include "platform/host.h"
#include "support/demo_data.h"
#include "support/demo_world.h"
#include "support/temp_dir.h"
#include "support/test_gateway.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace benchdemo {

class DemoLogin {
 public:
  explicit DemoLogin(const std::function<void(vdtest::DemoInstallation&)>& Dress = {})
      : demo_(vdtest::WriteDemoInstallation(dir_.Path())) {
    if (Dress) Dress(demo_);
    InitDataRoots(demo_.ProgramDir);
    platform::ClearQuitRequest();
    UnitStartUp();
    live_ = std::make_unique<Live>(demo_.ProgramDir);
    const bool started =
        live_->form.FormCreate({"-r", kLauncherTag, "-gwsip", "127.0.0.1", "-gwsport", std::to_string(live_->gw.Port()),
                                "-account", "hero", "-password", "demo12"});
    if (!started) return;
    Frame();
    Key(13);  // past the intro
    Frame();
    Key(13);  // the account
    Key(13);  // the password: OK
    Frame();
    live_->gw.Accept();
    for (int i = 0; i < 1000 && !inWorld_; ++i) {
      Frame();
      inWorld_ = vr_StageCtrl && vr_StageCtrl->Stage == 3 && vr_Mans && vr_Mans->IndexOfId(78) >= 0 && vr_SceneCtrl &&
                 vr_SceneCtrl->FWaitWorld == 0 && vr_MapCtrl;
    }
  }
  ~DemoLogin() {
    live_->form.FormDestroy();
    live_.reset();
    UnitEnd();
    platform::ClearQuitRequest();
  }
  DemoLogin(const DemoLogin&) = delete;
  DemoLogin& operator=(const DemoLogin&) = delete;

  bool InWorld() const { return inWorld_; }
  platform::HeadlessHost& Host() { return *host_; }
  vdtest::TestGateway& Gateway() { return live_->gw; }
  TForm1& Form() { return live_->form; }

  // One pass of the main loop, with the server's answers to what it sent.
  void Frame() {
    if (vr_Commute) vr_Commute->WaitSocket(5);
    host_->Advance(20);
    live_->form.RunOnce();
    if (live_->gw.HasClient())
      for (const auto& r : live_->gw.TakeReceived()) live_->world.OnRequest(r);
  }
  void Key(uint16_t K) {
    platform::InputEvent ev;
    ev.kind = platform::InputKind::KeyDown;
    ev.key = K;
    host_->PushInput(ev);
  }
  void MouseTo(int32_t X, int32_t Y) {
    platform::InputEvent move;
    move.kind = platform::InputKind::MouseMove;
    move.x = X;
    move.y = Y;
    host_->PushInput(move);
  }

 private:
  struct Live {
    explicit Live(const std::string& ProgramDir) : world(gw, true), form(ProgramDir) {}
    vdtest::TestGateway gw;
    vdtest::DemoWorldServer world;
    TForm1 form;
  };
  platform::ScopedHeadlessHost host_;
  vdtest::TempDir dir_;
  vdtest::DemoInstallation demo_;
  std::unique_ptr<Live> live_;
  bool inWorld_ = false;
};

}  // namespace benchdemo
