// A formation in the running client over the loopback gateway: the player
// lays it with the formation command (requests 231 and 236), the server
// confirms it (message 236), and once two team-mates stand on its cells the
// battle step reports the complete formation (request 232) byte-exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/checked_request.h"
#include "support/payload_builder.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace formations_gateway {

std::string Le32(int32_t V) {
  return vdtest::PayloadBuilder().Int(V).Bytes();
}

class FormationsGateway : public vdtest::ShellFixture {};

TEST_F(FormationsGateway, LayingAFormationAndStandingInIt) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  AwaitRequests(gw, 227, 1, 20);

  // Open ground around the own fighter, who faces right (6) and knows
  // formation art 3611 with its bare-hand position art 3601.
  fight.AreaExtentX = 9600;
  fight.AreaExtentY = 1600;
  fight.LayoutCells();
  for (int32_t r = 35; r <= 45; ++r)
    for (int32_t c = 35; c <= 45; ++c) {
      fight.Grid(r, c).Usable = 1;
      fight.Grid(r, c).TerrainCost = 1;
    }
  fight.UnmarkFootprint(1, own.Row, own.Col, own.Camp, 0);
  own.Row = own.Col = 40;
  own.Facing = 6;
  fight.MarkFootprint(1, own.Row, own.Col, own.Camp, 0);
  vr_Role1->FArtSlots[10] = 3611;
  vr_Role1->FArtSlots[11] = 3601;
  TableStructure& entry = fight.CommandBar[16];
  entry.SkillCount = 1;
  entry.Skills[1].ArtId = 3611;
  own.SpeedDivisor = 10;
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 200));

  // The player presses the formation command.
  fight.Command.CommandBarShown = 1;
  fight.Command.CommandBarLevel = 1;
  fight.Command.PointedCommand = 16;
  fight.RunSelectedCommand(true);
  std::vector<std::string> laid;
  FramesUntil([&] {
    for (const auto& r : gw.TakeReceived())
      if (r.code == 231 || r.code == 236) laid.push_back(r.Bytes());
    return laid.size() >= 2;
  });
  EXPECT_EQ(laid, (std::vector<std::string>{"\xE7" + Le32(4711) + "\x06", vdtest::CheckedRequest("\xEC" + Le32(361101))}));

  // The server confirms it: the formation's three cells are marked.
  gw.SendMessage(236, Le32(4711) + Le32(361101));
  ASSERT_TRUE(FramesUntil([&] { return fight.CellRecord(41, 41).FormationMark != 0; }));
  EXPECT_EQ(fight.CellRecord(41, 39).FormationMark, 1);
  EXPECT_EQ(fight.CellRecord(40, 40).FormationMark, 1);

  // Two bare-handed team-mates take the other two cells.
  for (int32_t k : {1, 2}) {
    Human& h = fight.PlayerTable[static_cast<size_t>(k)];
    h.Present = 1;
    h.Camp = own.Camp;
    h.ManId = 6000 + k;
    h.Row = 41;
    h.Col = static_cast<uint8_t>(k == 1 ? 39 : 41);
    h.MemberFormation = 361101;
    h.FormationSlotArts[11] = 3601;
    ASSERT_GE(vr_Mans->AddMan(h.ManId), 0);
  }
  fight.PlayerCount = 3;
  fight.FightersMoved = 1;
  EXPECT_EQ(AwaitRequests(gw, 232, 1), std::vector<std::string>{vdtest::CheckedRequest("\xE8\x01") + Le32(6001) + Le32(6002)});
  EXPECT_EQ(own.InFormation, 1);
}

}  // namespace formations_gateway
