// The command bar and the battle keys in the running client over the
// loopback gateway: the headless host's mouse presses a bar button and then
// a cell, and the own move reaches the server; a click past the field's edge
// orders nothing; a unique-art hot key sends request 97; the frame draws the
// bar; a game master's screenshot of a camp battle goes to the battle's
// folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/host.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/payload_builder.h"
#include "support/shell_fixture.h"
#include "support/state_block_writer.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace battle_bar_gateway {

class BattleBarGateway : public vdtest::ShellFixture {};

// With the button layout of the open battle ground.
class BattleBarLayoutGateway : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    WriteOpenBattleGround();
    ShellFixture::SetUp();
  }
};

// The own fighter stands one row before the field's last row and chooses the
// move on the bar: the mouse leaves a marked cell of the last row for a point
// past the field, where no cell is marked, and the click there sends no move.
TEST_F(BattleBarLayoutGateway, AClickPastTheFieldsEdgeOrdersNoMove) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  EnterBattleField(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  constexpr uint8_t kLast = 100, kCol = 40;
  vdtest::PlaceOwnOnOpenGround(fight, kLast - 1, kCol);
  ASSERT_EQ(fight.GridMax, kLast);
  // The server's speed setup: speed 10, three move points.
  gw.SendMessage(213, vdtest::PayloadBuilder().Word(1).Int(4711).Byte(10).Byte(3).Bytes());
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 300));
  ASSERT_EQ(own.MoveRange, 3);
  const TableStructure& move = fight.CommandBar[1];
  ASSERT_EQ(move.Enabled, 1);
  ClickAt(move.ButtonX + 24, move.ButtonY + 24);
  ASSERT_EQ(fight.Command.CommandMode, 1) << "the button chose the move";
  ASSERT_EQ(fight.CellRecord(kLast, kCol).ReachMark1, 1);

  // The mouse on the marked last row, then two rows further on in one move:
  // past the field, on a cell no mark reaches.
  const BattleCellRecord& edge = fight.CellRecord(kLast, kCol);
  const int32_t x = edge.BaseX + fight.ViewX + 48, y = edge.BaseY + fight.ViewY + 16;
  Input(platform::InputKind::MouseMove, x, y);
  Frame();
  ASSERT_EQ(fight.HoverRow, kLast);
  const int32_t px = x - 96, py = y + 32;
  Input(platform::InputKind::MouseMove, px, py);
  Frame();
  EXPECT_EQ(fight.HoverRow, kLast + 2) << "the hovered cell follows the mouse past the field";
  EXPECT_EQ(fight.HoverCol, kCol);

  gw.TakeReceived();
  ClickAt(px, py);
  EXPECT_TRUE(AwaitRequests(gw, 211, 1, 20).empty()) << "no move for a click past the field";
  EXPECT_EQ(own.Row, kLast - 1);
  EXPECT_EQ(own.Col, kCol);

  // Back on the marked last row the click moves.
  ClickAt(x, y);
  EXPECT_EQ(AwaitRequests(gw, 211).size(), 1u);
  EXPECT_EQ(own.Row, kLast);
}

TEST_F(BattleBarGateway, ABarButtonThenACellSendTheMoveAndAHotKeySends97) {
  vdtest::TestGateway gw;
  EnterWorldOnMap1000(gw);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(vr_SceneCtrl->FSceneKind, 2);
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  vdtest::PlaceOwnOnOpenGround(fight, 40, 40);
  const int32_t row = own.Row, col = own.Col;
  own.MoveRange = 3;
  own.SpeedDivisor = 10;
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 300));

  // The bar offers the move button alone, away from the windows.
  for (TableStructure& e : fight.CommandBar) e.Enabled = 0;
  TableStructure& move = fight.CommandBar[1];
  move.Enabled = 1;
  move.ButtonX = 200;
  move.ButtonY = 150;
  fight.Command.CommandBarShown = 1;
  fight.Command.CommandBarLevel = 1;
  const int32_t draws = QM->FLayerDraws;
  ClickAt(224, 174);
  EXPECT_GT(QM->FLayerDraws, draws) << "the frame draws the battle layer";
  EXPECT_EQ(fight.Command.CommandMode, 1) << "the button chose the move";
  ASSERT_EQ(fight.CellRecord(row, col + 2).ReachMark1, 1);

  // The target cell: the own move goes out.
  const BattleCellRecord& target = fight.CellRecord(row, col + 2);
  ClickAt(target.BaseX + fight.ViewX + 48, target.BaseY + fight.ViewY + 16);
  EXPECT_EQ(AwaitRequests(gw, 211).size(), 1u);
  EXPECT_EQ(own.Col, col + 2);

  // Alt+F1 with a unique art in the first slot: request 97.
  ASSERT_TRUE(FramesUntil([&] { return own.PendingAction == 0; }, 300));
  vr_Role1->FSkills[0].SkillId = 5500;
  Key(0x70, platform::ssAlt);
  EXPECT_EQ(AwaitRequests(gw, 97), std::vector<std::string>{std::string("\x61\x0B\x7C\x15", 4)});
  EXPECT_EQ(fight.RerunUniqueWanted, 1);
}

// A game master of the camp-battle staff saves Alt+P's screenshot of a battle
// of kind 6 in the battle's own folder: month-day-server-battle number.
TEST_F(BattleBarGateway, AGameMastersScreenshotOfACampBattleGoesToTheBattlesFolder) {
  dir.WriteFile("setting/Setting.ini", "[GmStaff]\r\nF=4711\r\n");
  vdtest::TestGateway gw;
  vdtest::FullStateTail tail;
  tail.gameMaster = 1;
  EnterWorldOnMap1000(gw, tail);
  ASSERT_FALSE(HasFatalFailure());
  StartBattle(gw, 6);
  ASSERT_FALSE(HasFatalFailure());
  Key('P', platform::ssAlt);
  Frame();
  const platform::LocalTime now = host->Now();
  const std::string folder = std::to_string(now.month) + "-" + std::to_string(now.day) + "-1-7";
  EXPECT_TRUE(dir.Exists("share/" + folder + "/" + folder + "_10001.bmp"));
  EXPECT_FALSE(dir.Exists("share/bmp10001.bmp"));
}

}  // namespace battle_bar_gateway
