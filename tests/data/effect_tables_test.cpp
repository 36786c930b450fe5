/*
 * Covers the parser for effect texts and the loaders for the effect, daily login and move map
 * tables. An effect text becomes pairs of a name index and a value, and loading an effect record
 * runs that parser over its four texts. The loader tests write a file into a temporary directory,
 * load it and look records up, then repeat this with missing or cut files. A failed load has to
 * return false and leave the table as it was.
 */
#include <gtest/gtest.h>

#include "data/day_login_item_tb_manager.h"
#include "data/effect_tb_manager.h"
#include "data/plug_in_common.h"
#include "platform/code_page.h"
#include "platform/headless_host.h"
#include "support/data_writers.h"
#include "support/temp_dir.h"

namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Copies just the pairs the parser counted, so a case compares both their number and their
// content.
Pairs Parse(const std::string& text) {
  std::array<EffectPair, EffectRecord::kMaxPairs> pairs{};
  int32_t n = TEffectTBManager::ParseEffectText(text, pairs);
  Pairs out;
  for (int32_t k = 0; k < n; ++k)
    out.emplace_back(pairs[static_cast<size_t>(k)].NameIndex, pairs[static_cast<size_t>(k)].Value);
  return out;
}

TEST(EffectText, ItemsBecomeNameIndexValuePairs) {
  struct Case {
    const char* text;
    Pairs want;
  };
  // An empty item ends the parse, so the text with two semicolons in a row gives one pair, while a
  // closing semicolon changes nothing. An unknown name keeps its value under index 0, and a value
  // that is not a number becomes 0. Eight pairs are the limit: in the last text the ninth item,
  // AddNowLife:9, is dropped.
  const Case cases[] = {
      {"AddMaxLife:100;CheckPlayTime:2", {{5, 100}, {27, 2}}},
      {"AddMaxLife:100;CheckPlayTime:2;", {{5, 100}, {27, 2}}},
      {"AddMaxLife:100;;CheckPlayTime:2", {{5, 100}}},
      {"Mystery:7;CheckPlayTimeLowTo:-3", {{0, 7}, {28, -3}}},
      {"addmaxlife:1", {{0, 1}}},
      {"ResistConditionYulingsan:x1", {{30, 0}}},
      {"nil:4", {{0, 4}}},
      {"", {}},
      {"a:1;a:2;a:3;a:4;a:5;a:6;a:7;AddNowLife:8;AddNowLife:9",
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {6, 8}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.want) << c.text;
}

TEST(EffectText, NameIndexIsExact) {
  EXPECT_EQ(TEffectTBManager::EffectNameIndex("AddMaxLife"), 5);
  EXPECT_EQ(TEffectTBManager::EffectNameIndex("ResistConditionYulingsan"), 30);
  // A trailing space or different case makes the name unknown, and unknown names give 0.
  EXPECT_EQ(TEffectTBManager::EffectNameIndex("AddMaxLife "), 0);
  EXPECT_EQ(TEffectTBManager::EffectNameIndex("ADDMAXLIFE"), 0);
}

TEST(EffectTable, LoadReadsTheRecordsAndParsesAllFourTexts) {
  vdtest::TempDir dir;
  vdtest::EffectFields a;
  a.id = 80000101;
  a.kind = 14;
  a.kindName = GBK("狂暴");
  a.name = GBK("新狂暴丹");
  a.startText = GBK("你服下了狂暴丹");
  a.texts = {"CheckPlayTime:2;AddMaxLife:100", "NewKuangBaoDan:30", "",
             "OddsResistLv:1;OddsResistValue:2;ReliefDamageRate:3"};
  a.storedCounts = {7, 7, 7, 7};  // replaced by the parse
  a.value1825 = 1825;
  vdtest::EffectFields b;
  b.id = 80000102;
  // Only the name differs from the first record, so the name shows which of the two a search
  // returns.
  vdtest::EffectFields dup = a;
  dup.name = "later";
  dir.WriteFile("dat/Effect.dat", vdtest::EffectFile({a, b, dup}));

  TEffectTBManager t;
  // The file was written with a forward slash and is opened with a backslash, so the loader has to
  // accept that form of the path. Path() must end in a separator, as none is added here.
  ASSERT_TRUE(t.LoadFromFile(dir.Path() + "dat\\Effect.dat"));
  ASSERT_EQ(t.Count(), 3);
  const EffectRecord* r = t.FindEffect(80000101);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Name.str(), GBK("新狂暴丹"));  // the first of two with one id
  EXPECT_EQ(r->Kind, 14);
  EXPECT_EQ(r->KindName.str(), GBK("狂暴"));
  EXPECT_EQ(r->StartText.str(), GBK("你服下了狂暴丹"));
  EXPECT_EQ(r->Value1825, 1825);
  // The counts follow the texts: two items, one, none for the empty text, and three. The stored
  // sevens must not survive, or readers would run past the parsed pairs.
  EXPECT_EQ(r->PairCounts, (std::array<int32_t, 4>{2, 1, 0, 3}));
  EXPECT_EQ(r->Pairs[0][0].NameIndex, 27);
  EXPECT_EQ(r->Pairs[0][1].Value, 100);
  EXPECT_EQ(r->Pairs[1][0].NameIndex, 1);
  EXPECT_EQ(r->Pairs[3][2].NameIndex, 18);
  // Byte 8 of the raw record holds the length of the kind name.
  EXPECT_EQ(r->Raw[8], r->KindName.size());  // the stored bytes stay available
  EXPECT_EQ(t.FindEffect(12345), nullptr);
}

TEST(EffectTable, MissingOrTruncatedFileFailsAndKeepsTheTable) {
  vdtest::TempDir dir;
  vdtest::EffectFields a;
  a.id = 1;
  TEffectTBManager t;
  EXPECT_FALSE(t.LoadFromFile(dir.Path() + "dat\\Effect.dat"));
  EXPECT_EQ(t.FindEffect(1), nullptr);
  dir.WriteFile("dat/Effect.dat", vdtest::EffectFile({a}));
  ASSERT_TRUE(t.LoadFromFile(dir.Path() + "dat\\Effect.dat"));
  // The file holds one record but claims two, then a negative number, then a count whose size in
  // bytes would overflow 32 bits. The record from the good load has to stay findable after each
  // attempt.
  for (int32_t count : {2, -1, 0x7FFFFFFF}) {
    std::string bytes = count == -1 ? std::string("\xFF\xFF\xFF\xFF", 4) : vdtest::EffectFile({a}, count);
    dir.WriteFile("dat/Effect.dat", bytes);
    EXPECT_FALSE(t.LoadFromFile(dir.Path() + "dat\\Effect.dat")) << count;
    EXPECT_NE(t.FindEffect(1), nullptr) << count;
  }
  // Shorter than the four-byte count itself, so not even the number of records can be read.
  dir.WriteFile("dat/Effect.dat", "\x01\x00");
  EXPECT_FALSE(t.LoadFromFile(dir.Path() + "dat\\Effect.dat"));
}

// Reward 1 is left at its default, so a loader that closed the gap would put the second item in
// the wrong place.
DayLoginRecord Day(int32_t day, uint16_t item) {
  DayLoginRecord d;
  d.Day = day;
  d.Rewards[0] = {item, 1};
  d.Rewards[2] = {static_cast<uint16_t>(item + 1), 3};
  return d;
}

TEST(DayLoginTable, LoadFindAndHighestDay) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  // Day 2 is stored twice to show that the first record wins: item 20, not 21. The highest day is
  // 7 although there are four records, so it comes from the days and not from the count.
  dir.WriteFile("dat/DayLoginItem.dat", vdtest::DayLoginFile({Day(0, 5), Day(2, 20), Day(7, 70), Day(2, 21)}));
  TDayLoginItemTBManager t;
  ASSERT_TRUE(t.LoadFromFile(dir.Path() + "dat\\DayLoginItem.dat"));
  EXPECT_EQ(t.MaxDay(), 7);
  // The file does hold a record for day 0, but a search for 0 finds nothing.
  EXPECT_EQ(t.FindDay(0), nullptr);
  ASSERT_NE(t.FindDay(2), nullptr);
  EXPECT_EQ(t.FindDay(2)->Rewards[0].ItemId, 20);
  EXPECT_EQ(t.FindDay(2)->Rewards[2].ItemId, 21);
  EXPECT_EQ(t.FindDay(2)->Rewards[2].Count, 3);
  EXPECT_EQ(t.FindDay(3), nullptr);
  EXPECT_TRUE(host->Messages().empty());

  uint8_t low = 0, high = 0;
  // 0x0105 splits into low byte 5 and high byte 1.
  TDayLoginItemTBManager::SplitWord(0x0105, low, high);
  EXPECT_EQ(low, 5);
  EXPECT_EQ(high, 1);
}

TEST(DayLoginTable, MissingOrTruncatedFileIsReportedAndFails) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  TDayLoginItemTBManager t;
  EXPECT_FALSE(t.LoadFromFile(dir.Path() + "dat\\DayLoginItem.dat"));
  // One record is written but three are claimed. Both failures add a message, which makes two, and
  // the highest day stays 0.
  dir.WriteFile("dat/DayLoginItem.dat", vdtest::DayLoginFile({Day(1, 5)}, 3));
  EXPECT_FALSE(t.LoadFromFile(dir.Path() + "dat\\DayLoginItem.dat"));
  ASSERT_EQ(host->Messages().size(), 2u);
  EXPECT_EQ(host->Messages()[0].text, "DayLoginItem.Dat Not Found");
  EXPECT_EQ(t.MaxDay(), 0);
}

TEST(MoveMapTable, LoadKeepsFileOrderAndFields) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  MoveMapRecord group, place;
  group.GroupFlag = 1;
  group.Name.assign(GBK("城镇"));
  place.Index = 99;
  place.Name.assign(GBK("客栈"));
  place.MapId = 6457;
  place.X = 120;
  place.Y = -4;
  // A mark far into the part without named fields, which shows that these bytes are read and that
  // the record layout has not shifted.
  place.Rest[140] = 0x5A;
  dir.WriteFile("dat/PlugIn_MoveMap.dat", vdtest::MoveMapFile({group, place}));
  TPlugIn_Common t;
  ASSERT_EQ(t.Records.size(), 1u);  // one empty record before any load
  ASSERT_TRUE(t.LoadFromFile(dir.Path() + "dat\\PlugIn_MoveMap.dat"));
  ASSERT_EQ(t.Records.size(), 2u);
  EXPECT_EQ(t.Records[0].GroupFlag, 1);
  EXPECT_EQ(t.Records[0].Name.str(), GBK("城镇"));
  EXPECT_EQ(t.Records[1].Index, 99);
  EXPECT_EQ(t.Records[1].Name.str(), GBK("客栈"));
  EXPECT_EQ(t.Records[1].MapId, 6457);
  EXPECT_EQ(t.Records[1].X, 120);
  EXPECT_EQ(t.Records[1].Y, -4);
  EXPECT_EQ(t.Records[1].Rest[140], 0x5A);
  EXPECT_TRUE(host->Messages().empty());
}

TEST(MoveMapTable, MissingOrTruncatedFileLeavesTheTable) {
  platform::ScopedHeadlessHost host;
  vdtest::TempDir dir;
  TPlugIn_Common t;
  EXPECT_FALSE(t.LoadFromFile(dir.Path() + "dat\\PlugIn_MoveMap.dat"));
  dir.WriteFile("dat/PlugIn_MoveMap.dat", vdtest::MoveMapFile({MoveMapRecord{}}, 2));
  EXPECT_FALSE(t.LoadFromFile(dir.Path() + "dat\\PlugIn_MoveMap.dat"));
  EXPECT_EQ(t.Records.size(), 1u);
  ASSERT_EQ(host->Messages().size(), 2u);
  // The second message belongs to the cut file, which is reported with the same words as a missing
  // one. The single empty record from construction is still there.
  EXPECT_EQ(host->Messages()[1].text, "PlugIn_MoveMap.dat Not Found");
}

}  // namespace
