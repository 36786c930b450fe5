// The personal stall: entries by item id and value, the count limit of 1000,
// the 50 kinds, the reuse of a freed entry and the price fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/pet_world.h"
#include "world/own/role.h"

namespace {

// Durability is fixed at 3 and the prices default to 0, so an entry made without prices counts as
// unpriced.
StallEntry Entry(uint16_t id, uint16_t value, uint16_t count, uint16_t p1 = 0, uint16_t p2 = 0, int32_t p3 = 0) {
  return StallEntry::FromBytes(vdtest::StallEntryBytes(id, value, 3, count, p1, p2, p3));
}

TEST(PersonalStall, EntryBytesRoundTrip) {
  // Nearly every field has its own value with unequal bytes, so swapped fields or a wrong byte
  // order would show. The negative Price3 checks that the sign survives.
  const std::string bytes = vdtest::StallEntryBytes(0x1234, 0x5678, 9, 1000, 0x0102, 0x0304, -2);
  const StallEntry e = StallEntry::FromBytes(bytes);
  EXPECT_EQ(e.ItemId, 0x1234);
  EXPECT_EQ(e.Value, 0x5678);
  EXPECT_EQ(e.Durability, 9);
  EXPECT_EQ(e.Count, 1000);
  EXPECT_EQ(e.Price1, 0x0102);
  EXPECT_EQ(e.Price2, 0x0304);
  EXPECT_EQ(e.Price3, -2);
  EXPECT_EQ(e.ToBytes(), bytes);
  // A full entry takes 2 + 2 + 1 + 2 + 2 + 2 + 4 = 15 bytes; one byte less must throw instead of
  // leaving Price3 half read.
  EXPECT_THROW(StallEntry::FromBytes(bytes.substr(0, 14)), vd::RangeError);
}

TEST(PersonalStall, CountsAreCutAt1000) {
  vdtest::PetWorld w;
  w.role.AddStallEntry(Entry(500, 1, 600));
  w.role.AddStallEntry(Entry(500, 1, 400));
  EXPECT_TRUE(w.notices.empty()) << "600 + 400 fits";
  // 1,000 + 500 is over the limit: the count stays at 1,000, the rest is dropped and one notice
  // appears.
  w.role.AddStallEntry(Entry(500, 1, 500));
  const int32_t s = w.role.FindStallEntry(500, 1);
  ASSERT_GE(s, 0);
  EXPECT_EQ(w.role.FStall[static_cast<size_t>(s)]->Count, 1000);
  EXPECT_EQ(w.notices, std::vector<std::string>{GBK("再也放不下这样物品")});
  // Another value of the same item is another entry.
  w.role.AddStallEntry(Entry(500, 2, 1));
  EXPECT_NE(w.role.FindStallEntry(500, 2), s);
  EXPECT_EQ(w.role.CountStallEntries(), 2);
}

TEST(PersonalStall, RemovingFreesTheSlotAndTheEntryIsReused) {
  vdtest::PetWorld w;
  w.role.AddStallEntry(Entry(500, 1, 10));
  w.role.AddStallEntry(Entry(600, 1, 10));
  // The raw pointer is kept to show later that the very same object is filled again. It stays
  // usable because removal clears the entry and does not delete it.
  const StallEntry* first = w.role.FStall[0].get();
  w.role.RemoveStallCount(500, 1, 2, 4);
  EXPECT_EQ(first->Count, 6);
  // Taking 99 from the 6 that are left empties the entry instead of wrapping the unsigned count.
  // An ItemId of 0 marks it as free.
  w.role.RemoveStallCount(500, 1, 2, 99);
  EXPECT_EQ(first->ItemId, 0);
  EXPECT_EQ(w.role.FindStallEntry(500, 1), -1);
  EXPECT_EQ(w.role.FreeStallSlot(), 0);
  EXPECT_EQ(w.role.CountStallEntries(), 1);
  w.role.RemoveStallCount(700, 1, 2, 1);  // absent: nothing
  w.role.AddStallEntry(Entry(800, 5, 7));
  EXPECT_EQ(w.role.FStall[0].get(), first) << "the freed entry is taken again";
  EXPECT_EQ(first->ItemId, 800);
  EXPECT_EQ(first->Count, 7);
}

TEST(PersonalStall, FiftyKindsAtMost) {
  vdtest::PetWorld w;
  // The ids 1000 to 1049 all differ, so each call needs an entry of its own and nothing is merged.
  for (uint16_t i = 0; i < 50; ++i) w.role.AddStallEntry(Entry(static_cast<uint16_t>(1000 + i), 0, 1));
  EXPECT_TRUE(w.notices.empty());
  w.role.AddStallEntry(Entry(2000, 0, 1));
  EXPECT_EQ(w.notices, std::vector<std::string>{GBK("随身摊内的物品种类已达上限")});
  EXPECT_EQ(w.role.FindStallEntry(2000, 0), -1);
  EXPECT_EQ(w.role.CountStallEntries(), 50);
}

TEST(PersonalStall, PriceFields) {
  vdtest::PetWorld w;
  w.role.AddStallEntry(Entry(500, 1, 10));
  w.role.AddStallEntry(Entry(600, 1, 10));
  EXPECT_EQ(w.role.CountPricedStallEntries(), 0) << "price bytes all 0";
  // An entry is found by id and value together: item 500 is there with value 1, so value 2 brings
  // the notice and changes no price.
  w.role.SetStallPrice(Entry(500, 2, 0, 1, 0, 0));
  EXPECT_EQ(w.notices, std::vector<std::string>{GBK("随身摊内无此样物品")});
  // Only the highest byte of Price3 is set. The entry must still count as priced, so the test for
  // a price has to look at all the price bytes.
  w.role.SetStallPrice(Entry(500, 1, 0, 0, 0, 0x01000000));
  const StallEntry& e = *w.role.FStall[0];
  EXPECT_EQ(e.Price3, 0x01000000);
  EXPECT_EQ(e.Count, 10) << "only the price fields are copied";
  // The prices start at byte 7, after id, value, durability and count. The length 8 is given
  // because the literal holds zero bytes and would otherwise end at the first.
  EXPECT_EQ(e.ToBytes().substr(7), std::string("\0\0\0\0\0\0\0\x01", 8));
  EXPECT_EQ(w.role.CountPricedStallEntries(), 1);
  // The first record has the right item but value 2, so it must be passed over; the second matches
  // 600 and 1 and brings Price2 = 7.
  const std::vector<StallPriceRecord> pending = {StallPriceRecord{600, 2, 9, 9, 9}, StallPriceRecord{600, 1, 0, 7, 0}};
  w.role.SetStallPriceFromList(pending, 600, 1);
  EXPECT_EQ(w.role.FStall[1]->Price2, 7);
  EXPECT_EQ(w.role.FStall[1]->Price1, 0);
  w.role.SetStallPriceFromList(pending, 700, 1);  // absent: nothing
  EXPECT_EQ(w.role.CountPricedStallEntries(), 2);
}

}  // namespace
