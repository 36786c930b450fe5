// The material filter, the storage rule and the shop list.
#include <gtest/gtest.h>

#include "app/game_set.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "support/request_world.h"

namespace {

// An item table of a few records (slot 0 repeats the first stored record).
class SmallItemTable {
 public:
  // Fills the global tables the code under test reads: each record goes into the next slot from 1
  // up, and ItemIdMap leads from an id to its slot. With four records ItemTopSlot ends at 4. An id
  // that is not in the list maps to 0.
  explicit SmallItemTable(std::initializer_list<std::pair<uint16_t, uint8_t>> items) {
    ItemTable.assign(kItemTableSlots, Item3Record{});
    ItemIdMap.fill(0);
    uint16_t slot = 1;
    for (auto [id, kind] : items) {
      ItemTable[slot].ItemId = id;
      ItemTable[slot].TradeClass = kind;
      ItemIdMap[id] = slot;
      ++slot;
    }
    ItemTable[0] = ItemTable[1];
    ItemTopSlot = static_cast<uint16_t>(slot - 1);
  }
  // The tables are globals, so they are emptied again for the tests that follow.
  ~SmallItemTable() {
    ItemTable.clear();
    ItemIdMap.fill(0);
    ItemTopSlot = 0;
  }
};

}  // namespace

TEST(MaterialFilter, GroupsHoldTheirMaterialsInFilterOrder) {
  const auto& g = MaterialGroups();
  // The fixed lists add up to 73 and the further ones to 70, which gives the 143 below.
  const size_t fixed[] = {7, 11, 32, 23}, further[] = {21, 21, 21, 7};
  size_t total = 0;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g[i].FixedIds.size(), fixed[i]) << i;
    EXPECT_EQ(g[i].FurtherIds.size(), further[i]) << i;
    total += g[i].FixedIds.size() + g[i].FurtherIds.size();
  }
  EXPECT_EQ(total, 143u);
  // 44023 stands before 44022, so the ids are not in ascending order. A flag finds its material by
  // index, and sorting a list would tie flags to the wrong items.
  EXPECT_EQ(g[1].FixedIds[7], 44023);
  EXPECT_EQ(g[1].FixedIds[9], 44022);
  EXPECT_EQ(g[2].FixedIds[14], 44230);
  EXPECT_EQ(g[2].FixedIds[15], 55701);
  EXPECT_EQ(g[2].FurtherIds[7], 59634);
  EXPECT_EQ(g[3].FixedIds[17], 58249);
  EXPECT_EQ(g[3].FixedIds[22], 40939);
}

TEST(MaterialFilter, RejectListHoldsUntickedMaterialsGroupByGroup) {
  Tvr_GameSet gs;
  gs.FilterFixed.fill(1);
  gs.FilterFurther.fill(1);
  // The fixed flags lie 50 to a group and the further ones 100 to a group, both counted from 0:
  // group 4, flag 19 is 50 * 3 + 18 = 168.
  gs.FilterFixed[50 * 3 + 18] = 0;     // group 4, flag 19
  gs.FilterFurther[100 * 0 + 20] = 0;  // group 1, further flag 21
  gs.FilterFixed[50 * 0 + 6] = 0;      // group 1, flag 7
  gs.FilterFixed[50 * 0 + 7] = 0;      // beyond group 1's materials: no id
  gs.FilterFurther[100 * 2 + 14] = 0;  // group 3, further flag 15
  gs.RebuildRejectList();
  // The order is by group, with the fixed materials before the further ones inside a group,
  // whatever order the flags were cleared in. The flag beyond group 1's seven materials adds
  // nothing.
  EXPECT_EQ(gs.RejectList, (std::vector<uint16_t>{44169, 61744, 59667, 28197}));
}

TEST(StorageRule, FixedItemsWaistPackAndKinds) {
  SmallItemTable table({{20001, 4}, {20002, 13}, {20003, 12}, {20004, 3}});
  vdtest::RequestWorld w;
  Tvr_GameSet gs;
  struct Case {
    bool strict;
    uint16_t id;
    bool packInUse;
    bool unstorable;
  } cases[] = {
      {false, 28019, false, true},  {false, 38103, false, true}, {false, 45027, false, true},
      {false, 48010, false, false}, {false, 40943, true, true},  {false, 40943, false, false},
      {true, 20001, false, true},   {true, 20002, false, false}, {true, 20003, false, true},
      {false, 20001, false, false}, {true, 20004, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    w.role.FWaistPack[3].ItemId = c.packInUse ? 100 : 0;
    // Cleared for each case, so that the count below belongs to this one call.
    w.noteForm.FNotices.clear();
    EXPECT_EQ(gs.IsUnstorableItem(c.strict, c.id), c.unstorable);
    EXPECT_EQ(w.noteForm.FNotices.size(), c.id == 40943 && c.packInUse ? 1u : 0u);
  }
  EXPECT_EQ(gs.IsUnstorableItem(false, 40943), false);
  // The loop used slot 3 of the pack; slot 0 counts as well.
  w.role.FWaistPack[0].ItemId = 1;
  gs.IsUnstorableItem(false, 40943);
  EXPECT_EQ(w.noteForm.FNotices.back().Text, GBK("请先卸下霹雳腰包上的东西"));
}

TEST(ShopList, OffersListedItemsOfKindOneOrTwoInTableOrder) {
  EXPECT_EQ(ShopListItemIds().size(), 243u);
  SmallItemTable table({{55048, 1}, {11001, 2}, {11009, 1}, {44330, 3}, {12041, 1}});
  Tvr_GameSet gs;
  std::vector<uint16_t> list{7};
  gs.ListShopItems(list);
  // The 7 already in the list stays, as shop items are appended. They follow the slots and not the
  // ids, so 55048 comes before 11001. 11009 has kind 1 but is not a listed item, and 44330 has
  // kind 3.
  EXPECT_EQ(list, (std::vector<uint16_t>{7, 55048, 11001, 12041}));
}
