// A battle in the running client over the loopback gateway: the server's
// battle entry makes the battle state, the first battle frame sets it up
// once and reports the own position, the frames fill the own readiness, and
// a change of map leaves the battle and frees its state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace battle_turn_gateway
