// The own character's bags: the choice of bag by item kind, the counts, the
// load, gap closing, and the entry operations that add, remove and re-state
// entries (first match from index 0, bit 7 of a state byte never compared).
#include <gtest/gtest.h>

#include "app/game_set.h"

#include "platform/range_error.h"
#include "support/data_writers.h"
#include "support/request_world.h"
#include "support/state_block_writer.h"

using vdtest::MakeKindItem;

namespace {

// Items of each bag: 1001 (bag 1), 2001 (bag 2), 3001 and 48036 (bag 3),
// 4001 (bag 4), 5001 (bag 5), 4801 (kind 48: no bag), 11178 (bag 1, group 1).
class Bags : public ::testing::Test {
 protected:
  // The arguments are the id, the kind code, the weight and the full durability. The kind decides
  // the bag: 0, 1 and 9 go to bag 1, 10 to bag 2, 18 to bag 3, 34 and 45 to bag 4, 40 to bag 5,
  // and 48 to none. Other tests rely on the weights and on the 50 of item 1001.
  Bags()
      : items_({MakeKindItem(1001, 0, 3, 50), MakeKindItem(2001, 10, 5), MakeKindItem(3001, 18, 2, 200),
                MakeKindItem(48036, 18), MakeKindItem(4001, 34, 1), MakeKindItem(5001, 40, 7), MakeKindItem(4801, 48),
                MakeKindItem(11178, 9), MakeKindItem(40331, 18), MakeKindItem(40515, 18), MakeKindItem(48012, 18),
                MakeKindItem(47161, 18), MakeKindItem(47160, 18), MakeKindItem(50521, 40), MakeKindItem(50060, 40),
                MakeKindItem(16013, 1), MakeKindItem(3002, 45)}) {}

  // Appends entries to the bag by the add rule.
  void Add(uint16_t id, int n = 1, uint16_t value = 0, uint8_t durability = 1, uint8_t state = 0) {
    // The entries of one call are alike, so later calls that match by value, durability and state
    // meet the first of them. A failed ASSERT leaves this helper but not the calling test.
    for (int i = 0; i < n; ++i) ASSERT_EQ(role.AddBagItem(id, value, durability, state), 1) << id;
  }
  void ReadList(const std::vector<vdtest::ListedItem>& items) {
    const std::string body = vdtest::ItemListBytes(items);
    role.ReadItemList(reinterpret_cast<const uint8_t*>(body.data()), body.size(), 1);
  }
  // Bags are numbered from 1 and stored from 0, so only 1 to 5 may be passed; 0, the answer for an
  // item without a bag, would index outside the array.
  Tvr_Role::TBag& Bag(int b) { return role.FBags[static_cast<size_t>(b - 1)]; }

  // Members are built in this order and destroyed in reverse: the item records are in place before
  // the world exists and outlast it, and the reference to the role can bind because w is already
  // there.
  vdtest::ScopedItemRecords items_;
  vdtest::RequestWorld w;
  Tvr_Role& role = w.role;
};

TEST_F(Bags, TheKindCodeChoosesTheBag) {
  // Id 3002 goes to bag 4 because of its kind 45, whatever its number suggests. Id 60000 has no
  // record in this fixture and falls to bag 1, unlike kind 48, which has no bag.
  const std::pair<uint16_t, int32_t> rows[] = {{1001, 1}, {2001, 2}, {3001, 3}, {4001, 4},
                                               {3002, 4}, {5001, 5}, {4801, 0}, {60000, 1}};
  for (const auto& [id, bag] : rows) EXPECT_EQ(Tvr_Role::BagOfItem(id), bag) << id;
}

TEST_F(Bags, AnItemListOfKind48LeavesTheBagsAndTwiceTheSameIdFillsTwo) {
  ReadList({{4801, 1, 1}, {4801, 2, 2}});
  EXPECT_EQ(role.FTotalFilled, 0);
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(Bag(b).UsedLength, 0);
  // Equal items are not merged: the two 3001 take one entry each. The 5001 goes to bag 5, so the
  // total is 3 and the count without bag 5 is 2.
  ReadList({{3001, 9, 4}, {3001, 9, 4}, {5001, 1, 2}});
  EXPECT_EQ(Bag(3).UsedLength, 2);
  EXPECT_EQ(Bag(3).FilledCount, 2);
  EXPECT_EQ(role.CountItemEntries(3001), 2);
  EXPECT_EQ(role.TotalItemCount(), 3);
  EXPECT_EQ(role.ItemCountNoBag5(), 2);
  EXPECT_EQ(Bag(3).Entries[1].Written, 1);
}

TEST_F(Bags, AFullBagInTheListIsARangeError) {
  // A bag has 515 entries, so the last of these 516 items is the one that finds no room.
  std::vector<vdtest::ListedItem> many(516, {1001, 0, 1});
  EXPECT_THROW(ReadList(many), vd::RangeError);
  EXPECT_EQ(Bag(1).UsedLength, 515) << "the entries read so far stay";
}

TEST_F(Bags, AListLongerThanTheBodyIsRefusedBeforeAnyItem) {
  // The list announces three items but holds the bytes of two. The length is checked up front, so
  // nothing is added, whereas a full bag is noticed in the middle of the reading.
  std::string body = vdtest::ItemListBytes({{1001, 0, 1}, {1001, 0, 1}}, 3);
  EXPECT_THROW(role.ReadItemList(reinterpret_cast<const uint8_t*>(body.data()), body.size(), 1), vd::RangeError);
  EXPECT_EQ(role.FTotalFilled, 0);
}

TEST_F(Bags, FreeCountsByState) {
  Add(3001, 1, 0, 1, 4);
  Add(3001, 1, 0, 1, 0x84);
  Add(3001, 1, 0, 1, 0x80);
  Add(3001, 1, 0, 2, 0);
  Add(3001, 1, 0, 1, 20);
  EXPECT_EQ(role.CountFreeItemEntries(3001), 3) << "4 counts as free in bag 3, 0x84 does not, 0x80 does";
  // Of the four entries with durability 1 just those in states 4 and 0x80 are free, so the exact
  // count is 2; the free entry with durability 2 is left out.
  EXPECT_EQ(role.CountItemExact(3001, 0, 1), 2);
  EXPECT_EQ(role.CountItemWithDurability(3001, 2), 1);
  Add(5001, 3);
  EXPECT_EQ(role.CountFreeItemEntries(5001), 0) << "bag-5 items count 0";
  EXPECT_EQ(role.CountItemExact(5001, 0, 1), 0);
  // The result is 1 although three entries of the item exist, so it is not their number.
  EXPECT_EQ(role.Bag5ItemByte(5001), 1);
  EXPECT_EQ(role.Bag5ItemByte(3001), 0);
}

TEST_F(Bags, CarriedEntriesWeighAndCount) {
  Add(1001, 2);                       // 3 each
  Add(2001, 1, 0, 1, 17);             // use sent: not carried
  Add(2001, 1, 0, 1, 21);             // 5
  Add(5001, 1);                       // 7
  role.FEquip[0] = {4001, 0, 1, 18};  // 1, any state
  EXPECT_EQ(role.CarriedWeight(), 3 + 3 + 5 + 7 + 1);
  EXPECT_EQ(role.CountCarriedItems(false), 5);
  EXPECT_EQ(role.CountCarriedItems(true), 4);
}

TEST_F(Bags, MaxLoadAddsStatsPackItemsSchoolPetAndBase) {
  role.FStrength = 10;
  role.FConstitution = 10;
  role.FBaseLoad = 100;
  EXPECT_EQ(role.MaxLoad(), 180);
  Add(40331, 2);
  Add(40515, 1, 0, 1, 5);  // lent to the waist pack: does not count
  // The second 40331 adds nothing: the load grows by 100, not by 200.
  EXPECT_EQ(role.MaxLoad(), 280) << "each pack item at most once";
  w.ownPlayer.FSchoolId = 15;
  role.FSectSkillLevel = 37;
  EXPECT_EQ(role.MaxLoad(), 280 + 6);
  role.FCurQPet = 2;
  // The current pet is numbered from 1, so 2 means the pet at index 1. It adds 20 to the 286
  // reached so far.
  role.FQPets[1].Kind = 52008;
  EXPECT_EQ(role.MaxLoad(), 306);
  role.FBaseLoad = 65535;
  // The sum passes the range once the base alone is 65535, and this raises an error instead of
  // wrapping to a small load.
  EXPECT_THROW(role.MaxLoad(), vd::RangeError);
}

TEST_F(Bags, GapsCloseAndBeltEntriesAreRepointed) {
  Add(1001, 515 - 100);
  role.CloseBagGaps();
  EXPECT_EQ(Bag(1).UsedLength, 415) << "a bag without holes stays";
  Add(3001, 4);
  Tvr_GameSet pages;  // the belt is a copy of the page on show
  // The global points to a local object, so it has to be null again before the test ends. It is
  // reset before the checks.
  vr_GameSet = &pages;
  pages.ShortcutPage = 1;
  role.PutOnBelt(3, 2);
  // The four entries are alike except for the state: index 2 has state 20 from the belt. State 0
  // is asked for, so the first match is index 0 and the hole opens at the front.
  role.RemoveBagItem(3001, 0, 1, 0);  // index 0
  role.CloseBagGaps();
  vr_GameSet = nullptr;
  EXPECT_EQ(Bag(3).UsedLength, 3);
  EXPECT_EQ(Bag(3).FilledCount, 3);
  EXPECT_EQ(Bag(3).Entries[3].ItemId, 0);
  EXPECT_EQ(Bag(3).Entries[1].State, 20);
  // Closing the hole moves entries 1 to 3 down to 0 to 2. The entry on the belt goes from 2 to 1,
  // and the slot would point to a neighbour if its index were not changed too.
  EXPECT_EQ(role.FBelt[0].EntryIndex, 1) << "the belt slot follows its entry";
}

TEST_F(Bags, ClearingEmptiesBagsBeltAndEquipmentButNotTheWaistPack) {
  Add(1001, 3);
  Bag(1).Entries[0].State = 0x85;
  role.ClearExtraMarks();
  // Only bit 7 is taken away: 0x85 becomes 5, so the state itself survives.
  EXPECT_EQ(Bag(1).Entries[0].State, 5);
  role.FBelt[3].ItemId = 1001;
  role.FEquip[8].ItemId = 1001;
  role.FWaistPack[0].ItemId = 1001;
  role.ClearBags();
  EXPECT_EQ(role.FTotalFilled, 0);
  EXPECT_EQ(Bag(1).UsedLength, 0);
  EXPECT_EQ(Bag(1).Entries[0].ItemId, 0);
  EXPECT_EQ(role.FBelt[3].ItemId, 0);
  EXPECT_EQ(role.FEquip[8].ItemId, 0);
  EXPECT_EQ(role.FWaistPack[0].ItemId, 1001);
}

TEST_F(Bags, AdditionsRefuseAtFiveHundredFifteenEvenWithHoles) {
  Add(1001, 300);
  Add(2001, 215);
  role.RemoveBagItem(1001, 0, 1, 0);
  Add(2001, 1);
  EXPECT_EQ(role.FTotalFilled, 515);
  // The limit of 515 applies to the bags together: 299 entries in bag 1 and 216 in bag 2 use it
  // up, hole or not.
  EXPECT_EQ(role.AddBagItem(1001, 0, 1, 0), 0) << "bag 1 has room below its used length, the character has not";
  EXPECT_EQ(role.AddBagItem(4801, 0, 1, 0), 0);
}

TEST_F(Bags, ARemovedIndexIsReusedWithoutGrowing) {
  // Each entry gets its own value, so that value 3 picks out exactly index 3.
  for (int i = 0; i < 10; ++i) Add(3001, 1, static_cast<uint16_t>(i));
  EXPECT_EQ(role.RemoveBagItem(3001, 3, 1, 0), 1);
  EXPECT_EQ(Bag(3).Entries[3].Value, 3) << "only the id is cleared";
  Add(48012, 1, 7, 2, 0x83);
  // The new entry takes the hole at index 3 rather than index 10, so the used length does not grow
  // and the indexes of the other entries hold.
  EXPECT_EQ(Bag(3).Entries[3].ItemId, 48012);
  EXPECT_EQ(Bag(3).Entries[3].State, 0x83) << "the state byte as given";
  EXPECT_EQ(Bag(3).UsedLength, 10);
  EXPECT_EQ(w.ownMan.FBankItemIndex, 3);
  EXPECT_EQ(role.FLastBag, 3);
  Add(5001);
  EXPECT_EQ(role.FLastBag, 3) << "bag 5 leaves the last bag";
}

TEST_F(Bags, GroupOneItemsWaitForAnEquipmentChange) {
  // State 18 in an equipment slot stands for a running change. While it lasts an item of group 1
  // is refused, so the state is taken back for the addition below and set again for the removal.
  role.FEquip[4].State = 18;
  EXPECT_EQ(role.AddBagItem(11178, 0, 1, 0), 0);
  role.FEquip[4].State = 0;
  Add(11178, 1, 1000, 5, 18);
  role.FEquip[4].State = 18;
  EXPECT_EQ(role.RemoveBagItem(11178, 1000, 5, 0), 1) << "value 1000 matches state 18 while a change runs";
}

TEST_F(Bags, ChangingCountsRemovesNormalAndBeltEntriesBeforeState21) {
  for (uint8_t state : {0, 21, 20, 0, 21}) Add(2001, 1, 4, 1, state);
  // Slot 5 is filled by hand to stand for the entry in state 20, so that the removal has a
  // shortcut to clear.
  role.FBelt[5] = {2001, 4, 1, 1, 2, 0, 1};
  // The states at indexes 0 to 4 are 0, 21, 20, 0, 21. Three are to go: 0, 2 and 3 are taken and
  // the two in state 21 stay. The entries hold value 4 and the call passes 0, so the value is not
  // compared when removing.
  role.ChangeItemCount(2001, -3, 0);
  EXPECT_EQ(role.CountItemEntries(2001), 2);
  EXPECT_EQ(Bag(2).Entries[1].ItemId, 2001);
  EXPECT_EQ(Bag(2).Entries[4].ItemId, 2001);
  EXPECT_EQ(role.FBelt[5].ItemId, 0);
  EXPECT_EQ(Bag(2).FilledCount, 2);
  EXPECT_EQ(role.FTotalFilled, 2);

  role.ChangeItemCount(1001, 2, 9);
  EXPECT_EQ(role.CountItemExact(1001, 9, 50), 2) << "added at full durability";
  // A change of 0 neither adds nor removes.
  role.ChangeItemCount(1001, 0, 9);
  EXPECT_EQ(role.CountItemEntries(1001), 2);
}

TEST_F(Bags, ChangingByFiveAlsoTakesTheState21Entries) {
  for (uint8_t state : {0, 21, 20, 0, 21}) Add(2001, 1, 4, 1, state);
  // Three entries in states 0 and 20 are not enough for five, so the two in state 21 are used as
  // well.
  role.ChangeItemCount(2001, -5, 0);
  EXPECT_EQ(role.CountItemEntries(2001), 0);
  EXPECT_EQ(Bag(2).Entries[1].State, 0) << "state-21 entries lose their state";
  EXPECT_EQ(role.FTotalFilled, 0);
}

TEST_F(Bags, ClassRemovalEmptiesTheMaskedPlacesOfTheOwnSchool) {
  Item3Record a = MakeKindItem(1101, 0);
  a.UseClass = 3;
  a.PoisonLevel = 6;  // the school the item belongs to
  Item3Record b = MakeKindItem(1102, 0);
  b.UseClass = 3;
  b.PoisonLevel = 7;
  Item3Record c = MakeKindItem(3101, 18);
  c.UseClass = 3;
  c.PoisonLevel = 6;
  // The three records differ in one point each: 1102 has another school, 3101 lies in another bag,
  // and 1101 meets every condition. The records last until the end of this test.
  vdtest::ScopedItemRecords items({a, b, c});
  w.ownPlayer.FSchoolId = 6;
  Add(1101, 2, 1, 1, 0x85);
  Add(1102);
  Add(3101);
  role.FEquip[2] = {1101, 1, 1, 0};
  role.FBelt[1] = {1101, 1, 1, 1, 0, 0, 1};
  role.FBelt[2] = {1102, 2, 2, 1, 0, 0, 1};
  role.FWaistPack[4].ItemId = 1101;
  role.RemoveItemsByClass(211, 3, 1);
  EXPECT_EQ(role.CountItemEntries(1101), 0);
  // The state is wiped along with the id, 0x85 included, unlike a plain removal, which leaves the
  // other fields of the entry as they were.
  EXPECT_EQ(Bag(1).Entries[0].State, 0) << "emptied whole";
  EXPECT_EQ(role.CountItemEntries(1102), 1) << "another school";
  EXPECT_EQ(role.CountItemEntries(3101), 1) << "bag 3 is not in mask 211";
  EXPECT_EQ(role.FEquip[2].ItemId, 0);
  EXPECT_EQ(role.FBelt[1].ItemId, 0);
  EXPECT_EQ(role.FBelt[2].Durability, 2) << "a belt slot that does not match stays as it was";
  EXPECT_EQ(role.FWaistPack[4].ItemId, 0);
  // Four entries were added and the two of 1101 are gone. Equipment, belt and waist pack have no
  // part in this total.
  EXPECT_EQ(role.FTotalFilled, 2);
}

TEST_F(Bags, EquippedItemsCountOncePerSlot) {
  role.FEquip[0] = {1001, 0, 3, 0};
  role.FEquip[6] = {1001, 5, 0, 18};
  EXPECT_TRUE(role.HasItemCount(1001, 2, 2));
  EXPECT_FALSE(role.HasItemCount(1001, 3, 2));
  EXPECT_TRUE(role.HasItemCountEx(1001, 2, 2, true)) << "the filter does not apply to slots";
  Add(1001, 1, 0, 50, 2);  // just unequipped: counts in bag 1
  Add(1001, 1, 0, 49, 0);
  // The two slots and the two bag entries make four, including the entry in state 2.
  EXPECT_TRUE(role.HasItemCount(1001, 2, 4));
  EXPECT_TRUE(role.HasItemCountEx(1001, 2, 3, true));
  EXPECT_FALSE(role.HasItemCount(1001, 7, 0));
  EXPECT_FALSE(role.HasItemCount(-1, 1, 5));
}

TEST_F(Bags, TheEndOfADropFallsBackToANormalEntry) {
  Add(1001, 1, 2, 3, 0);
  // No entry is in state 19, so the normal one with the same value and durability is removed in
  // its place.
  role.EndItemState19(1001, 2, 3, true);
  EXPECT_EQ(role.CountItemEntries(1001), 0);
  Add(1001, 1, 2, 3, 19);
  role.EndItemState19(1001, 2, 3, false);
  EXPECT_EQ(Bag(1).Entries[0].State, 0);
  Add(1001, 1, 2, 3, 3);
  // The flag works the other way round here: false removes the entry in state 3 and true returns
  // it to normal, whereas for state 19 true removes and false returns.
  role.EndItemState3(1001, 2, 3, false);
  EXPECT_EQ(role.CountItemEntries(1001), 1);
  Add(1001, 1, 2, 3, 3);
  role.EndItemState3(1001, 2, 3, true);
  // The two are the entry returned from state 19 earlier and the one just returned from state 3.
  EXPECT_EQ(role.CountFreeItemEntries(1001), 2);
}

TEST_F(Bags, ReturningToNormalKeepsBitSeven) {
  Add(1001, 1, 2, 3, 0x94);
  EXPECT_EQ(role.ClearEntryState(1001, 2, 3, 20), 1);
  // 0x94 is bit 7 and state 20. The comparison with 20 ignores the bit and the reset keeps it,
  // which leaves 0x80. The second call finds no entry in state 20 and gives 0.
  EXPECT_EQ(Bag(1).Entries[0].State, 0x80);
  EXPECT_EQ(role.ClearEntryState(1001, 2, 3, 20), 0);
}

TEST_F(Bags, ShortcutsGoWithSingleRemovalsOf48036Only) {
  Tvr_GameSet pages;
  vr_GameSet = &pages;
  Add(48036, 2, 1, 1, 0);
  // Putting an entry on the belt gives it state 20, which the removals below have to name to find
  // it.
  role.PutOnBelt(3, 0);
  role.PutOnBelt(3, 1);
  EXPECT_EQ(role.RemoveBagItem(48036, 1, 1, 20), 1);
  EXPECT_EQ(role.FBelt[0].ItemId, 0) << "its shortcut goes";
  // Five are asked for while one is left; the call takes what there is.
  role.RemoveBagItems(48036, 1, 1, 20, 5);
  EXPECT_EQ(role.FBelt[1].ItemId, 48036) << "removals by number leave the shortcut";
  EXPECT_EQ(role.CountItemEntries(48036), 0);
  Add(16013, 1, 0, 1, 0);
  // Slot 0 became free with the first removal, so this shortcut lands there again. Slot 1 still
  // holds the 48036.
  role.PutOnBelt(1, 0);
  role.RemoveBagItems(16013, 0, 1, 20, 1);
  EXPECT_EQ(role.FBelt[0].ItemId, 0) << "16013 loses its shortcut with any removal";
  vr_GameSet = nullptr;
}

TEST_F(Bags, RemovalsByStateByIndexAndByClass) {
  Add(3001, 3, 0, 1, 17);
  role.RemoveItemsInState(3001, 17, 2);
  EXPECT_EQ(role.CountItemEntries(3001), 1);
  Add(4001, 1, 0, 1, 0);
  role.RemoveBagEntry(4, 0);
  EXPECT_EQ(role.CountItemEntries(4001), 0);
  Add(4001, 1, 0, 1, 5);
  // The new entry fills the hole at index 0, so the call meets the same place again, this time in
  // state 5.
  role.RemoveBagEntry(4, 0);
  EXPECT_EQ(role.CountItemEntries(4001), 1) << "only a free entry goes";
  EXPECT_THROW(role.RemoveBagEntry(5, 0), vd::RangeError);
  // The indexes run from 0 to 514, so 515 is the first one outside.
  EXPECT_THROW(role.RemoveBagEntry(1, 515), vd::RangeError);
}

TEST_F(Bags, ExtraValuesAndUsableEntries) {
  Add(1001, 2, 6, 1, 0);
  role.SetEntryExtraValue(1001, 6, 1, -77);
  // Index 1 is looked at to show that the call goes past the first match. Bit 7 of the state marks
  // an entry that has an extra value.
  EXPECT_EQ(Bag(1).Entries[1].State, 0x80);
  EXPECT_EQ(Bag(1).Entries[1].Extra, -77);
  EXPECT_TRUE(role.IsBagEntryWithExtra(1, 0));
  EXPECT_TRUE(role.IsBagEntryUsable(1, 1));
  Add(47160, 1, 0, 1, 0);
  EXPECT_FALSE(role.IsBagEntryUsable(3, 0)) << "escort goods";
  EXPECT_TRUE(role.IsEscorting());
  EXPECT_EQ(role.EscortGoodsKind(), 47160);
  int32_t bag = 0, index = 0;
  // The id, value and durability fit both entries, but neither is in state 20. Once entry 1 is set
  // to 0x94 it is found, with bit 7 ignored.
  EXPECT_FALSE(role.FindBagItem(1001, 6, 1, bag, index));
  Bag(1).Entries[1].State = 0x94;
  EXPECT_TRUE(role.FindBagItem(1001, 6, 1, bag, index));
  EXPECT_EQ(bag, 1);
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(role.IsBagEntryWithExtra(1, 1)) << "state 20 is not below 16";
}

TEST_F(Bags, The47161IsEscortGoodsForTheCartOnly) {
  Add(47161, 1, 0, 0, 0);
  EXPECT_FALSE(role.IsEscorting());
  EXPECT_EQ(role.EscortGoodsKind(), 0) << "no durability";
  // The durability is set in place, because the goods count as soon as it is not 0.
  Bag(3).Entries[0].Durability = 1;
  EXPECT_EQ(role.EscortGoodsKind(), 47161);
  Add(50521);
  Add(50060);
  EXPECT_EQ(role.Bag5MarkItem(), 2) << "the first of the two decides";
}

}  // namespace
