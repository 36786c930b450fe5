// What the area mark of the own command finds as the player moves it: a
// fighter of the target side standing (with any cell of its body) in it is
// lit and reached by the hit report; the flag item lying in it makes the
// headquarters battles' object report strike the chosen cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "support/battle_command_world.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"

namespace area_mark_targets_test {

using vdtest::BattleCommandWorld;
using vdtest::PayloadBuilder;

// The player moves the mouse onto cell (Row, Col) of the battle view, and
// clicks there when Click.
void PointAt(TQM_Fight& F, int32_t Row, int32_t Col, bool Click = false) {
  const BattleCellRecord& c = F.CellRecord(Row, Col);
  const int32_t x = c.BaseX + F.ViewX + 48, y = c.BaseY + F.ViewY + 16;
  F.MouseMoveOnView(x, y);
  if (!Click) return;
  F.ClickBattleView(x, y, 0);
  F.MouseUpOnView();
}

// The own plain attack, offered with a sword in hand.
void ArmPlainAttack(BattleCommandWorld& S) {
  S.Own().WeaponId = BattleCommandWorld::kSwordItem;
  S.Run(2);
}

// A boat (type 50004, whose body is every cell of its 21 x 21 box) of camp 2
// anchored on (8, 8) of the 9 x 9 field, an enemy player on (3, 6) and an
// ally on (5, 6). A thrown weapon of area 1 aimed at (4, 6) covers the
// boat's body cell (4, 6) and both players' cells: the enemy and the boat
// are lit and reached, the ally is neither.
TEST(AreaMarkTargets, TheAreaLightsAndReachesTheTargetSideEvenByOneCellOfABoat) {
  BattleCommandWorld s;
  TQM_Fight& f = *s.f;
  ItemTable[ItemIdMap[BattleCommandWorld::kHiddenItem]].BattleClass = 1;  // area 1
  Human& boat = f.NpcTable[0];
  boat.Present = 1;
  boat.TypeId = 50004;
  boat.ManId = 100'000'000 + 50004;
  boat.Camp = 2;
  boat.Life = boat.MaxLife = 1000;
  boat.Row = boat.Col = 8;
  f.SetNpcExtent(0);
  f.MarkFootprint(1, 8, 8, 2, boat.ShapeCode);
  const auto player = [&f](size_t Entry, int32_t Id, uint8_t Camp, uint8_t Row, uint8_t Col) {
    Human& h = f.PlayerTable[Entry];
    h.Present = 1;
    h.ManId = h.TypeId = Id;
    h.Camp = Camp;
    h.Life = h.MaxLife = 100;
    h.Row = Row;
    h.Col = Col;
    h.AtRest = 1;
    f.MarkFootprint(1, Row, Col, Camp, 0);
  };
  player(1, 6001, 2, 3, 6);
  player(2, 6002, 1, 5, 6);
  f.RecountFighters();
  const auto colour = [&f, &s](int32_t TypeId) {
    f.RebuildFighterList();
    for (int32_t i = 0; i < f.MergedCount; ++i)
      if (f.MergedTable[static_cast<size_t>(i)].TypeId == TypeId) return s.qm.FighterColorCode(0, i);
    ADD_FAILURE() << "no fighter " << TypeId;
    return -1;
  };
  EXPECT_EQ(colour(50004), 0);
  EXPECT_EQ(colour(6001), 0);

  s.w.role.AddBagItem(BattleCommandWorld::kHiddenItem, 1, 1, 0);
  f.SelectBattleItem(BattleCommandWorld::kHiddenItem, 1, 1);
  ASSERT_EQ(f.Command.CommandMode, 4);
  PointAt(f, 4, 6);
  ASSERT_EQ(f.CellRecord(3, 6).ReachMark3, 1);
  ASSERT_EQ(f.CellRecord(5, 6).ReachMark3, 1);
  ASSERT_EQ(f.CellRecord(8, 8).ReachMark3, 0) << "the boat's anchor lies outside the area";
  EXPECT_EQ(colour(50004), 8) << "the boat is lit";
  EXPECT_EQ(colour(6001), 8) << "the enemy is lit, though not under the cursor";
  EXPECT_EQ(colour(6002), 0) << "the ally is not";

  PointAt(f, 4, 6, true);
  ASSERT_EQ(s.Own().PendingAction, 4);
  s.w.Take();
  SendBattleRequest(223, 0, 0);
  vdtest::RequestPattern p;
  p.Byte(223).DWord(BattleCommandWorld::kOwnId).Byte(2).DWord(6001).DWord(100'000'000 + 50004);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{p.Serial().Check().Build(s.w.sender.GetSerial())});
}

// Battle kind 12 on map 9601 strikes cells: the flag item 40941 that code 228
// laid on (4, 5) comes under the area mark, and the object report after the
// act strikes that cell once; a strike without it goes nowhere.
TEST(AreaMarkTargets, TheFlagUnderTheAreaMarkMakesTheNextObjectReportStrike) {
  BattleCommandWorld s(12, 9601);
  TQM_Fight& f = *s.f;
  HandleBattleMessage(228, PayloadBuilder().Byte(4).Byte(5).Word(40941).Bytes());
  ASSERT_EQ(f.CellRecord(4, 5).CellItem, 40941);

  ArmPlainAttack(s);
  PointAt(f, 3, 4);
  PointAt(f, 4, 5, true);
  ASSERT_EQ(s.Own().PendingAction, 2);
  ASSERT_EQ(s.Own().TargetRow, 4);
  ASSERT_EQ(s.Own().TargetCol, 5);
  s.w.Take();
  SendBattleRequest(242, 0, 0);
  vdtest::RequestPattern strike =
      vdtest::P().Byte(242).DWord(BattleCommandWorld::kOwnId).Serial().Check().Word(5).Word(4);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{strike.Build(s.w.sender.GetSerial())});
  SendBattleRequest(242, 0, 0);
  EXPECT_TRUE(s.w.Take().empty()) << "the report took the strike";
}

}  // namespace area_mark_targets_test
