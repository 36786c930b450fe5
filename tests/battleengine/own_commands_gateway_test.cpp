// The own fighter's commands in the running client over the loopback
// gateway: in a battle that waits for the server's turn grant nothing the
// player orders goes out before the grant; once the server's 198 arrives the
// move click starts the own move and spends the grant.
//
// The special weapon moves (commands 30..33) are never offered to a player:
// no server message fills the table of special moves, so their bar buttons
// stay disabled (the mouse can not point at them) and their keys order
// nothing, even with a weapon that has such moves. The test shows both, then
// asks the command runner for command 31 itself, as a pointed bar button
// would, to check that the runner keeps to the turn grant and what the order
// sends.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace own_commands_gateway {

class OwnCommandsGateway : public vdtest::ShellFixture {
 protected:
  // Command Cmd pointed on the open battle bar and clicked: the runner of
  // the bar's click.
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
  // Ctrl held, Key pressed, Ctrl let go: a command's hot key.
  void CtrlKey(uint16_t K) {
    Key(kCtrl);
    Key(K);
    platform::InputEvent up;
    up.kind = platform::InputKind::KeyUp;
    up.key = kCtrl;
    host->PushInput(up);
    Frame();
  }
  static constexpr uint16_t kCtrl = 17;
};

TEST_F(OwnCommandsGateway, NothingBeforeTheGrantThenTheMoveAndTheSpecialMovesOfferedToNoPlayer) {
  vdtest::TestGateway gw;
  // The own character wears a weapon with special moves (slot 6).
  std::array<vdtest::ListedItem, 9> equipment{};
  equipment[5] = {12183, 0, 1};
  EnterWorldOnMap1000(gw, vdtest::FullStateTail{}, vdtest::StatusBlockWriter(), equipment);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(vr_Role1->FEquip[5].ItemId, 12183);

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
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 100));

  // The hot keys reach the open bar: Ctrl+W points at the move; Ctrl+X
  // points at nothing, command 31 being unusable.
  fight.Command.CommandBarShown = 1;
  fight.Command.CommandBarLevel = 1;
  CtrlKey('X');
  EXPECT_EQ(fight.Command.PointedCommand, 0);
  CtrlKey('W');
  EXPECT_EQ(fight.Command.PointedCommand, 1);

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

  // Arrived and ready again, with the next grant: the player's ways to the
  // special moves order nothing. Their buttons are disabled, and on the
  // open bar Ctrl+X (command 31) is refused and leaves the grant.
  ASSERT_TRUE(FramesUntil([&] { return own.AtRest == 1 && fight.OwnFighterReady(); }, 300));
  gw.SendMessage(198, "");
  ASSERT_TRUE(FramesUntil([&] { return own.TurnGranted == 1; }));
  for (size_t c = 30; c <= 33; ++c) EXPECT_EQ(fight.CommandBar[c].Enabled, 0) << c;
  fight.Command.CommandBarShown = 1;
  fight.Command.CommandBarLevel = 1;
  CtrlKey('X');
  EXPECT_TRUE(AwaitRequests(gw, 49, 1, 10).empty());
  EXPECT_EQ(own.TurnGranted, 1) << "the grant is still there";

  // The runner asked for command 31 directly: the order goes out and ends
  // the own turn.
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
