// The own child's record, bags and equipment, and its automatic item use for
// the own character's inner force.
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/child_records.h"
#include "support/child_world.h"
#include "support/data_writers.h"
#include "world/own/child_manager.h"

namespace {

using Entry = TMarn_ChildManager::TChildBagEntry;

// Items of each child bag: 1001 (bag 1), 2001 (bag 2), 3001..3003 (bag 3),
// the tool 45014 (bag 4), 9001 (kind 48: no bag).
Item3Record PillOf(uint16_t id, int32_t code, int32_t amount, int32_t code2 = 0, int32_t amount2 = 0) {
  // Kind 20 goes to bag 3. The record has two attribute pairs, and a pill built with one pair has
  // zeros in the second.
  Item3Record r = vdtest::MakeKindItem(id, 20, 2);
  r.Attrs[0] = {code, amount};
  r.Attrs[1] = {code2, amount2};
  return r;
}

// MakeKindItem takes id, kind, weight and, for 1001, the full durability 77. The weight and count
// checks below depend on these numbers, so a change here must be carried into them.
std::vector<Item3Record> ChildItems() {
  return {vdtest::MakeKindItem(1001, 3, 5, 77),
          vdtest::MakeKindItem(2001, 12, 1),
          PillOf(3001, 27, 40),
          PillOf(3002, 0x10000 + 27, 40),  // the code is compared as 16 bits
          PillOf(3003, 5, 999, 27, 40),    // the first pair of that code counts
          PillOf(3004, 5, 10),
          vdtest::MakeKindItem(45014, 45, 3),
          vdtest::MakeKindItem(9001, 48, 9)};
}

TEST(ChildBags, TheOwnChildRecordReads308EntriesAndSkipsEmptyOnes) {
  vdtest::ChildWorld w;
  // The records must be in place before the load, because the bag of an entry follows from the
  // kind of its item.
  vdtest::ScopedItemRecords items(ChildItems());
  Tvr_Man& own = w.AddOwnMan(4711);
  own.FSpeed = 300;
  vdtest::OwnChildRecordSpec spec;
  spec.childId = 30004711;
  spec.figure = 4;
  spec.sex = 1;
  spec.x = 640;
  spec.y = 480;
  spec.map = 1000;
  spec.name = GBK("小宝");
  spec.father = "dad";
  spec.mother = "mum";
  // Equipment and bag entries are written as id, value, durability. Index 0 is slot 1, so these
  // fill slots 1, 3 and 6, which show up as looks 0, 1 and 2.
  spec.equip[0] = {1001, 1, 9};
  spec.equip[2] = {2001, 2, 8};
  spec.equip[5] = {45014, 3, 7};
  spec.equip[8] = {1001, 4, 6};  // slot 9: not counted
  spec.bag.assign(308, {1001, 0, 1});
  spec.bag[3] = {0, 5, 5};  // empty: skipped
  spec.bag[307] = {2001, 9, 9};
  spec.innerLimit = 150;
  spec.qiLimit = 90;
  spec.keepResources = 1;
  spec.resources[23] = 0xAB;
  spec.motherId = 12;
  spec.fatherId = 4711;
  spec.guardianId = 12;
  spec.birthday = 34560;
  spec.keptIds = {44151, 0, 0, 0, 0, 0, 0, 0, 0, 44035};
  spec.pickIds = {33002};
  w.children.LoadOwnChild(vdtest::OwnChildRecordBytes(spec));
  TMarn_ChildManager& t = w.children;
  ASSERT_NE(t.FOwnChild, nullptr);
  const TMarn_ChildMan& c = *t.FOwnChild;
  EXPECT_EQ(c.FId, 30004711);
  EXPECT_EQ(c.FName, GBK("小宝"));
  EXPECT_EQ(c.FFigure, 4);
  EXPECT_EQ(c.FSex, 1);
  EXPECT_EQ(c.FMapId, 1000);
  // The record holds no speed; the child takes the 300 set on the own man before the load.
  EXPECT_EQ(c.FSpeed, 300);
  EXPECT_EQ(c.FDir, 4);
  EXPECT_EQ(c.FX, 640);
  EXPECT_EQ(c.FY, 480);
  EXPECT_EQ(c.FLooks[0].ItemId, 1001);
  EXPECT_EQ(c.FLooks[1].ItemId, 2001);
  EXPECT_EQ(c.FLooks[2].ItemId, 45014);
  EXPECT_EQ(c.FLooks[2].Byte, 7);
  EXPECT_EQ(own.FHasChild, 1);
  // 306 bag-1 entries and one bag-2 entry; slots 306..309 of bag 1 stay free.
  EXPECT_EQ(t.CountChildItems(1001, 1), 306);
  // Of the 308 entries, index 3 is empty and index 307 belongs to bag 2, which leaves 306 for bag
  // 1. They are stored without a gap, at 0 to 305.
  EXPECT_EQ(t.FBags[0][305].ItemId, 1001);
  EXPECT_EQ(t.FBags[0][306].ItemId, 0);
  EXPECT_EQ(t.FBags[1][0].ItemId, 2001);
  EXPECT_EQ(t.ChildItemCount(), 307 + 3) << "equipment slots 1..8 only";
  // 306 items of weight 5 and one of weight 1 give 1531. The three counted pieces of equipment add
  // nothing to the weight.
  EXPECT_EQ(t.ChildCarriedWeight(), 306 * 5 + 1);
  EXPECT_EQ(t.FAutoUseLimit, 150);
  EXPECT_EQ(t.FOwnValues.QiLimit, 90);
  EXPECT_EQ(t.FOwnValues.FatherName, "dad");
  EXPECT_EQ(t.FOwnValues.MotherName, "mum");
  EXPECT_EQ(t.FKeepResources, 1);
  EXPECT_EQ(t.FSkillBlock[23], 0xAB);
  EXPECT_EQ(t.FOwnValues.MotherId, 12);
  EXPECT_EQ(t.FOwnValues.FatherId, 4711);
  EXPECT_EQ(t.FGuardianId, 12);
  EXPECT_EQ(t.FOwnValues.Birthday, 34560u);
  EXPECT_EQ(t.FOwnValues.KeptIds, (std::array<uint16_t, 10>{44151, 0, 0, 0, 0, 0, 0, 0, 0, 44035}));
  EXPECT_EQ(t.FOwnValues.PickIds, (std::array<uint16_t, 10>{33002}));

  // A second record while the child is held refreshes only the kept values.
  spec.motherId = 77;
  spec.innerLimit = 160;
  spec.bag.clear();
  spec.x = 10;
  t.LoadOwnChild(vdtest::OwnChildRecordBytes(spec));
  EXPECT_EQ(t.FOwnValues.MotherId, 77);
  EXPECT_EQ(t.FAutoUseLimit, 160);
  EXPECT_EQ(t.CountChildItems(1001, 1), 306) << "bags untouched";
  EXPECT_EQ(c.FX, 640);
}

TEST(ChildBags, AShortOwnChildRecordIsRefusedCleanly) {
  vdtest::ChildWorld w;
  w.AddOwnMan(4711);
  vdtest::OwnChildRecordSpec spec;
  spec.childId = 30004711;
  spec.innerLimit = 150;
  const std::string bytes = vdtest::OwnChildRecordBytes(spec);
  // 1776 bytes are too few for a record. Nothing of it may be applied, so even the limit of 150
  // must not show; bytes after a full record do no harm.
  w.children.LoadOwnChild(bytes.substr(0, 1776));
  EXPECT_EQ(w.children.FOwnChild, nullptr);
  EXPECT_EQ(w.children.FTop, 0);
  EXPECT_EQ(w.children.FAutoUseLimit, 0);
  w.children.LoadOwnChild(bytes + "tail");
  EXPECT_NE(w.children.FOwnChild, nullptr) << "a longer record is read whole";
}

TEST(ChildBags, ATakenToolIsTheEntryOfLowestDurability) {
  vdtest::ChildWorld w;
  vdtest::ScopedItemRecords items(ChildItems());
  for (int32_t mode : {1, 2, 3}) {
    TMarn_ChildManager& t = w.children;
    t.ClearBags();
    t.AddChildItem(45014, 0, 50);
    t.AddChildItem(45014, 0, 20);
    t.AddChildItem(45014, 0, 20);
    // The 99 and 99 match no entry, so for a tool all three modes ignore value and durability.
    // Entries 1 and 2 tie at 20 and the first of them goes. The result is its index, and the gap
    // stays open: entry 2 does not move down.
    EXPECT_EQ(t.TakeChildItem(mode, 45014, 99, 99), 1) << mode;
    EXPECT_EQ(t.FBags[3][0].Durability, 50);
    EXPECT_EQ(t.FBags[3][1].ItemId, 0);
    EXPECT_EQ(t.FBags[3][2].Durability, 20);
  }
}

// Mind the argument order: AddChildItem takes id, value, durability, while TakeChildItem takes
// mode, id, durability, value. MarkChildItem has the new state between value and durability.
TEST(ChildBags, TakingByModeMarkAndEquipState) {
  vdtest::ChildWorld w;
  vdtest::ScopedItemRecords items(ChildItems());
  TMarn_ChildManager& t = w.children;
  t.AddChildItem(1001, 5, 9);
  t.AddChildItem(1001, 5, 9);
  t.AddChildItem(1001, 6, 9);
  EXPECT_EQ(t.TakeChildItem(2, 1001, 9, 5), -1) << "mode 2 wants state 16";
  t.MarkChildItem(1001, 5, 16, 9);
  t.MarkChildItem(1001, 5, 18, 9);
  EXPECT_EQ(t.FBags[0][0].State, 16);
  EXPECT_EQ(t.FBags[0][1].State, 18) << "the first entry in state 0";
  // Entry 2 has value 6 and durability 9 but is still in state 0, so mode 3 passes it over. With
  // value 5 it finds entry 1, which the second mark put in state 18.
  EXPECT_EQ(t.TakeChildItem(3, 1001, 9, 6), -1) << "mode 3 wants value, durability and state 18";
  EXPECT_EQ(t.TakeChildItem(3, 1001, 9, 5), 1);
  // Mode 2 goes by id and state alone: entry 0 has durability 9 and value 5, yet zeros find it.
  EXPECT_EQ(t.TakeChildItem(2, 1001, 0, 0), 0);
  EXPECT_EQ(t.TakeChildItem(1, 1001, 9, 6), 2);
  EXPECT_EQ(t.TakeChildItem(1, 9001, 0, 0), -1) << "no bag";
  t.AddChildItem(9001, 1, 1);
  EXPECT_EQ(t.ChildItemCount(), 0) << "an item without a bag is never kept";
}

TEST(ChildBags, CountsBytesAndPacking) {
  vdtest::ChildWorld w;
  vdtest::ScopedItemRecords items(ChildItems());
  TMarn_ChildManager& t = w.children;
  t.AddChildItem(1001, 1, 4);
  t.AddChildItem(1001, 2, 4);
  t.AddChildItem(1001, 2, 5);
  EXPECT_EQ(t.CountMatchingItems(1, 1001, 0, 0), 3);
  // Counting in mode 2 compares durability and value without asking for state 16, unlike taking in
  // mode 2. Mode 3 finds none because no entry is marked 18.
  EXPECT_EQ(t.CountMatchingItems(2, 1001, 4, 2), 1);
  EXPECT_EQ(t.CountMatchingItems(3, 1001, 4, 2), 0);
  EXPECT_EQ(t.CountMatchingItems(1, 9001, 0, 0), 0);
  EXPECT_EQ(t.FirstEntryOfItem(1, 1001), 0);
  // The last two arguments are the new and the old durability. Just entry 2 has value 2 and
  // durability 5, so it drops to 1. FirstEntryOfItem then moves from 0 to 2, since it picks the
  // lowest durability and the first entry on a tie.
  t.SetChildItemByte(1001, 2, 1, 5);
  EXPECT_EQ(t.FBags[0][2].Durability, 1);
  EXPECT_EQ(t.FirstEntryOfItem(1, 1001), 2);
  t.TakeChildItem(1, 1001, 4, 1);
  // Taking entry 0 leaves a gap that packing closes while keeping the order: the entry of
  // durability 4 moves to 0 and the one of durability 1 to 1.
  t.PackBags();
  EXPECT_EQ(t.FBags[0][0].Value, 2);
  EXPECT_EQ(t.FBags[0][1].Durability, 1);
  EXPECT_EQ(t.FBags[0][2].ItemId, 0);
  // By count: value 0 and the full durability of the record.
  t.AddChildItemsByCount(std::string{static_cast<char>(0xE9), 0x03, 2, 0});
  // E9 03 is 1001, low byte first, and 2, 0 is the count. The new entries have durability 77, so
  // this count leaves out the two older ones.
  EXPECT_EQ(t.CountChildItems(1001, 77), 2);
  // A full bag drops the rest.
  t.AddChildItemsByCount(std::string{static_cast<char>(0xE9), 0x03, static_cast<char>(0xFF), static_cast<char>(0xFF)});
  EXPECT_EQ(t.CountMatchingItems(1, 1001, 0, 0), TMarn_ChildManager::kChildBagEntries);
  t.RemoveChildItems(std::string{static_cast<char>(0xE9), 0x03, 0, 0, 77, 1});  // mode 2: state 16, none
  EXPECT_EQ(t.CountMatchingItems(1, 1001, 0, 0), TMarn_ChildManager::kChildBagEntries);
  // 24 bytes are enough and the extra one is accepted. Had the short block been copied, the first
  // byte would no longer be 7.
  t.SetOwnChildBlock(std::string(24, '\x07') + "x");
  EXPECT_EQ(t.FSkillBlock[0], 7);
  t.SetOwnChildBlock("short");
  EXPECT_EQ(t.FSkillBlock[0], 7) << "a short block is refused";
}

TEST(ChildBags, EquippingSwapsTheSlotAndSlotsOutsideNineNeverIndexIt) {
  vdtest::ChildWorld w;
  vdtest::ScopedItemRecords items(ChildItems());
  w.AddOwnMan(4711);
  TMarn_ChildManager& t = w.children;
  // The id is 30000000 plus the own man's 4711, which is what makes this the own child and sets
  // FOwnChild.
  t.AddChild(30004711);
  t.AddChildItem(2001, 3, 30);
  t.MarkChildItem(2001, 3, 18, 30);
  t.FEquip[2] = {2001, 1, 10};
  // The arguments are child, item, slot, durability, value; the first 3 is the slot and the last
  // the value. Slots count from 1, so slot 3 is FEquip[2]. The entry was marked 18 beforehand, the
  // state that mode 3 of TakeChildItem asks for.
  t.EquipChildItem(30004711, 2001, 3, 30, 3);
  EXPECT_EQ(t.FEquip[2].Value, 3);
  EXPECT_EQ(t.FEquip[2].Durability, 30);
  EXPECT_EQ(t.FOwnChild->FLooks[1].ItemId, 2001);
  EXPECT_EQ(t.FOwnChild->FLooks[1].Byte, 30);
  EXPECT_EQ(t.CountMatchingItems(2, 2001, 10, 1), 1) << "the old item back in the bag";
  EXPECT_EQ(t.CountMatchingItems(2, 2001, 30, 3), 0) << "the equipped entry left the bag";
  t.UnequipChildItem(30004711, 2001, 3, 30, 3);
  EXPECT_EQ(t.FEquip[2].ItemId, 0);
  EXPECT_EQ(t.FOwnChild->FLooks[1].ItemId, 0);
  EXPECT_EQ(t.CountMatchingItems(2, 2001, 30, 3), 1);
  const auto equip = t.FEquip;
  // One below and one above the range 1 to 9, a negative number and the largest byte. Each has to
  // leave all nine slots as they were.
  for (int32_t slot : {0, 10, -1, 255}) {
    t.EquipChildItem(30004711, 1001, slot, 1, 1);
    t.UnequipChildItem(30004711, 1001, slot, 1, 1);
  }
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(t.FEquip[i].ItemId, equip[i].ItemId);
}

struct UseRow {
  int32_t current;
  int32_t sent;        // requests of the first pill
  int32_t leftInBag3;  // of the three pills
};

TEST(ChildBags, ItemsAreUsedForInnerForceUpToTheLimit) {
  // A pill gives 40 and the limit is 150. From 100 the first makes 140 and a second would make
  // 180, so one is used. From 20 the sums are 60, 100 and 140, so all three go. From 120 and 200
  // one is still used: the limit holds back the later pills, not the first.
  const std::vector<UseRow> rows = {{100, 1, 2}, {120, 1, 2}, {200, 1, 2}, {20, 3, 0}};
  for (const UseRow& r : rows) {
    vdtest::ChildWorld w;
    vdtest::ScopedItemRecords items(ChildItems());
    TMarn_ChildManager& t = w.children;
    t.AddChildItem(3001, 7, 3);
    t.AddChildItem(3001, 7, 3);
    t.AddChildItem(3001, 7, 3);
    w.TakeRequests();
    EXPECT_TRUE(t.UseItemsForAttribute(27, r.current, 150)) << r.current;
    // After the two leading bytes come the id 3001 as B9 0B, the value 7 in two bytes, low byte
    // first, and the durability 3.
    const std::string one{static_cast<char>(164), 27, static_cast<char>(0xB9), 0x0B, 7, 0, 3};
    EXPECT_EQ(w.TakeRequests(), std::vector<std::string>(static_cast<size_t>(r.sent), one)) << r.current;
    EXPECT_EQ(t.CountChildItems(3001, 3), r.leftInBag3) << r.current;
  }
}

TEST(ChildBags, PairsCodesAndOtherEntriesOfTheThirdBag) {
  vdtest::ChildWorld w;
  vdtest::ScopedItemRecords items(ChildItems());
  TMarn_ChildManager& t = w.children;
  t.AddChildItem(3004, 0, 1);  // another code: skipped
  t.AddChildItem(3002, 0, 1);  // 16-bit code 27
  t.AddChildItem(3003, 0, 2);  // second pair
  t.AddChildItem(3003, 0, 2);
  w.TakeRequests();
  // Entries are used in bag order, 3002 and then both 3003, for a total of 120. The 999 of the
  // first pair must not be counted: 40 + 999 would pass the limit of 1000 and hold a 3003 back.
  EXPECT_TRUE(t.UseItemsForAttribute(27, 0, 1000));
  const std::vector<std::string> sent = w.TakeRequests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 0xBA);
  EXPECT_EQ(sent[1], sent[2]) << "two identical items: two requests with one payload";
  EXPECT_EQ(t.CountChildItems(3004, 1), 1);
  EXPECT_FALSE(t.UseItemsForAttribute(27, 0, 1000)) << "nothing left";
  EXPECT_TRUE(w.TakeRequests().empty());
}

}  // namespace
