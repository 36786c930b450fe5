// Which items may be given away or stored, and giving back held bag entries.
#include "features/economy/trade_rules.h"

#include <gtest/gtest.h>

#include "support/item_rules_world.h"

using namespace vdtest;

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
  world.Give(30001, 7, 3, 20);  // on the belt
  auto first = world.Give(30001, 7, 3, 21);
  auto second = world.Give(30001, 7, 3, 21);
  auto& bag = vr_Role1->FBags[first.first - 1].Entries;
  FreeReservedBagSlot(30001, 7, 3);
  EXPECT_EQ(bag[first.second].State, 0);
  EXPECT_EQ(bag[second.second].State, 21);
  FreeReservedBagSlot(30001, 7, 3);
  EXPECT_EQ(bag[second.second].State, 0);
  EXPECT_EQ(world.EntriesIn(30001, 20), 1);
  FreeReservedBagSlot(30001, 8, 3);  // no exact match: nothing changes
  EXPECT_EQ(world.EntriesIn(30001, 20), 1);
}
