// A roaming creature with the real client over TCP (loopback test gateway,
// headless host, the demo installation): a creature of map 1000 notices the
// own man (request 130), is set on him and loses him 801 pixels away
// (request 131); both reach the gateway byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/creature_world.h"
#include "support/shell_fixture.h"
#include "ui/now_time.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

class CreatureGateway : public vdtest::ShellFixture {
 protected:
  // The creature requests received so far, as bytes.
  std::vector<std::string> CreatureRequests(vdtest::TestGateway& gw) {
    std::vector<std::string> out;
    for (const auto& r : gw.TakeReceived())
      if (r.code == 130 || r.code == 131) out.push_back(r.Bytes());
    return out;
  }
  std::vector<std::string> Await(vdtest::TestGateway& gw, size_t count) {
    std::vector<std::string> got;
    FramesUntil([&] {
      for (std::string& r : CreatureRequests(gw)) got.push_back(std::move(r));
      return got.size() >= count;
    });
    return got;
  }
};

TEST_F(CreatureGateway, NoticedAndLostReachTheServer) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  ASSERT_NE(vr_HunterManager, nullptr);
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  // The world is ready: the scene's frame moves things from now on.
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.TakeReceived();

  // A creature 100 pixels beside the own man, able to notice him.
  Tvr_Hunter& h = *vr_HunterManager->HunterAt(vr_HunterManager->AddHunter(4, 0, 39100));
  h.FX = h.FHomeX = 400;
  h.FY = h.FHomeY = 200;
  h.FShowFrom[3] = 255;
  h.Halt();
  h.FCalmTime = vr_NowTime - 20000;
  EXPECT_EQ(Await(gw, 1), std::vector<std::string>{vdtest::Request130(4)});
  EXPECT_EQ(h.FState, 3);

  // The server sets it on the own man, who is then 801 pixels off.
  vr_HunterManager->SetStateByNumber(4, 1, vr_Mans->MyRole->FId);
  ASSERT_EQ(h.FState, 4);
  vr_Mans->MyRole->SetX(h.FX + 801);
  vr_Mans->MyRole->SetY(h.FY);
  EXPECT_EQ(Await(gw, 1), std::vector<std::string>{vdtest::Request131(4)});
  EXPECT_EQ(h.FState, 1);
  EXPECT_EQ(gw.BadFrames(), 0);
}

}  // namespace
