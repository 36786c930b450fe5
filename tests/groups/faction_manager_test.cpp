// The school table: the fixed schools, the school list, removal, officers,
// the title holders and their rank titles, the switch and the gear flags.
#include "world/people/faction_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/school_names.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/groups_world.h"

namespace {

using vdtest::GroupsWorld;
using vdtest::SchoolRecord;
using vdtest::TitleHolderPayload;
using vdtest::TitleRow;

// Row index (0-based) of a school code in the title-holder table.
size_t RowOf(uint8_t code) {
  for (size_t r = 0; r < kSectCodes.size(); ++r)
    if (kSectCodes[r] == code) return r;
  return 99;
}

TEST(Schools, TheFixedSchoolsAreMadeAtStartAndNamedTenToThirtySeven) {
  Tvr_FactionManager t;
  EXPECT_EQ(t.Count(), 42);
  EXPECT_EQ(t.HighWater(), 42);
  EXPECT_EQ(t.IndexOfFaction(1), 0);
  EXPECT_EQ(t.IndexOfFaction(42), 41);
  EXPECT_EQ(t.IndexOfFaction(43), -1);
  EXPECT_TRUE(t.FactionAt(t.IndexOfFaction(9))->FName.empty());
  EXPECT_TRUE(t.FactionAt(t.IndexOfFaction(38))->FName.empty());
  for (uint16_t id : {10, 37}) EXPECT_EQ(t.FactionAt(t.IndexOfFaction(id))->FName, BuiltInSchoolName(id)) << id;
  for (const auto& gear : t.FGear) EXPECT_FALSE(gear.Open);
  EXPECT_EQ(t.FGear[11].SchoolId, 101);
}

TEST(Schools, AFixedSchoolListedAgainGetsASecondRecordLookupsKeepTheFirst) {
  GroupsWorld w;
  Tvr_Man& man = w.Man(900);
  man.FPlayer->FSchoolId = 50;
  const std::string list = SchoolRecord(700, 3, "Listed", {1, 2, 3, 4, 5, 6, 7, 8}) +
                           SchoolRecord(900, 50, "NewSchoolLong", {}, 12) + std::string(10, 'x');
  w.factions.ParseFactions(2, list);
  EXPECT_EQ(w.factions.Count(), 44);
  EXPECT_EQ(w.factions.IndexOfFaction(3), 2);  // the fixed one
  const Tvr_Faction& second = *w.factions.FactionAt(42);
  EXPECT_EQ(second.FId, 3);
  EXPECT_EQ(second.FName, "Listed");
  EXPECT_EQ(second.FHead, 700);
  EXPECT_EQ(second.FOfficers[7], 8);
  // A name length beyond its 8 bytes of room keeps the room.
  EXPECT_EQ(w.factions.FactionAt(43)->FName, "NewSchoo");
  // The men's and players' school names follow the list.
  EXPECT_EQ(man.FPlayer->FSchoolName, "NewSchoo");
  // A count above the records sent reads only the whole records.
  w.factions.ParseFactions(3, SchoolRecord(1, 60, "A") + std::string(46, '\0'));
  EXPECT_EQ(w.factions.Count(), 45);
}

TEST(Schools, RemovalLowersTheHighWaterCountPastHoles) {
  GroupsWorld w;
  Tvr_FactionManager& t = w.factions;
  for (int32_t id : {100, 101, 102, 103}) t.SetFaction(1, id, "S");  // slots 42..45
  t.RemoveFaction(101);
  t.RemoveFaction(102);
  EXPECT_EQ(t.HighWater(), 46);
  Tvr_Player& member = w.Player(9, "M");
  member.FSchoolId = 103;
  member.FSchoolName = "S";
  t.RemoveFaction(103);
  EXPECT_EQ(t.HighWater(), 43);  // just above slot 42, across both holes
  EXPECT_EQ(t.Count(), 43);
  EXPECT_EQ(member.FSchoolId, 0);
  EXPECT_TRUE(member.FSchoolName.empty());
  // The first hole is filled next.
  EXPECT_EQ(t.AddFaction(104), 43);
  t.RemoveFaction(555);  // unknown: nothing
  EXPECT_EQ(t.Count(), 44);
}

TEST(Schools, AFullTableIsARangeError) {
  Tvr_FactionManager t;
  for (int32_t i = t.HighWater(); i < Tvr_FactionManager::kCapacity; ++i) t.AddFaction(1000 + i);
  EXPECT_THROW(t.AddFaction(5), vd::RangeError);
  EXPECT_EQ(t.Count(), Tvr_FactionManager::kCapacity);
}

TEST(Schools, HeadsAndOfficers) {
  GroupsWorld w;
  Tvr_FactionManager& t = w.factions;
  t.SetFaction(77, 200, "Founded");
  EXPECT_EQ(t.HeadOf(200), 77);
  EXPECT_EQ(t.HeadOf(201), -1);
  EXPECT_TRUE(t.IsHead(200, 77));
  EXPECT_FALSE(t.IsHead(201, 0));
  Tvr_Player& p = w.Player(88, "Officer");
  p.FSchoolId = 200;
  struct Row {
    int32_t place;
    int32_t rank;  // 0: no rank changes
  };
  for (const Row& r : {Row{1, 1}, Row{4, 2}, Row{8, 4}, Row{0, 0}, Row{9, 0}}) {
    Tvr_Faction& s = *t.FactionAt(t.IndexOfFaction(200));
    s.FOfficers.fill(0);
    t.SetOfficer(r.place, 88);
    for (int32_t rank = 1; rank <= 4; ++rank)
      EXPECT_EQ(t.IsOfficer(200, 88, rank), rank == r.rank) << "place " << r.place << " rank " << rank;
  }
  EXPECT_FALSE(t.IsOfficer(201, 88, 1));  // unknown school: false before the rank is looked at
  EXPECT_THROW(t.IsOfficer(200, 88, 0), vd::RangeError);
  EXPECT_THROW(t.IsOfficer(200, 88, 5), vd::RangeError);
  t.ClearHead(200);
  EXPECT_EQ(t.HeadOf(200), 0);
}

TEST(Schools, NoMemberHasARankWhileNoMessageFillsThePairs) {
  Tvr_Faction s;
  for (const int32_t id : {5, 6, 500}) EXPECT_EQ(s.RankOf(id), -1) << id;
}

TEST(Schools, TitleHoldersFillTheirRowsAndCodesAboveHundredEndTheList) {
  GroupsWorld w;
  Tvr_FactionManager& t = w.factions;
  t.FTitleHolders[RowOf(15)][4] = 55;  // beyond the count sent: stays
  t.ParseTitleHolders(TitleHolderPayload({{15, {11, 12}}, {101, {4242}}, {19, {99}}}));
  EXPECT_EQ(t.FTitleHolders[RowOf(15)][0], 11);
  EXPECT_EQ(t.FTitleHolders[RowOf(15)][1], 12);
  EXPECT_EQ(t.FTitleHolders[RowOf(15)][4], 55);
  EXPECT_EQ(w.players.FSelfArtsFirstId, 4242);
  EXPECT_EQ(t.FTitleHolders[RowOf(19)][0], 0);  // after the code 101 entry: not read
  EXPECT_TRUE(t.IsFirstTitleHolder(15, 11));
  EXPECT_FALSE(t.IsFirstTitleHolder(15, 12));
  EXPECT_TRUE(t.HasPost(15, 11, 6));
  // An unknown code stops the list.
  t.ParseTitleHolders(TitleHolderPayload({{16, {1}}, {15, {77}}}));
  EXPECT_EQ(t.FTitleHolders[RowOf(15)][0], 11);
  // An eighth id is a range error; the seven before it stay.
  EXPECT_THROW(t.ParseTitleHolders(TitleHolderPayload({{23, {1, 2, 3, 4, 5, 6, 7, 8}}})), vd::RangeError);
  EXPECT_EQ(t.FTitleHolders[RowOf(23)][6], 7);
}

TEST(Schools, RankTitlesByRowColumnAndFigure) {
  GroupsWorld w;
  Tvr_FactionManager& t = w.factions;
  struct Row {
    uint8_t code;
    size_t column;  // 0-based
    int32_t figure;
    const char* title;  // UTF-8; "" none
  };
  const std::vector<Row> rows = {
      {15, 0, 0, "武圣"},      {23, 4, 0, "玉衡真人"}, {23, 6, 0, "摇光真人"},
      {15, 3, 0, ""},          {26, 6, 0, ""},         {36, 1, 0x80, "首席师姐"},
      {36, 1, 0, "首席师兄"},  {10, 1, 0x80, "长老"},  {19, 0, 0x85, "掌门师姐"},
      {33, 2, 0x80, "三师姐"}, {32, 0, 0x80, "少祖"},  {11, 2, 0xFF, "少侠"},
      {101, 0, 0, ""},
  };
  for (const Row& r : rows) {
    for (auto& row : t.FTitleHolders) row.fill(0);
    t.FTitleHolders[RowOf(r.code)][r.column] = 4000;
    const std::string want = r.title[0] ? ::platform::Utf8ToGbk(r.title) : std::string();
    EXPECT_EQ(t.GetRankTitle(4000, 0, r.figure), want) << int{r.code} << " column " << r.column + 1;
  }
  // Player 0 and the server's listed ids get none.
  t.FTitleHolders[RowOf(15)][0] = 0;
  EXPECT_TRUE(t.GetRankTitle(0, 0, 0).empty());
  t.FTitleHolders[RowOf(15)][0] = 4001;
  w.stage.FListedIds = {4001};
  EXPECT_TRUE(t.GetRankTitle(4001, 0, 0).empty());
}

TEST(Schools, SchoolSwitchAndGearFlags) {
  Tvr_FactionManager t;
  t.ApplySchoolSwitch(1);
  EXPECT_TRUE(t.FSchoolSwitch);
  t.ApplySchoolSwitch(3);
  EXPECT_TRUE(t.FSchoolSwitch);
  t.ApplySchoolSwitch(2);
  EXPECT_FALSE(t.FSchoolSwitch);
  // The arrival rules read the gear table's entries; 24 has none.
  const auto openSchools = [&t] {
    std::vector<uint16_t> open;
    for (const auto& gear : t.FGear)
      if (gear.Open) open.push_back(gear.SchoolId);
    return open;
  };
  t.ApplyGearFlag(1, 23);
  t.ApplyGearFlag(1, 24);
  EXPECT_EQ(openSchools(), std::vector<uint16_t>{23});
  t.ApplyGearFlag(7, 23);
  EXPECT_EQ(openSchools(), std::vector<uint16_t>{23});
  t.ApplyGearFlag(2, 23);
  EXPECT_TRUE(openSchools().empty());
}

}  // namespace
