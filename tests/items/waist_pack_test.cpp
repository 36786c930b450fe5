// The waist pack (put, exchange, take out, the server's confirmations) and
// the material store's sums.
#include <gtest/gtest.h>

#include "features/events/famous_fight_tables.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/item_rules_world.h"
#include "ui/now_time.h"

namespace {

using vdtest::MakeRuleItem;

// 1001, 1002 bag 1 (weight 5); 3001 bag 3; 3004 drop class 4; 40943 the
// pack; 58404 a uniform of drop class 4; 28202 a restricted arena item.
std::vector<Item3Record> PackItems() {
  std::vector<Item3Record> items = {MakeRuleItem(1001, 0, 0, 0, 5), MakeRuleItem(1002, 0, 0, 0, 5),
                                    MakeRuleItem(3001, 18),         MakeRuleItem(3004, 18, 0, 4),
                                    MakeRuleItem(40943, 18),        MakeRuleItem(58404, 18, 0, 4)};
  // Each id of the shop table gets a record too, because
  // TheBattleShopItemsStayInThePackInTheSpecialArenas walks that same table.
  for (const TBattleShopItem& item : BattleShopItems) items.push_back(MakeRuleItem(item.ItemId, 20));
  return items;
}

// Builds the seven bytes the tests expect on the wire. Words go low byte first, so 1001 (0x03E9)
// becomes E9 03. The tests expect sub 14 for a put and 15 for a take-out.
std::string PackRequest(uint8_t sub, uint16_t id, uint16_t value, uint8_t durability) {
  return std::string{char(152),          char(sub),        char(id & 0xFF), char(id >> 8),
                     char(value & 0xFF), char(value >> 8), char(durability)};
}

// Starts each test with a running clock and a base load high enough that weight does not
// interfere. The closing Take drops requests recorded during set-up, so a test's first Take
// returns only its own.
class WaistPackTest : public ::testing::Test {
 protected:
  WaistPackTest() : w(PackItems()) {
    vr_NowTime = 50000;
    w.role.FBaseLoad = 1000;
    w.Take();
  }
  // The clock is a global shared with other tests, so it must go back to 0.
  ~WaistPackTest() override { vr_NowTime = 0; }
  vdtest::ItemRulesWorld w;
};

TEST_F(WaistPackTest, PuttingIntoAnEmptySlotLowersBothCountsByOne) {
  // The value 0x0102 has two different bytes, so a swapped byte order in the request would show.
  const auto [bag, index] = w.Give(1001, 0x0102, 3);
  const int32_t filled = w.role.FBags[0].FilledCount, total = w.role.FTotalFilled;
  w.role.PutOnWaistPack(2, bag, index);
  EXPECT_EQ(w.role.FBags[0].FilledCount, filled - 1);
  EXPECT_EQ(w.role.FTotalFilled, total - 1);
  const WaistSlot& s = w.role.FWaistPack[2];
  // State 22 marks a put that still waits for the server. SourceBag counts from 1, so 1 here is
  // FBags[0].
  EXPECT_EQ((std::vector<int32_t>{s.ItemId, s.Value, s.Durability, s.State, s.SourceBag}),
            (std::vector<int32_t>{1001, 0x0102, 3, 22, 1}));
  EXPECT_EQ(w.Take(), (std::vector<std::string>{PackRequest(14, 1001, 0x0102, 3)}));
  EXPECT_TRUE(w.role.WaistPackInUse());
}

TEST_F(WaistPackTest, AnExchangeKeepsTheCountsAndLendsTheFormerItemToTheFirstEmptyEntry) {
  // The item to put stands between two others. Its own entry is therefore the first gap once
  // emptied, and the former slot item must land there.
  w.Give(1002);
  const auto [bag, index] = w.Give(1001, 1, 1);
  w.Give(1002);
  w.role.FWaistPack[0] = WaistSlot{1002, 7, 7, 0, 1};
  const int32_t filled = w.role.FBags[0].FilledCount, total = w.role.FTotalFilled;
  w.role.PutOnWaistPack(0, bag, index);
  EXPECT_EQ(w.role.FBags[0].FilledCount, filled);
  EXPECT_EQ(w.role.FTotalFilled, total);
  // This is a reference into the bag, so the last check sees the state after the confirmations.
  const BagEntry& lent = w.role.FBags[0].Entries[static_cast<size_t>(index)];
  EXPECT_EQ(lent.ItemId, 1002) << "the entry just emptied is the first empty one";
  EXPECT_EQ(lent.State, entry_state::kWaistLent);
  // The order matters: the former item's take-out is requested before the new item's put.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{PackRequest(15, 1002, 7, 7), PackRequest(14, 1001, 1, 1)}));
  // The server confirms both.
  w.role.ClearWaistPending(1001, 1, 1);
  // The confirmation names the lent entry by id, value and durability, not by its index.
  w.role.ClearExchangeState(1002, 7, 7);
  EXPECT_EQ(w.role.FWaistPack[0].State, 0);
  EXPECT_EQ(lent.State, 0);
}

TEST_F(WaistPackTest, PutRefusals) {
  struct Row {
    const char* what;
    uint16_t item;
    uint8_t entryState;
    WaistSlot slot;
    // Milliseconds between the last attempt and this put: 499 is refused without a notice, 500 is
    // enough.
    uint32_t since;
    std::string notice;
    bool sent;
  };
  const Row rows[] = {
      {"499 ms after the last attempt", 1001, 0, {}, 499, "", false},
      {"entry in use", 1001, 17, {}, 500, "", false},
      {"drop class 4", 3004, 0, {}, 500, GBK("此物品不可存放"), false},
      {"the pack itself", 40943, 0, {}, 500, GBK("此物品不可存放"), false},
      {"a uniform may go in", 58404, 0, {}, 500, "", true},
      {"the slot's put still waits", 1001, 0, {1002, 1, 1, 22, 1}, 500, "", false},
  };
  // Every row starts with empty bags and a fresh slot. The clock only moves forward, and
  // FLastEquipTime is set to it before the step, so each row's wait is exactly its own `since`.
  for (const Row& r : rows) {
    w.role.ClearBags();
    w.role.FWaistPack = {};
    w.role.FWaistPack[1] = r.slot;
    w.role.FLastEquipTime = vr_NowTime;
    vr_NowTime += r.since;
    const auto [bag, index] = w.Give(r.item, 1, 1, r.entryState);
    w.role.PutOnWaistPack(1, bag, index);
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice})
        << r.what;
    EXPECT_EQ(!w.Take().empty(), r.sent) << r.what;
  }
}

TEST_F(WaistPackTest, AnExchangeOverTheLoadIsRefused) {
  w.role.FBaseLoad = 0;
  const uint16_t load = w.role.MaxLoad();
  w.role.FEquip[0] = {1001, 0, 0, 0};
  // Fills the bag to the largest multiple of 5 within the load. With a load of 12 that is two
  // items weighing 10, and the 1002 coming out would make 15.
  for (int32_t i = 0; i * 5 + 5 <= load; ++i) w.Give(1001);
  w.role.FWaistPack[0] = WaistSlot{1002, 7, 7, 0, 1};
  // 3001 weighs nothing, so moving it into the pack frees no load for the 1002 that comes out.
  const auto [bag, index] = w.Give(3001);
  w.role.PutOnWaistPack(0, bag, index);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("负重超载，无法拿霹雳腰包上的东西")}));
  EXPECT_TRUE(w.Take().empty());
}

TEST_F(WaistPackTest, TakingOutNeedsRoomForTheThreeHundredthItem) {
  for (int i = 0; i < 299; ++i) w.Give(3001, 0, 0);  // weightless
  w.role.FWaistPack[3] = WaistSlot{1001, 4, 4, 0, 1};
  w.role.TakeFromWaistPack(3);
  EXPECT_TRUE(w.Notices().empty()) << "299 carried: allowed";
  EXPECT_EQ(w.role.FWaistPack[3].ItemId, 0);
  EXPECT_EQ(w.EntriesIn(1001, entry_state::kWaistLent), 1);
  EXPECT_EQ(w.Take(), (std::vector<std::string>{PackRequest(15, 1001, 4, 4)}));
  // The first take-out brought the bags to 300 items, so the same slot filled again must now be
  // refused and keep its item.
  w.role.FWaistPack[3] = WaistSlot{1001, 4, 4, 0, 1};
  w.role.TakeFromWaistPack(3);
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("空间不足，无法拿霹雳腰包上的东西")}));
  EXPECT_EQ(w.role.FWaistPack[3].ItemId, 1001);
}

TEST_F(WaistPackTest, TakeOutRefusalsByMap) {
  struct Row {
    uint16_t map;
    uint16_t item;
    std::string notice;
  };
  // The refusal depends on map and item together: the uniform gets one notice on 1744 and 1755,
  // another on 1706 and 1721, and comes out on 1722. Map 1751 refuses 3001 but lets 1001 out.
  const Row rows[] = {
      {1744, 58404, GBK("特殊场景,请装备统一装备")},
      {1755, 58404, GBK("特殊场景,请装备统一装备")},
      {1706, 58404, GBK("特殊场景,不能取出此物品")},
      {1721, 58404, GBK("特殊场景,不能取出此物品")},
      {1750, 28202, GBK("特殊场景不能使用此物品")},
      {1751, 3001, GBK("特殊场景不能使用此物品")},
      {1751, 1001, ""},
      {1722, 58404, ""},
  };
  for (const Row& r : rows) {
    w.scene.FMapId = r.map;
    w.role.FWaistPack[0] = WaistSlot{r.item, 1, 1, 0, 3};
    w.role.TakeFromWaistPack(0);
    EXPECT_EQ(w.Notices(), r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice})
        << r.map << " " << r.item;
  }
  w.role.FWaistPack[0] = WaistSlot{1001, 1, 1, 22, 1};
  // Drops the requests of the rows that succeeded, so the empty result below speaks only for the
  // waiting slot.
  w.Take();
  w.role.TakeFromWaistPack(0);
  EXPECT_TRUE(w.Take().empty()) << "a put still waiting is not taken out";
}

// Every item of the faction battle's shop stays in the pack on maps 1750 and
// 1751; elsewhere it comes out.
TEST_F(WaistPackTest, TheBattleShopItemsStayInThePackInTheSpecialArenas) {
  for (const TBattleShopItem& item : BattleShopItems) {
    const auto id = static_cast<uint16_t>(item.ItemId);
    // Map 1000 is the counter-check: the same item must leave the slot there and send a request.
    for (uint16_t map : {1750, 1751, 1000}) {
      w.scene.FMapId = map;
      w.role.FWaistPack[0] = WaistSlot{id, 1, 1, 0, 3};
      w.Take();
      w.role.TakeFromWaistPack(0);
      const bool refused = map != 1000;
      EXPECT_EQ(w.Notices(),
                refused ? std::vector<std::string>{GBK("特殊场景不能使用此物品")} : std::vector<std::string>{})
          << id << " on " << map;
      EXPECT_EQ(w.Take().empty(), refused) << id << " on " << map;
      EXPECT_EQ(w.role.FWaistPack[0].ItemId, refused ? id : 0) << id << " on " << map;
    }
  }
}

TEST_F(WaistPackTest, ServerListsWriteSlotsWithTheLastBag) {
  w.Give(3001);
  // The call passes a slot index, 6, but no bag. The 3 expected below is the bag the preceding
  // Give used.
  w.role.SetWaistSlot(3001, 2, 3, 0, 6);
  EXPECT_EQ(w.role.FWaistPack[6].SourceBag, 3);
  // Bag 1 is FBags[0] and the last argument is the entry index. The entry comes in as lent, not as
  // free to use.
  w.role.SetBagEntry(1, 1002, 5, 6, 10);
  EXPECT_EQ(w.role.FBags[0].Entries[10].State, entry_state::kWaistLent);
}

TEST_F(WaistPackTest, StoreSumsStayBelow65536) {
  w.role.AddToStore(500, 65530);
  // 65530 + 10 would be 65540, so the whole addition is dropped rather than cut to 65535. The
  // later 5 fits exactly.
  w.role.AddToStore(500, 10);
  EXPECT_EQ(w.role.StoreQuantity(500), 65530);
  w.role.AddToStore(500, 5);
  EXPECT_EQ(w.role.StoreQuantity(500), 65535);
  w.role.AddToStore(501, 5);
  // Taking the last piece removes the pair, so both lookups answer -1 instead of a quantity of 0.
  w.role.TakeFromStore(501, 5);
  EXPECT_EQ(w.role.StoreQuantity(501), -1);
  EXPECT_EQ(w.role.StoreIndexOf(501), -1);
  w.role.TakeFromStore(500, 35);
  EXPECT_EQ(w.role.StoreQuantity(500), 65500);
  w.role.TakeFromStore(777, 1);  // not held: ignored
  // Item 500 still holds index 0, so these 64 ids fill indexes 1 to 64. That makes 65 pairs, and
  // the next new id finds no place.
  for (uint16_t id = 1000; id < 1064; ++id) w.role.AddToStore(id, 1);
  EXPECT_EQ(w.role.StoreIndexOf(1063), 64);
  w.role.AddToStore(2000, 1);
  EXPECT_EQ(w.role.StoreQuantity(2000), -1) << "no free pair";
  EXPECT_FALSE(w.role.StoreIsEmpty());
  w.role.ClearStore();
  EXPECT_TRUE(w.role.StoreIsEmpty());
}

}  // namespace

namespace {

// Feeds raw message bodies to the role. Entries follow each other without a count, so the body's
// length alone decides how many are read.
class PackMessagesTest : public ::testing::Test {
 protected:
  PackMessagesTest() : w(PackItems()) {}
  static std::string Entry5(uint16_t id, uint16_t value, uint8_t durability) {
    return std::string{char(id & 0xFF), char(id >> 8), char(value & 0xFF), char(value >> 8), char(durability)};
  }
  // A store entry has a two-byte quantity and no durability: 1001 with 3 pieces is E9 03 03 00.
  static std::string Entry4(uint16_t id, uint16_t quantity) {
    return std::string{char(id & 0xFF), char(id >> 8), char(quantity & 0xFF), char(quantity >> 8)};
  }
  vdtest::ItemRulesWorld w;
};

TEST_F(PackMessagesTest, ThePackListTakesWholeEntriesForSevenSlots) {
  std::string body;
  for (uint16_t i = 1; i <= 8; ++i) body += Entry5(uint16_t(1000 + i), i, uint8_t(i));
  // A leftover waiting state, which the server's list must clear along with writing the item.
  w.role.FWaistPack[0].State = 22;
  w.role.ReadPackOrStoreMessage(17, body);
  EXPECT_EQ(w.role.FWaistPack[0].ItemId, 1001);
  EXPECT_EQ(w.role.FWaistPack[0].State, 0);
  EXPECT_EQ(w.role.FWaistPack[6].ItemId, 1007) << "the eighth entry is skipped";
  EXPECT_THROW(w.role.ReadPackOrStoreMessage(17, std::string(4, '\x05')), vd::RangeError);
  EXPECT_EQ(w.role.FWaistPack[0].ItemId, 1001) << "no whole entry: nothing";
  // Entries are applied as they are read, so the error for the cut one does not undo slot 0.
  EXPECT_THROW(w.role.ReadPackOrStoreMessage(17, Entry5(2001, 1, 1) + "\x01\x02"), vd::RangeError);
  EXPECT_EQ(w.role.FWaistPack[0].ItemId, 2001) << "the whole entry before the cut one";
}

TEST_F(PackMessagesTest, StoreChangesAndTheArrivalFlag) {
  w.role.ReadPackOrStoreMessage(152, Entry4(1001, 3));
  EXPECT_EQ(w.role.FStoreArrived, 0);
  // Message 151 sets the arrival flag but adds to what is held: 3 + 4 = 7. Message 152 above adds
  // without touching the flag.
  w.role.ReadPackOrStoreMessage(151, Entry4(1001, 4) + Entry4(1002, 2));
  EXPECT_EQ(w.role.FStoreArrived, 1);
  EXPECT_EQ(w.role.StoreQuantity(1001), 7);
  w.role.ReadPackOrStoreMessage(153, Entry4(1002, 2));
  EXPECT_EQ(w.role.StoreQuantity(1002), -1);
  EXPECT_EQ(w.role.CountItemEntries(1002), 2) << "taken out into the bags";
  // Message 154 lowers the store like 153, but nothing reaches the bags.
  w.role.ReadPackOrStoreMessage(154, Entry4(1001, 1));
  EXPECT_EQ(w.role.StoreQuantity(1001), 6);
  EXPECT_EQ(w.role.CountItemEntries(1001), 0);
  std::string many;
  // 65 is as many entries as the store has pairs. The entry for 1001 behind them must still count,
  // 6 - 5 = 1, so reading may not stop at the store's size.
  for (int i = 0; i < 65; ++i) many += Entry4(9999, 1);  // not held: ignored
  w.role.ReadPackOrStoreMessage(154, many + Entry4(1001, 5));
  EXPECT_EQ(w.role.StoreQuantity(1001), 1) << "every whole entry is read";
  EXPECT_THROW(w.role.ReadPackOrStoreMessage(152, Entry4(1001, 2) + "\x07"), vd::RangeError);
  EXPECT_EQ(w.role.StoreQuantity(1001), 3) << "the whole entry before the cut one";
}

}  // namespace
