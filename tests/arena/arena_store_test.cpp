// The arena shop as the hero meets it: the goods of the map's table, the two
// zones, buying with arena gold, selling an item slot, and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/code_page.h"
#include "support/arena_payloads.h"
#include "support/arena_world.h"
#include "support/payload_builder.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/tab_button.h"

namespace arena_store_test {

using vdtest::ArenaWorld;
using vdtest::Bytes;
using Strings = std::vector<std::string>;

class ArenaStoreTest : public ::testing::Test {
 protected:
  // The table is written before any shop opens, as rows of record index, item id, durability and
  // price. With 100 gold, 32001 at 50 is affordable and 32002 at 150 is not. The gaps between
  // indexes 0, 3, 7 and 499 leave empty records for the listing to skip.
  ArenaStoreTest() {
    own = &w.OwnPlayer(2, 3);
    own->FGold = 100;
    w.data.WriteFile(
        "dat\\dthing.tbl",
        vdtest::ArenaShopTableFile({{0, 32001, 5, 50}, {3, 32002, 1, 150}, {7, 32003, 0, -1}, {499, 32004, 2, 0}}));
  }
  // A test that closed its shop has already nulled the pointer, so nothing is left to do.
  // Otherwise the menus must drop the form, as modal and as registered, before it is deleted, or
  // they would keep a dangling pointer. The world is still alive here because members are
  // destroyed after this body.
  ~ArenaStoreTest() override {
    if (!vr_ArenaStore) return;
    if (w.ui.menus().FModalForm == vr_ArenaStore) w.ui.menus().SetModal(false, nullptr);
    w.ui.menus().UnregisterForm(vr_ArenaStore);
    delete vr_ArenaStore;
  }
  TSivo_ArenaStore& Open(uint16_t map = 17001, uint8_t kind = 0) {
    w.Hud(map, 2);
    vr_ArenaStore = new TSivo_ArenaStore(kind);
    w.ui.menus().RegisterForm(vr_ArenaStore);
    vr_ArenaStore->Open();
    // Reading the sent packets also empties the list, so a test sees only what its own clicks
    // send.
    w.Sent();
    return *vr_ArenaStore;
  }
  std::vector<uint16_t> Goods(TSivo_ArenaStore& s) {
    std::vector<uint16_t> ids;
    // The entry pointer doubles as the loop condition: the first null entry ends the list.
    for (int32_t i = 0; const TGridEntry* e = s.FGoodsGrid->Entry(0, i); ++i) ids.push_back(e->ItemId);
    return ids;
  }

  ArenaWorld w;
  TArenaPlayer* own = nullptr;
};

// Neither map nor kind decides alone. Kind 3 gives dthing2 on 17090, dthing4 on 17128 and plain
// dthing on 1000.
TEST_F(ArenaStoreTest, TheMapAndKindChooseTheTable) {
  struct Row {
    int32_t map;
    uint8_t kind;
    const char* path;
  };
  for (const Row& r :
       {Row{17011, 0, "\\dat\\dthing2.tbl"}, Row{17090, 3, "\\dat\\dthing2.tbl"}, Row{17128, 3, "\\dat\\dthing4.tbl"},
        Row{17320, 4, "\\dat\\dthing3.tbl"}, Row{17339, 5, "\\dat\\dthing5.tbl"}, Row{17341, 6, "\\dat\\dthing6.tbl"},
        Row{17001, 0, "\\dat\\dthing.tbl"}, Row{1000, 3, "\\dat\\dthing.tbl"}})
    EXPECT_EQ(ArenaShopTablePath(r.map, r.kind), r.path) << r.map;
}

TEST_F(ArenaStoreTest, EveryNonEmptyRecordIsListedAndAShortTableLeavesTheShopEmpty) {
  TSivo_ArenaStore& s = Open();
  EXPECT_EQ(Goods(s), (std::vector<uint16_t>{32001, 32002, 32003, 32004}));
  EXPECT_EQ(s.FGoodsGrid->Entry(0, 0)->Durability, 5);
  EXPECT_EQ(w.ui.menus().FModalForm, &s);
  s.Close();
  EXPECT_EQ(vr_ArenaStore, nullptr);
  // A file of 47999 bytes counts as short: no goods are listed and the grid gets no click handler.
  w.data.WriteFile("dat\\dthing.tbl", std::string(47999, '\x01'));
  TSivo_ArenaStore& cut = Open();
  EXPECT_TRUE(Goods(cut).empty());
  EXPECT_FALSE(cut.FGoodsGrid->OnCellClick);
}

TEST_F(ArenaStoreTest, BuyingChecksTheZoneGoldAndAFreeSlot) {
  TSivo_ArenaStore& s = Open();
  struct Row {
    const char* name;
    int32_t item;
    bool sellZone;
    bool slotsFull;
    Strings sent;
    std::string notice;
  };
  // The packet carries the item id low byte first: 32001 is 0x7D01, sent as 01 7D. An empty notice
  // means none may appear, so full slots refuse silently, unlike the wrong zone or too little
  // gold.
  const std::vector<Row> rows = {
      {"affordable", 32001, false, false, {Bytes({0xD1, 0x03, 0x01, 0x7D})}, ""},
      {"the sell zone refuses", 32001, true, false, {}, GBK("次区只许「买」！")},
      {"above the gold", 32002, false, false, {}, GBK("玩家身上无足够金额！")},
      {"a negative price needs no gold", 32003, false, false, {Bytes({0xD1, 0x03, 0x03, 0x7D})}, ""},
      {"six full slots send nothing", 32001, false, true, {}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Packets, notices, gold and slots are all reset, so no row inherits the outcome of the one
    // before.
    w.Sent();
    w.noteForm.FNotices.clear();
    own->FGold = 100;
    // Slots count from 1; full ones hold ids 101 to 106, and id 0 marks a slot as free.
    for (int32_t k = 1; k <= 6; ++k) own->Item(k) = {static_cast<int16_t>(r.slotsFull ? 100 + k : 0), 1};
    if (r.sellZone)
      s.SelectSell();
    else
      s.SelectBuy();
    s.BuyClick(r.item);
    EXPECT_EQ(w.Sent(), r.sent);
    EXPECT_EQ(w.LastNotice(), r.notice);
  }
}

TEST_F(ArenaStoreTest, SellingTakesTheMatchingSlotButNotAStackOf200) {
  own->Item(2) = {32009, 4};
  own->Item(5) = {32010, 200};
  TSivo_ArenaStore& s = Open();
  // The shop opens in the buy zone, so this sale is refused with a notice although slot 2 matches.
  s.SellClick(32009, 4);
  EXPECT_TRUE(w.Sent().empty());
  EXPECT_EQ(w.LastNotice(), GBK("次区只许「卖」！"));
  s.SelectSell();
  EXPECT_EQ(s.FSellMode, 1);
  EXPECT_EQ(s.FBuyTab->Selected, 0);
  s.SellClick(32009, 4);
  // Slot 2 goes out ahead of the id, 32009 being 0x7D09. Id and count must both match for the slot
  // to be found.
  EXPECT_EQ(w.Sent(), Strings{Bytes({0xD1, 0x0D, 0x02, 0x09, 0x7D})});
  // The listed 199 matches no slot: nothing is sold.
  s.SellClick(32010, 199);
  EXPECT_TRUE(w.Sent().empty());
}

TEST_F(ArenaStoreTest, ClosingSendsTheHudBackToMovingOutsideMapSetB) {
  TQM_Fight& f = w.ArenaBattle();
  for (uint16_t map : {17001, 17011}) {
    SCOPED_TRACE(map);
    TSivo_ArenaStore& s = Open(map);
    // An armed attack with its marks.
    vr_Warkind19Form->FOrderMode = Tsivo_Warkind_19_Form::OrderAttack;
    // The order and the mark are set after Open, which sets up the HUD, so only Close can account
    // for a change. On 17001 both are reset; on 17011 both survive.
    f.CellRecord(3, 3).ReachMark1 = 1;
    s.Close();
    w.ui.Frame();
    EXPECT_EQ(vr_ArenaStore, nullptr);
    EXPECT_EQ(w.ui.menus().FModalForm, nullptr);
    EXPECT_EQ(vr_Warkind19Form->FOrderMode,
              map == 17001 ? Tsivo_Warkind_19_Form::OrderMove : Tsivo_Warkind_19_Form::OrderAttack);
    EXPECT_EQ(f.CellRecord(3, 3).ReachMark1, map == 17001 ? 0 : 1);
    // The HUD form is removed by hand so the second map starts without the first one's,
    // unregistered before the delete.
    w.ui.menus().UnregisterForm(vr_Warkind19Form);
    delete vr_Warkind19Form;
    vr_Warkind19Form = nullptr;
  }
}

}  // namespace arena_store_test
