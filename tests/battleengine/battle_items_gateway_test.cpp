// Battle items in the running client over the loopback gateway: a medicine
// taken from the bag is armed like a command and the click on an ally sends
// it as the healing action (215); a poison thunder (item 58027) taken from the bag and clicked on an enemy
// reaches the server byte-exact.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "support/battle_roster_world.h"
#include "support/handler_messages.h"
#include "support/request_pattern.h"
#include "support/shell_fixture.h"
#include "windows/items/item_use_context.h"
#include "windows/items/item_use_dispatch.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace battle_items_gateway {

class BattleItemsGateway : public vdtest::ShellFixture {
 protected:
  void SetUp() override {
    vdtest::ShellFixture::SetUp();
    savedItems_ = ItemTable;
    savedIdMap_ = ItemIdMap;
    if (ItemTable.size() < 40) ItemTable.Reset(40);
  }
  void TearDown() override {
    ItemTable = savedItems_;
    ItemIdMap = savedIdMap_;
    vdtest::ShellFixture::TearDown();
  }
  static void Item(uint16_t Id, uint16_t Slot, uint8_t Kind, uint8_t Area) {
    ItemIdMap[Id] = Slot;
    ItemTable[Slot] = Item3Record{};
    ItemTable[Slot].ItemId = Id;
    ItemTable[Slot].Kind = Kind;
    ItemTable[Slot].BattleClass = Area;
  }
  // The player uses the bag entry of the item (the item window's use).
  static void UseFromBag(uint16_t Id, uint16_t Value, uint8_t Byte) {
    const int32_t bag = Tvr_Role::BagOfItem(Id);
    ASSERT_GE(bag, 1);
    const Tvr_Role::TBag& b = vr_Role1->FBags[static_cast<size_t>(bag - 1)];
    int32_t index = 0;
    while (index < b.UsedLength && b.Entries[static_cast<size_t>(index)].ItemId != 0) ++index;
    vr_Role1->AddBagItem(Id, Value, Byte, 0);
    TItemUseCtx ctx;
    ASSERT_TRUE(ctx.ReadEntry(bag, index));
    ItemKindFallback(ctx);
  }
  static void ClickCell(TQM_Fight& F, int32_t Row, int32_t Col) {
    const BattleCellRecord& c = F.CellRecord(Row, Col);
    const int32_t x = c.BaseX + F.ViewX + 48, y = c.BaseY + F.ViewY + 16;
    F.MouseMoveOnView(x, y);
    F.ClickBattleView(x, y, 0);
    F.MouseUpOnView();
  }
  // The battle entered over the gateway on open ground: the own fighter on
  // cell (40, 40), ready quickly, and an ally of his camp on (40, 41).
  void StartOnOpenGround(vdtest::TestGateway& Gw) {
    EnterWorldOnMap1000(Gw);
    ASSERT_FALSE(HasFatalFailure());
    StartBattle(Gw);
    ASSERT_FALSE(HasFatalFailure());
    TQM_Fight& fight = *QMFight;
    Human& own = fight.PlayerTable[0];
    AwaitRequests(Gw, 227, 1, 20);
    fight.AreaExtentX = 9600;
    fight.AreaExtentY = 1600;
    fight.LayoutCells();
    for (int32_t r = 35; r <= 45; ++r)
      for (int32_t c = 35; c <= 45; ++c) {
        fight.Grid(r, c).Usable = 1;
        fight.Grid(r, c).TerrainCost = 1;
      }
    fight.UnmarkFootprint(1, own.Row, own.Col, own.Camp, 0);
    Stand(fight, own, 40, 40, 1);
    own.SpeedDivisor = 10;
    Human& ally = fight.PlayerTable[1];
    ally.ManId = ally.TypeId = 5000;
    Stand(fight, ally, 40, 41, 1);
  }

  static void Stand(TQM_Fight& F, Human& H, int32_t Row, int32_t Col, uint8_t Camp) {
    H.Present = 1;
    H.Camp = Camp;
    H.Life = H.MaxLife = 100;
    H.Row = static_cast<uint8_t>(Row);
    H.Col = static_cast<uint8_t>(Col);
    H.AtRest = 1;
    H.DrawX = H.StandDrawX = H.DestDrawX = F.CellDrawX(Row, Col);
    H.DrawY = H.StandDrawY = H.DestDrawY = F.CellDrawY(Row, Col);
    F.MarkFootprint(1, Row, Col, Camp, 0);
  }

 private:
  TZeroedTable<Item3Record> savedItems_;
  std::array<uint16_t, 65536> savedIdMap_{};
};

TEST_F(BattleItemsGateway, AMedicineAimsAtAnAllyAndAPoisonThunderGoesOut) {
  vdtest::TestGateway gw;
  StartOnOpenGround(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  // An enemy two cells away from the own fighter and his ally.
  Human& enemy = fight.NpcTable[0];
  enemy.TypeId = 20001;
  enemy.ManId = 100020001;
  enemy.OwnerIndex = -1;
  Stand(fight, enemy, 40, 42, 2);
  fight.RecountFighters();
  fight.CountPlayersByCamp();
  fight.RebuildFighterList();
  Item(28001, 21, 19, 1);  // a medicine
  Item(58027, 22, 30, 1);  // a poison thunder
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 200));

  UseFromBag(28001, 7, 1);
  EXPECT_EQ(fight.Command.CommandMode, 6);
  EXPECT_EQ(own.ActionId, 801001);
  EXPECT_EQ(fight.CellRecord(40, 41).ReachMark2, 1) << "the ally is in reach";
  ClickCell(fight, 40, 41);
  EXPECT_EQ(own.PendingAction, 6);
  EXPECT_EQ(own.TargetRow, 40);
  EXPECT_EQ(own.TargetCol, 41);
  EXPECT_EQ(own.LastItemUsed, 28001);
  EXPECT_EQ(own.ArmedItem, 0) << "the medicine is spent on the ally";
  // The healing action went out with the medicine (the serial as sent).
  vdtest::RequestPattern heal = vdtest::P().Byte(215).DWord(4711).Byte(6).Byte(1).DWord(801001);
  heal.Byte(own.EffectKind & 0xFF).Byte(40).Byte(41).Byte(40).Byte(41).Byte(own.Facing);
  heal.Word(28001).Word(7).Byte(1).Serial().Word(static_cast<uint16_t>(own.ActionLevel)).Check();
  const std::vector<std::string> healing = AwaitRequests(gw, 215, 1, 20);
  ASSERT_EQ(healing.size(), 1u);
  ASSERT_EQ(healing[0].size(), 29u);
  const int32_t serial = static_cast<int32_t>(static_cast<uint8_t>(healing[0][22]) |
                                              static_cast<uint8_t>(healing[0][23]) << 8 |
                                              static_cast<uint8_t>(healing[0][24]) << 16 |
                                              static_cast<uint32_t>(static_cast<uint8_t>(healing[0][25])) << 24);
  EXPECT_EQ(healing[0], heal.Build(serial));

  // The healing runs until the server's answer; here it ends at once.
  own.PendingAction = 0;
  own.ActionArmed = 0;
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 600));
  UseFromBag(58027, 9, 2);
  EXPECT_EQ(fight.SpecialItemArmed, 58027);
  EXPECT_EQ(fight.Command.CommandMode, 5);
  ClickCell(fight, 40, 42);
  const std::vector<std::string> sent = AwaitRequests(gw, 151, 1, 20);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x97\x2D\xAB\xE2\x09\x00\x02\x28\x2A", 9));
}

// The heal item 28055 taken from the bag and given to the own cell: the
// fighter's hit report names the own fighter alone, although an ally stands
// in the area too, and the report spends the item.
TEST_F(BattleItemsGateway, TheHealItemReachesTheOwnFighterAloneAndTheReportSpendsIt) {
  vdtest::TestGateway gw;
  StartOnOpenGround(gw);
  ASSERT_FALSE(HasFatalFailure());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  fight.RecountFighters();
  fight.CountPlayersByCamp();
  fight.RebuildFighterList();
  Item(28055, 23, 19, 1);
  ASSERT_TRUE(FramesUntil([&] { return fight.OwnFighterReady(); }, 200));

  UseFromBag(28055, 7, 1);
  ASSERT_EQ(fight.Command.CommandMode, 6);
  ASSERT_EQ(fight.CellRecord(40, 40).ReachMark2, 1) << "the own cell is in reach";
  ClickCell(fight, 40, 40);
  EXPECT_EQ(own.PendingAction, 6);
  EXPECT_EQ(own.LastItemUsed, 28055);
  ASSERT_EQ(AwaitRequests(gw, 215, 1, 20).size(), 1u);

  SendBattleRequest(223, 0, 0);
  const std::vector<std::string> reports = AwaitRequests(gw, 223, 1, 20);
  ASSERT_EQ(reports.size(), 1u);
  const auto dword = [&](size_t At) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(reports[0][At + k])) << (8 * k);
    return static_cast<int32_t>(v);
  };
  ASSERT_EQ(reports[0].size(), 15u) << "one target";
  EXPECT_EQ(dword(1), own.ManId);
  EXPECT_EQ(static_cast<uint8_t>(reports[0][5]), 1);
  EXPECT_EQ(dword(6), own.ManId) << "the own fighter alone";
  EXPECT_EQ(own.LastItemUsed, 0) << "the report spends the heal item";
}

}  // namespace battle_items_gateway
