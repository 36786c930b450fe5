// The own man's travel-art show in the running client over TCP (loopback
// test gateway, headless host): the show plays out in the client's own
// frames and its travel request reaches the server once, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_root.h"
#include "support/man_effects_world.h"
#include "support/shell_fixture.h"
#include "ui/now_time.h"
#include "world/own/man_travel_art.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace travel_gateway_test {

class TravelGatewayTest : public vdtest::ShellFixture {};

TEST_F(TravelGatewayTest, TheOwnShowsTravelRequestReachesTheServerOnce) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(vr_Mans->MyRole, nullptr);
  // The world is ready: the scene's frame steps the men from now on.
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  vdtest::WriteManEffectArchivesUnder(DataRoot, {});
  Tvr_Man& own = *vr_Mans->MyRole;
  vr_Role1->FChosenPlace = 12;
  gw.TakeReceived();

  struct Case {
    uint8_t kind;
    std::string request;
  };
  const std::vector<Case> cases{{0, std::string{static_cast<char>(153), 30, 12, 0}},
                                {3, std::string{static_cast<char>(153), 33, 0}}};
  for (const Case& c : cases) {
    SetManKungFuState(own, 1, c.kind);
    ASSERT_EQ(own.FAction, 5);
    const uint32_t started = vr_NowTime;
    std::vector<std::string> travel;
    auto collect = [&] {
      for (auto& r : gw.TakeReceived())
        if (r.code == 153) travel.push_back(r.Bytes());
    };
    ASSERT_TRUE(FramesUntil(
        [&] {
          collect();
          return !travel.empty();
        },
        1000));
    // Past the second effect's end (3.2 or 3.6 s), before the show's end.
    EXPECT_GE(vr_NowTime - started, c.kind == 0 ? 3600u : 3200u);
    EXPECT_LT(vr_NowTime - started, 10000u);
    // The show goes on to its end; nothing more is sent.
    ASSERT_TRUE(FramesUntil(
        [&] {
          collect();
          return own.FAction == 0;
        },
        1000));
    EXPECT_GE(vr_NowTime - started, 10000u);
    for (int n = 0; n < 50; ++n) {
      Frame(true);
      collect();
    }
    ASSERT_EQ(travel.size(), 1u) << int(c.kind);
    EXPECT_EQ(travel[0], c.request) << int(c.kind);
    EXPECT_EQ(own.FArtKind, 0);
  }
}

}  // namespace travel_gateway_test
