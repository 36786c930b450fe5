// The own school-skill effect in a running battle over the loopback gateway:
// the server's message starts its status timer, and when the timer has run
// out the fighter pass of the drawn frame asks the server once to end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/vq_time.h"
#include "battle/engine/k_time.h"
#include "battle/engine/qm_fight.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace battle_potion_gateway {

class BattlePotionGateway : public vdtest::ShellFixture {};

TEST_F(BattlePotionGateway, TheSchoolSkillEffectsEndIsAskedForOnceItsTimeIsOver) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw, 7, 0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(vr_SceneCtrl->FSceneKind, 2);

  // The server starts the own school-skill effect: 300 seconds on the
  // status timer from the frame that reads the message.
  ASSERT_NE(vr_Role1, nullptr);
  gw.SendMessage(50, std::string(1, char(7)));
  ASSERT_TRUE(FramesUntil([] { return vr_Role1->FSchoolSkillEffect.Active == 1; }));
  // The player looks away meanwhile: the battle and its timers run on while
  // nothing is drawn.
  Input(platform::InputKind::Deactivate);
  for (int i = 0; i < 300 * 50 - 1; ++i) Frame();
  Input(platform::InputKind::Activate);
  Frame(true);
  size_t early = 0;
  for (const auto& r : gw.TakeReceived()) early += r.code == 0x31 ? 1 : 0;
  EXPECT_EQ(early, 0u) << "nothing asked within the 300 seconds";
  const std::vector<std::string> reports = AwaitRequests(gw, 0x31, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], std::string({0x31, 0x07}));
  EXPECT_EQ(vr_Role1->FStatusTimer->FRunning, 0);
  EXPECT_TRUE(AwaitRequests(gw, 0x31, 1, 20).empty()) << "reported once";
}

}  // namespace battle_potion_gateway
