/*
 * Tests the item table from its stored files to its lookups, along with the suit stone table and
 * the fixed item groups. LoadItemTable reads Item3, then Item4, restores the masked records, adds
 * three built-in items at the end and reads the suit stones. BuildItemIdMap has to run after it,
 * because id lookups go through the map it makes. Slot 0 doubles as the answer for an unknown
 * item, so the tests put a filler there and expect real items from slot 1 on.
 */
#include "data/item_table.h"

#include <gtest/gtest.h>

#include "base/file_log.h"
#include "data/item_lists.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/data_store.h"
#include "support/data_writers.h"
#include "support/temp_dir.h"
#include "support/text_store.h"

namespace {

using vdtest::ItemFile;
using vdtest::MakeItem;

// The first stored record only fills slot 0.
Item3Record Placeholder() {
  return MakeItem(999, "zero");
}

// An empty list means the file is not written at all, which tests a missing file rather than an
// empty one. The loader takes no path, so dir has to exist while this runs.
void LoadWith(const vdtest::TempDir& dir, const std::vector<Item3Record>& item3,
              const std::vector<Item3Record>& item4 = {}) {
  if (!item3.empty()) dir.WriteFile("Dat/Item3.dat", ItemFile(item3));
  if (!item4.empty()) dir.WriteFile("Dat/Item4.dat", ItemFile(item4));
  LoadItemTable();
  BuildItemIdMap();
}

// Gives the fields distinct, mostly large or negative values, so that a swapped, shortened or
// shifted field shows up when the bytes are compared. The description is 204 bytes long: 200
// letters and two GBK characters of two bytes each.
Item3Record FullItem() {
  Item3Record r = MakeItem(41234, GBK("金创药"));
  for (size_t i = 0; i < r.Unused65.size(); ++i) r.Unused65[i] = static_cast<uint8_t>(i + 1);
  r.HqClass = 2;
  r.Kind = 34;
  r.Attrs = {{{30, -5}, {41, 123456}, {-7, 0x7FFFFFFF}}};
  r.NeedArt = 1904;
  r.NeedArtLevel = 120;
  r.EquipSlotKind = 9;
  r.BattleClass = 3;
  r.Byte164 = 0xA4;
  r.NeedRoleType = 2;
  r.NeedKind = 172;
  r.NeedValue = 65000;
  r.Byte172 = 0xAC;
  r.FullDurability = 200;
  r.ItemValue = 3;
  r.TradeClass = 7;
  r.Word177 = 0xB1B2;
  r.Price = -250000;
  r.Weight = 17;
  r.PicNo = 40006;
  r.LookName1.assign("abcdef");
  r.Description.assign(std::string(200, 'd') + GBK("说明"));
  r.Byte449 = 0xC1;
  r.GroundPic.assign("gd071");
  r.PoisonLevel = 90;
  r.LookName2.assign("zyx");
  r.UseClass = 6;
  r.UseValue = 80000501;
  for (size_t i = 0; i < 9; ++i) r.LabaValues[i] = static_cast<uint16_t>(1000 + i);
  r.LabaExtra = 4242;
  for (size_t i = 0; i < r.Extra.size(); ++i) r.Extra[i] = static_cast<uint8_t>(0xF0 - i);
  return r;
}

TEST(ItemTable, StoredRecordIsRestoredFieldByField) {
  vdtest::TempDir dir;
  Item3Record want = FullItem();
  // The record under test has to come second, because slot 0 is not restored.
  LoadWith(dir, {Placeholder(), want});
  // The stored form really differs from the plain one where the loader restores it.
  std::string plain = vdtest::ItemRecordBytes(want), stored = vdtest::StoreItemRecord(plain);
  // Without this check, a writer that stored plain bytes would let a loader that restores nothing
  // pass. The masked parts looked at are bytes 0 to 64 and bytes 130 and 131.
  EXPECT_NE(plain.substr(0, 65), stored.substr(0, 65));
  EXPECT_NE(plain.substr(130, 2), stored.substr(130, 2));

  ASSERT_EQ(ItemSlotOfId(41234), 1);
  const Item3Record& r = ItemTable[1];
  // Comparing the whole record as bytes also covers the fields that are not named below.
  EXPECT_EQ(vdtest::ItemRecordBytes(r), plain);
  EXPECT_EQ(r.Name.str(), GBK("金创药"));
  EXPECT_EQ(r.Attrs[2].Value, 0x7FFFFFFF);
  EXPECT_EQ(r.Price, -250000);
  EXPECT_EQ(r.UseValue, 80000501);
  EXPECT_EQ(r.LabaValues[8], 1008);
}

TEST(ItemTable, SlotZeroKeepsItsStoredFormAndIsNeverFound) {
  vdtest::TempDir dir;
  LoadWith(dir, {MakeItem(500, "first"), MakeItem(501, "second")});
  // Slot 0 is left as stored: its fields still carry the masks.
  EXPECT_NE(ItemTable[0].ItemId, 500);
  EXPECT_NE(ItemTable[0].Name.str(), "first");
  // Zero means not found, so an item in slot 0 cannot be told from a missing one.
  EXPECT_EQ(ItemSlotOfId(500), 0);
  EXPECT_EQ(ItemSlotOfName("first"), 0);
  EXPECT_EQ(ItemSlotOfId(501), 1);
}

TEST(ItemTable, SecondFileFollowsTheFirstAndBuiltInsCloseTheTable) {
  vdtest::TempDir dir;
  Item3Record special = MakeItem(58276, "token");
  // Stored as 1, so the 4 expected below can only come from the loader.
  special.TradeClass = 1;
  // The filler takes slot 0, items 10 and 58276 take 1 and 2, and items 11 and 12 take 3 and 4.
  // The first record of Item4 is an ordinary item, unlike that of Item3. The built-ins then fill 5
  // to 7.
  LoadWith(dir, {Placeholder(), MakeItem(10, "a"), special}, {MakeItem(11, "b"), MakeItem(12, "c")});
  EXPECT_EQ(ItemSlotOfId(10), 1);
  EXPECT_EQ(ItemSlotOfId(11), 3);
  EXPECT_EQ(ItemSlotOfId(12), 4);
  EXPECT_EQ(ItemTable[2].TradeClass, 4);  // item 58276 is always trade class 4

  ASSERT_EQ(ItemTopSlot, 7);
  const Item3Record& chase = ItemTable[5];
  EXPECT_EQ(chase.Name.str(), GBK("江湖追杀令"));
  EXPECT_EQ(chase.ItemId, 48036);
  EXPECT_EQ(chase.Kind, 38);
  EXPECT_EQ(chase.FullDurability, 30);
  EXPECT_EQ(chase.TradeClass, 10);
  EXPECT_EQ(chase.Price, 1);
  EXPECT_EQ(chase.PicNo, 40006);
  EXPECT_EQ(chase.Description.str(), GBK("使用後可以直接飞到所欲追杀对象之身边(限定场景)"));
  EXPECT_EQ(chase.GroundPic.str(), "gd071");
  const Item3Record& ring = ItemTable[6];
  EXPECT_EQ(ring.ItemId, 23052);
  EXPECT_EQ(ring.EquipSlotKind, 8);
  EXPECT_EQ(ring.Byte172, 200);
  EXPECT_EQ(ring.GroundPic.str(), "g1743");
  const Item3Record& coin = ItemTable[7];
  EXPECT_EQ(coin.ItemId, 63057);
  EXPECT_EQ(coin.Kind, 46);
  EXPECT_EQ(coin.Price, 0);
  EXPECT_EQ(coin.PicNo, 36003);
  EXPECT_EQ(coin.Description.str(), GBK("苍岚代币"));
  EXPECT_TRUE(coin.GroundPic.empty());
  EXPECT_EQ(ItemSlotOfName(GBK("幸运宝戒")), 6);
  EXPECT_EQ(ItemSlotOfId(63057), 7);
}

TEST(ItemTable, WithoutItemFilesOnlyTheBuiltInsAreKnown) {
  vdtest::TempDir dir;
  LoadWith(dir, {});
  // Slot 0 stays blank even without files, so the three built-ins take slots 1 to 3.
  EXPECT_EQ(ItemTopSlot, 3);
  EXPECT_EQ(ItemSlotOfId(48036), 1);
  EXPECT_EQ(ItemSlotOfId(63057), 3);
  EXPECT_TRUE(ItemTable[0].Name.empty());
}

TEST(ItemTable, IdMapTieRules) {
  struct Case {
    const char* what;
    const char* firstName;
    const char* secondName;
    uint16_t slot;
  };
  // When two records share an id, a named later one takes it over, and an unnamed later one leaves
  // it with the earlier record.
  const Case cases[] = {
      {"both named: the later wins", "x", "y", 2},
      {"later unnamed: the earlier stays", "x", "", 1},
      {"earlier unnamed: the named later wins", "", "y", 2},
      {"both unnamed: the first stays", "", "", 1},
  };
  for (const auto& c : cases) {
    vdtest::TempDir dir;
    LoadWith(dir, {Placeholder(), MakeItem(777, c.firstName), MakeItem(777, c.secondName)});
    EXPECT_EQ(ItemSlotOfId(777), c.slot) << c.what;
  }
}

TEST(ItemTable, UnknownIdGivesSlotZero) {
  vdtest::TempDir dir;
  LoadWith(dir, {Placeholder(), MakeItem(5, "five")});
  // Starts at a value that is not a possible answer here, which proves that the call sets it to 0.
  uint16_t slot = 99;
  const Item3Record& r = ItemRecordOfId(6, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(&r, &ItemTable[0]);
  // The two lookups differ for an unknown id: ItemRecordOfId falls back to the record in slot 0,
  // while this one gives null, which callers have to test for.
  EXPECT_EQ(FindItemRecord(6), nullptr);
  ASSERT_NE(FindItemRecord(5), nullptr);
  EXPECT_EQ(FindItemRecord(5)->Name.str(), "five");
}

TEST(ItemTable, NameSearchFindsTheHigherSlotFirst) {
  vdtest::TempDir dir;
  LoadWith(dir, {Placeholder(), MakeItem(1, "same"), MakeItem(2, "other"), MakeItem(3, "same")});
  EXPECT_EQ(ItemSlotOfName("same"), 3);
  // The whole name has to match; a beginning is not enough.
  EXPECT_EQ(ItemSlotOfName("sam"), 0);
}

TEST(ItemTable, TrailingPartRecordIsIgnored) {
  vdtest::TempDir dir;
  dir.WriteFile("Dat/Item3.dat", ItemFile({Placeholder(), MakeItem(8, "eight")}) + std::string(100, 'x'));
  LoadItemTable();
  BuildItemIdMap();
  EXPECT_EQ(ItemSlotOfId(8), 1);
  // Item 8 in slot 1 plus three built-ins. The 100 stray bytes are less than a record and take no
  // slot.
  EXPECT_EQ(ItemTopSlot, 4);
}

TEST(ItemTable, ACutLastRecordIsLeftOutWithOneWarning) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  // The logs must exist before the load so that the warning has somewhere to go. They are freed
  // again before the file is read back.
  CreateLogs();
  dir.WriteFile("Dat/Item3.dat",
                ItemFile({Placeholder(), MakeItem(8, "eight")}) + ItemFile({MakeItem(9, "nine")}).substr(0, 300));
  dir.WriteFile("Dat/Item4.dat", ItemFile({MakeItem(10, "ten")}));
  LoadItemTable();
  BuildItemIdMap();
  FreeLogs();
  EXPECT_EQ(ItemSlotOfId(8), 1);
  EXPECT_EQ(ItemSlotOfId(9), 0);
  // The second file goes on from the next whole slot, the built-ins after it.
  EXPECT_EQ(ItemSlotOfId(10), 2);
  EXPECT_EQ(ItemSlotOfId(63057), 5);
  const std::vector<std::string> lines = vdtest::WarningLogLines(dir);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Item3.dat: last record cut short (300 of 566 bytes), left out"), std::string::npos)
      << lines[0];
  EXPECT_TRUE(host->Messages().empty());
}

TEST(ItemTable, MoreRecordsThanTheTableHoldsAreCutWithAWarning) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  CreateLogs();
  // 29,995 + 5 records: two more than fit before the built-in records.
  std::string one = ItemFile({MakeItem(100, "filler")});
  std::string big;
  big.reserve(one.size() * 29995);
  // Single records can be strung together because the file has no header. At 566 bytes each, this
  // makes about 17 MB.
  for (int i = 0; i < 29995; ++i) big += one;
  dir.WriteFile("Dat/Item3.dat", big);
  dir.WriteFile("Dat/Item4.dat", ItemFile({MakeItem(201, "a"), MakeItem(202, "b"), MakeItem(203, "c"),
                                           MakeItem(204, "d"), MakeItem(205, "e")}));
  LoadItemTable();
  BuildItemIdMap();
  // The name has to be fetched while the log still exists, as FreeLogs comes next.
  std::string logName = WarningLog->FileName();
  FreeLogs();
  EXPECT_EQ(ItemTopSlot, 30000);
  // Item3 fills slots 0 to 29994, so items 201 to 203 get 29995 to 29997. The last three slots, up
  // to 30000, are kept for the built-ins, and items 204 and 205 are dropped.
  EXPECT_EQ(ItemSlotOfId(203), 29997);
  EXPECT_EQ(ItemSlotOfId(204), 0);
  EXPECT_EQ(ItemSlotOfId(63057), 30000);
  EXPECT_NE(dir.ReadFile(logName).find("Item4.dat"), std::string::npos);
}

SuitStoneRecord Stone(uint16_t key, uint16_t limit) {
  SuitStoneRecord s;
  s.Key = key;
  s.EnhanceLimit = limit;
  return s;
}

TEST(SuitStones, TableEndsAtKeyZeroOrAHundredRecords) {
  vdtest::TempDir dir;
  dir.WriteFile("Dat/SuitStone.dat",
                vdtest::SuitStoneFile({Stone(61811, 5), Stone(61812, 9)}) + vdtest::SuitStoneFile({Stone(61813, 1)}));
  LoadItemTable();
  EXPECT_EQ(SuitStoneCount, 2);
  // The result counts from 1, so stone 61812 gives 2 and lies at index 1 of the table; -1 means
  // not found. Stone 61813 comes after the closing key 0 and is not read.
  EXPECT_EQ(FindSuitStone(61812), 2);
  EXPECT_EQ(SuitStoneTable[1].EnhanceLimit, 9);
  EXPECT_EQ(FindSuitStone(61813), -1);
  EXPECT_EQ(FindSuitSetEntry(61811), -1);

  std::vector<SuitStoneRecord> many;
  // 120 stones are offered and 100 kept, so key 101 is the first one left out. The count is 100
  // and not 102, as a new load replaces the earlier stones.
  for (uint16_t k = 1; k <= 120; ++k) many.push_back(Stone(k, k));
  dir.WriteFile("Dat/SuitStone.dat", vdtest::SuitStoneFile(many));
  LoadItemTable();
  EXPECT_EQ(SuitStoneCount, 100);
  EXPECT_EQ(FindSuitStone(101), -1);
}

TEST(SuitStones, FileCutShortKeepsTheStonesRead) {
  vdtest::TempDir dir;
  // The false leaves out the closing record with key 0, so reading stops at the end of the file.
  // The three extra bytes are too few for a record and are dropped.
  dir.WriteFile("Dat/SuitStone.dat", vdtest::SuitStoneFile({Stone(7, 1), Stone(8, 2)}, false) + "abc");
  LoadItemTable();
  EXPECT_EQ(SuitStoneCount, 2);
  EXPECT_EQ(FindSuitStone(8), 2);
  // An empty file has to clear the table rather than leave the two stones of the previous load in
  // place.
  dir.WriteFile("Dat/SuitStone.dat", "");
  LoadItemTable();
  EXPECT_EQ(SuitStoneCount, 0);
}

TEST(ItemLists, FixedGroupsAndGrades) {
  struct Case {
    uint16_t id;
    int32_t group, pack, grade, kind;
  };
  // Many ids sit on either side of a range end: 61855 is in group 4 and 61856 in none, 34488 has
  // grade 1 and 34489 has none. No group is -1, whereas no pack, grade or kind is 0. The four
  // items of group 6 are the ones with a pack index, 1 to 4.
  const Case cases[] = {
      {25086, 6, 1, 0, 0},  {26103, 6, 2, 0, 0},  {22097, 6, 3, 0, 0},  {27176, 6, 4, 0, 0},  {11178, 1, 0, 0, 0},
      {26099, 1, 0, 0, 0},  {26100, -1, 0, 0, 0}, {18126, 2, 0, 0, 0},  {11180, 3, 0, 0, 0},  {11184, 3, 0, 0, 0},
      {11185, -1, 0, 0, 0}, {61855, 4, 0, 0, 0},  {61856, -1, 0, 0, 0}, {44121, 5, 0, 0, 0},  {34481, -1, 0, 1, 1},
      {34488, -1, 0, 1, 1}, {34489, -1, 0, 0, 0}, {34913, -1, 0, 1, 1}, {34919, -1, 0, 2, 1}, {34661, -1, 0, 4, 2},
      {34949, -1, 0, 7, 3}, {34361, -1, 0, 8, 3}, {34463, -1, 0, 8, 3}, {34464, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that left kind unset would fail, also for ids
    // without a grade.
    int32_t kind = -9;
    EXPECT_EQ(SpecialItemGroup(c.id), c.group) << c.id;
    EXPECT_EQ(PackItemIndex(c.id), c.pack) << c.id;
    EXPECT_EQ(ItemGradeAndKind(c.id, kind), c.grade) << c.id;
    EXPECT_EQ(kind, c.kind) << c.id;
  }
  // Starts at 5 to show that the call writes 0 when there is no exception.
  int32_t value = 5;
  EXPECT_EQ(ItemTradeException(25086, value), 0);
  EXPECT_EQ(value, 0);
}

}  // namespace
