// Which items may be given away or stored, and giving back held bag entries.
#include "features/economy/items/trade_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/items/activated_items.h"
#include "platform/code_page.h"
#include "support/item_rules_world.h"

using namespace vdtest;

// Class 9 is refused in mode 0 only and class 12 in modes 0 and 1, while class 1 passes in both.
TEST(TradeRules, TradeClassesRefusedByMode) {
  ItemRulesWorld world({MakeRuleItem(30001, 20, 0, 9), MakeRuleItem(30002, 20, 0, 12), MakeRuleItem(30003, 20, 0, 1)});
  struct Row {
    uint16_t id;
    int32_t mode;
    bool allowed;
  } rows[] = {
      {30001, 0, false}, {30001, 1, true}, {30002, 0, false}, {30002, 1, false},
      {30002, 2, true},  {30003, 0, true}, {30003, 1, true},
  };
  for (const Row& r : rows) EXPECT_EQ(CanTradeItem(r.id, r.mode), r.allowed) << r.id << " mode " << r.mode;
}

TEST(TradeRules, FreesTheFirstHeldEntryOnlyAndNeverABeltEntry) {
  ItemRulesWorld world({MakeRuleItem(30001, 20)});
  // State 20 marks the belt and 21 a held entry. This one agrees in item, number and count, so
  // only its state keeps it from being freed.
  world.Give(30001, 7, 3, 20);  // on the belt
  auto first = world.Give(30001, 7, 3, 21);
  auto second = world.Give(30001, 7, 3, 21);
  auto& bag = vr_Role1->FBags[first.first - 1].Entries;
  // One call frees one entry: the first held match goes back to state 0 and the second waits for
  // the next call, so each held entry needs its own.
  FreeReservedBagSlot(30001, 7, 3);
  EXPECT_EQ(bag[first.second].State, 0);
  EXPECT_EQ(bag[second.second].State, 21);
  FreeReservedBagSlot(30001, 7, 3);
  EXPECT_EQ(bag[second.second].State, 0);
  EXPECT_EQ(world.EntriesIn(30001, 20), 1);
  FreeReservedBagSlot(30001, 8, 3);  // no exact match: nothing changes
  EXPECT_EQ(world.EntriesIn(30001, 20), 1);
}

// Every trade class in the give-away and the store mode, and a mode that
// allows all.
TEST(TradeRules, EveryTradeClassInEveryMode) {
  ItemRulesWorld world(TradeClassItems(31000, 20));
  for (uint8_t c = 0; c <= 12; ++c) {
    const auto id = static_cast<uint16_t>(31000 + c);
    // The two lists differ only in class 9, which may be stored but not given away.
    const bool giveAwayRefused = c == 4 || c == 5 || c == 8 || c == 9 || c == 12;
    const bool storeRefused = c == 4 || c == 5 || c == 8 || c == 12;
    EXPECT_EQ(CanTradeItem(id, 0), !giveAwayRefused) << "class " << int(c);
    EXPECT_EQ(CanTradeItem(id, 1), !storeRefused) << "class " << int(c);
    EXPECT_TRUE(CanTradeItem(id, 2)) << "class " << int(c);
  }
}

// For 11178 the low two bits of the value and the byte form one number, and 1000 means untouched:
// 7 and 3 is 3, 3 x 256 + 232 = 1000, but value 0 gives 232 and is refused. 26098 and 26099 go by
// the value alone: 999 with byte 232 would also make 1000 by the first rule, yet it is refused.
TEST(TradeRules, ActivatedItemsAreRefusedWithTheirNotice) {
  ItemRulesWorld world({});
  struct Row {
    uint16_t id, value;
    uint8_t byte;
    bool refused;
  } rows[] = {
      {11178, 3, 232, false},  // (3 and 3) x 256 + 232 = 1000: not yet activated
      {11178, 7, 232, false},  // only the low two bits of the value count
      {11178, 0, 232, true},   {24086, 1, 0, true},  {26098, 1000, 77, false},
      {26099, 999, 232, true}, {30001, 0, 0, false},  // not activatable at all
  };
  for (const Row& r : rows) {
    EXPECT_EQ(RefuseActivatedItem(r.id, r.value, r.byte), r.refused) << r.id << "/" << r.value << "/" << int(r.byte);
    const std::vector<std::string> expected =
        r.refused ? std::vector<std::string>{GBK("该物品已启用，无法执行此动作")} : std::vector<std::string>{};
    EXPECT_EQ(world.Notices(), expected) << r.id;
  }
}

// Item and state each can hide an entry. 47040 is hidden in its plain state while 47073 is shown;
// 30001 is hidden at 0x90 and shown at 0x8F.
TEST(TradeRules, BagEntriesShownInTheItemGrids) {
  ItemRulesWorld world(
      {MakeRuleItem(47040, 20), MakeRuleItem(47073, 20), MakeRuleItem(30001, 20), MakeRuleItem(30002, 10)});
  const auto escort = world.Give(47040);
  const auto work = world.Give(47073);
  const auto picked = world.Give(30001, 0, 1, 0x90);
  const auto shopMarked = world.Give(30001, 0, 1, 0x8F);
  const auto secondBag = world.Give(30002);
  EXPECT_FALSE(TVQ_SellsHandle::IsBagEntryShown(escort.first, escort.second));
  EXPECT_TRUE(TVQ_SellsHandle::IsBagEntryShown(work.first, work.second));
  EXPECT_FALSE(TVQ_SellsHandle::IsBagEntryShown(picked.first, picked.second));
  EXPECT_TRUE(TVQ_SellsHandle::IsBagEntryShown(shopMarked.first, shopMarked.second));
  EXPECT_TRUE(TVQ_SellsHandle::IsBagEntryShown(secondBag.first, secondBag.second));
  EXPECT_FALSE(TVQ_SellsHandle::IsBagEntryShown(3, 400)) << "an empty entry";
  // Bag numbers 5 and 0 must answer false rather than be used as an index; since bags count from
  // 1, bag 0 would reach before the first.
  EXPECT_FALSE(TVQ_SellsHandle::IsBagEntryShown(5, 0));
  EXPECT_FALSE(TVQ_SellsHandle::IsBagEntryShown(0, 0));
}
