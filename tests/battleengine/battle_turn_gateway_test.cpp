// A battle in the running client over the loopback gateway: the server's
// battle entry makes the battle state, the first battle frame sets it up
// once and reports the own position, the frames fill the own readiness, and
// a change of map leaves the battle and frees its state. The first step
// centres the view on the own fighter, however late the first roster comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "net/protocol_profile.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/shell_fixture.h"
#include "world/scene/scene_ctrl.h"

namespace battle_turn_gateway {

class BattleTurnGateway : public vdtest::ShellFixture {};

std::string OwnPositionReport(const Human& H) {
  std::string r(1, static_cast<char>(227));
  for (int k = 0; k < 4; ++k) r.push_back(static_cast<char>((static_cast<uint32_t>(H.ManId) >> (8 * k)) & 0xFF));
  r += {static_cast<char>(H.Row), static_cast<char>(H.Col), static_cast<char>(H.Facing)};
  r.push_back(static_cast<char>(protocol::RequestCheckByte(r)));
  return r;
}

TEST_F(BattleTurnGateway, EntrySetUpReadinessAndLeavingOnAMapChange) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());

  // Battle kind 7 puts the own fighter on its camp's fixed start cell.
  StartBattle(gw, 7, 0);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight* fight = QMFight;
  ASSERT_EQ(vr_SceneCtrl->FSceneKind, 2);
  const Human& own = fight->PlayerTable[0];
  EXPECT_EQ(own.ManId, 4711);
  EXPECT_TRUE((own.Row == 45 && own.Col == 47) || (own.Row == 62 && own.Col == 48));
  const std::vector<std::string> reports = AwaitRequests(gw, 227, 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], OwnPositionReport(own));

  // The server's fighter data gives the gauge its pace (the battle message
  // receiver keeps it): 10 ms a point, and the own status delay of 10.
  fight->PlayerTable[0].SpeedDivisor = 10;
  EXPECT_EQ(own.Readiness, 0) << "the set-up ended the first turn";
  ASSERT_TRUE(FramesUntil([&] { return own.Readiness >= 43; }, 100));
  EXPECT_TRUE(fight->OwnFighterReady());
  EXPECT_TRUE(AwaitRequests(gw, 227, 1, 10).empty()) << "the set-up ran once";

  gw.SendMessage(8, vdtest::MapChangePayload(1000, 320, 240, 4));
  ASSERT_TRUE(FramesUntil([] { return QMFight == nullptr; })) << "leaving the battle frees its state";
  EXPECT_NE(vr_SceneCtrl->FSceneKind, 2);
}

// The first roster may come with the battle entry or frames after it: the
// battle's frames run meanwhile, before its map is laid out. Either way the
// own fighter stands on its cell of the laid-out map and the first step
// centres the view on him (the open ground is 1000 pixels each way, his cell
// lies near its top, where the view stops).
class BattleViewAtEntry : public vdtest::ShellFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    WriteOpenBattleGround();
    ShellFixture::SetUp();
  }
};

TEST_P(BattleViewAtEntry, TheFirstStepCentresTheViewOnTheOwnFighter) {
  constexpr uint8_t kRow = 20, kCol = 20;
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  gw.SendMessage(49, "");
  ASSERT_TRUE(FramesUntil([] { return vr_SceneCtrl->FWaitWorld == 0; }));
  gw.SendMessage(209, vdtest::BattleEntryPayload(1, 100));
  const int framesBefore = GetParam();
  if (framesBefore > 0) {
    ASSERT_TRUE(FramesUntil([] { return QMFight != nullptr; }));
    for (int i = 1; i < framesBefore; ++i) Frame(true);
    ASSERT_EQ(QMFight->PlayerTable[0].Present, 0) << "no roster yet";
  }
  gw.SendMessage(220, vdtest::RosterPayload({{.id = 4711, .camp = 1, .row = kRow, .col = kCol, .life = 100}}));
  ASSERT_TRUE(FramesUntil([] { return QMFight && QM->FEnterPending == 0 && QMFight->GridMax > 0; }));
  for (int i = 0; i < 3; ++i) Frame(true);
  const TQM_Fight& fight = *QMFight;
  const Human& own = fight.PlayerTable[0];
  ASSERT_EQ(fight.AreaExtentX, 1000);
  ASSERT_EQ(fight.AreaExtentY, 1000);
  EXPECT_EQ(own.DrawX, fight.CellDrawX(kRow, kCol));
  EXPECT_EQ(own.DrawY, fight.CellDrawY(kRow, kCol));
  EXPECT_EQ(own.DrawX + 81 + fight.ViewX, 400) << "the view centred on him across";
  EXPECT_EQ(fight.ViewY, 0) << "the view at the top of the ground";
}

INSTANTIATE_TEST_SUITE_P(RosterFramesAfterEntry, BattleViewAtEntry, ::testing::Values(0, 1, 4));

}  // namespace battle_turn_gateway
