// The own timed effect ending in a running battle over the loopback
// gateway: the fighter pass of the drawn frame reports its end to the
// server once.
#include <gtest/gtest.h>

#include <memory>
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

TEST_F(BattlePotionGateway, AnEndedTimedEffectIsReportedOnceWhileTheBattleIsDrawn) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw, 7, 0);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(vr_SceneCtrl->FSceneKind, 2);

  // A one-second effect that started two seconds ago.
  ASSERT_NE(vr_Role1, nullptr);
  vr_Role1->FStatusTimer = std::make_unique<KTime>(1);
  vr_Role1->FStatusTimer->StartEffect();
  vr_Role1->FStatusTimer->FStart -= 2.0 / 86400;
  const std::vector<std::string> reports = AwaitRequests(gw, 0x31, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], std::string({0x31, 0x07}));
  EXPECT_EQ(vr_Role1->FStatusTimer->FRunning, 0);
  EXPECT_TRUE(AwaitRequests(gw, 0x31, 1, 20).empty()) << "reported once";
}

}  // namespace battle_potion_gateway
