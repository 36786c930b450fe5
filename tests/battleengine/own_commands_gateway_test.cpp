// The own fighter's commands in the running client over the loopback
// gateway: in a battle that waits for the server's turn grant nothing the
// player orders goes out before the grant; once the server's 198 arrives the
// move click starts the own move and spends the grant, and a special weapon
// move reaches the server byte-exact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/shell_fixture.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace own_commands_gateway {

class OwnCommandsGateway : public vdtest::ShellFixture {
 protected:
  // The player presses command Cmd on the battle bar.
  static void Press(TQM_Fight& F, uint8_t Cmd) {
    F.Command.CommandBarShown = 1;
    F.Command.CommandBarLevel = 1;
    F.Command.PointedCommand = Cmd;
    F.RunSelectedCommand(true);
  }
  // The player moves the mouse onto cell (Row, Col) and clicks it.
  static void ClickCell(TQM_Fight& F, int32_t Row, int32_t Col) {
    const BattleCellRecord& c = F.CellRecord(Row, Col);
    const int32_t x = c.BaseX + F.ViewX + 48, y = c.BaseY + F.ViewY + 16;
    F.MouseMoveOnView(x, y);
    F.ClickBattleView(x, y, 0);
    F.MouseUpOnView();
  }
};

TEST_F(OwnCommandsGateway, NothingBeforeTheTurnGrantThenTheMoveAndASpecialMove) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());

  // A headquarters battle waits for the server's turn grant; the own fighter
  // stands on its camp's fixed start cell.
  StartBattle(gw, 5, 0);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  ASSERT_TRUE(IsTurnGrantBattle());
  Human& own = fight.PlayerTable[0];
  // The own fighter stands outside the safe zone of the headquarters battles.
  vdtest::PlaceOwnOnOpenGround(fight, 40, 40);
  const int32_t row = own.Row, col = own.Col;
  own.MoveRange = 3;
  // The speed as the speed setup leaves it: the turn grant holds it at 1
  // until the own move goes out.
  own.SpeedDivisor = 10;
  own.SavedSpeed = 10;
  vr_Role1->FEquip[5].ItemId = 12183;  // a weapon with special moves
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 100));

  // Before the grant: the move shows nothing, the click and the special move
  // send nothing.
  Press(fight, 1);
  EXPECT_EQ(fight.CellRecord(row, col + 2).ReachMark1, 0);
  ClickCell(fight, row, col + 2);
  Press(fight, 31);
  EXPECT_EQ(own.Col, col);
  EXPECT_TRUE(AwaitRequests(gw, 49, 1, 10).empty());

  // The server grants the turn: the move is shown and the click moves.
  gw.SendMessage(198, "");
  ASSERT_TRUE(FramesUntil([&] { return own.TurnGranted == 1; }));
  Press(fight, 1);
  EXPECT_EQ(fight.CellRecord(row, col + 2).ReachMark1, 1);
  ClickCell(fight, row, col + 2);
  EXPECT_EQ(own.Row, row);
  EXPECT_EQ(own.Col, col + 2) << "the own move started";
  EXPECT_EQ(own.PendingAction, 1);
  EXPECT_EQ(own.TurnGranted, 0) << "the move spent the grant";
  Press(fight, 31);
  EXPECT_TRUE(AwaitRequests(gw, 49, 1, 10).empty()) << "no second order on one grant";

  // Arrived and ready again, the next grant lets the special move out.
  ASSERT_TRUE(FramesUntil([&] { return own.AtRest == 1 && fight.OwnFighterReady(); }, 300));
  gw.SendMessage(198, "");
  ASSERT_TRUE(FramesUntil([&] { return own.TurnGranted == 1; }));
  Press(fight, 31);
  EXPECT_EQ(own.Readiness, 0) << "the special move ended the own turn";
  EXPECT_EQ(AwaitRequests(gw, 49, 1), std::vector<std::string>{std::string("\x31\x73\x02", 3)});

  // A plain attack on an enemy's cell is issued on the next grant.
  Human& enemy = fight.NpcTable[0];
  enemy.Present = 1;
  enemy.Camp = 2;
  enemy.Row = static_cast<uint8_t>(own.Row);
  enemy.Col = static_cast<uint8_t>(own.Col + 1);
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 100));
  gw.SendMessage(198, "");
  ASSERT_TRUE(FramesUntil([&] { return own.TurnGranted == 1; }));
  Press(fight, 2);
  ClickCell(fight, enemy.Row, enemy.Col);
  EXPECT_EQ(own.PendingAction, 2);
  EXPECT_EQ(own.ActionArmed, 2);
  EXPECT_EQ(own.TargetRow, enemy.Row);
  EXPECT_EQ(own.TargetCol, enemy.Col);
}

}  // namespace own_commands_gateway
