// The own character's arrival, mount and work rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/walk_world.h"
#include "ui/cursor.h"
#include "world/own/role.h"
#include "world/people/faction_manager.h"
#include "world/people/horse.h"
#include "world/people/player_manager.h"

namespace {

std::string ContestRequest(int sub, int school) {
  return vdtest::RequestPattern().Byte(155).Byte(sub).Word(school).Build();
}

TEST(ArrivalRules, SchoolGearOnHomeAndReturnMaps) {
  struct Row {
    const char* what;
    uint16_t map, school;
    bool gearOpen;
    uint16_t bag1Item;
    int32_t filled;
    std::vector<std::string> requests;
    std::vector<std::string> notices;
  } rows[] = {
      {"home 1713, open, old item carried", 1713, 15, true, 11128, 0, {}, {}},
      {"home 1713, open", 1713, 15, true, 0, 0, {ContestRequest(9, 15)}, {}},
      {"home 1713, closed", 1713, 15, false, 0, 0, {}, {}},
      {"school 10 on 1713 (home 1710)", 1713, 10, true, 0, 0, {}, {}},
      {"home 1713, full bags",
       1713,
       15,
       true,
       0,
       386,
       {ContestRequest(9, 15)},
       {GBK("身上物品太多，门派装备可能放不下")}},
      {"return on 4000", 4000, 23, false, 14050, 0, {ContestRequest(10, 23)}, {}},
      {"4000 without old items", 4000, 23, false, 0, 0, {}, {}},
      {"4000, a school without home", 4000, 11, false, 14050, 0, {}, {}},
      {"founded school on 1744", 1744, 120, true, 0, 0, {ContestRequest(9, 120)}, {}},
      {"founded school on 1744, closed", 1744, 120, false, 0, 0, {}, {}},
      {"founded school on 2000", 2000, 120, false, 18057, 0, {ContestRequest(10, 120)}, {}},
  };
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Man& own = w.PlaceOwn(5, 100, 100);
    own.FPlayer->FSchoolId = r.school;
    w.scene.FMapId = r.map;
    for (auto& gear : w.factions.FGear)
      if (gear.SchoolId == r.school) gear.Open = r.gearOpen;
    if (r.school > 100) w.factions.FGear[11] = {static_cast<uint16_t>(r.school), r.gearOpen};
    if (r.bag1Item != 0) vdtest::FillRoleBag(w.role, 1, {{r.bag1Item, 1, 10, 0}});
    w.role.FTotalFilled = r.filled;
    w.Requests();
    w.role.CheckSchoolEquipment();
    EXPECT_EQ(w.Requests(), r.requests) << r.what;
    EXPECT_EQ(w.notices, r.notices) << r.what;
  }
}

TEST(ArrivalRules, MountAllowedHereByMap) {
  struct Row {
    int32_t map;
    bool allowed;
  } rows[] = {{3000, false}, {3001, true},  {9000, false}, {10000, true}, {0, false},   {9151, false},
              {9350, false}, {9352, false}, {9353, true},  {9825, false}, {9826, true}, {9854, false}};
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  EXPECT_FALSE(w.role.MountAllowedHere(3001)) << "no horse";
  own.Mount(0);
  own.StartRiding();
  for (const Row& r : rows) EXPECT_EQ(w.role.MountAllowedHere(r.map), r.allowed) << r.map;
}

TEST(ArrivalRules, SyncMountGivesTheRecordsHorse) {
  vdtest::WalkWorld w;
  Tvr_Man& own = w.PlaceOwn(5, 100, 100);
  w.role.FHorseLevel = 3;
  w.role.FHorseName = "Ned";
  w.role.FHorseFood = 99;
  w.role.FHorseFoodMax = 500;
  w.role.FHorseExp = 1234;
  w.role.SyncMountToMan();
  ASSERT_NE(own.FHorse, nullptr);
  EXPECT_EQ(own.FHorse->FKind, 2);
  EXPECT_EQ(own.FHorse->GetName(), "Ned");
  EXPECT_EQ(own.FHorse->FFood, 99);
  EXPECT_EQ(own.FHorse->FFoodMax, 500);
  EXPECT_EQ(own.FHorse->FExperience, 1234u);
  w.role.FHorseLevel = 0;
  w.role.SyncMountToMan();
  EXPECT_EQ(own.FHorse, nullptr);
}

TEST(ArrivalRules, ToolWorkCarriesTheToolUnlessWorkMode4) {
  struct Row {
    uint8_t mode;
    int32_t phase;
    int durability, value, item;
  } rows[] = {{1, 1, 7, 300, 45010}, {4, 2, 0, 0, 0}, {2, 3, 7, 300, 45010}};
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Cursor cursor;
    vr_Cursor = &cursor;
    cursor.WorkAreaKind = r.mode;
    cursor.WorkAreaNo = 5;
    w.role.FToolId = 45010;
    w.role.FToolValue = 300;
    w.role.FToolByte = 7;
    w.sender.SetSerial(40);
    w.Requests();
    w.role.SendToolWork(r.phase);
    const std::string want = vdtest::RequestPattern()
                                 .Byte(160)
                                 .Byte(32)
                                 .Serial()
                                 .Byte(r.phase)
                                 .Byte(r.mode)
                                 .Word(r.durability)
                                 .Word(r.value)
                                 .Word(r.item)
                                 .Byte(5)
                                 .Check()
                                 .Build(w.sender.GetSerial());
    EXPECT_EQ(w.Requests(), std::vector<std::string>{want}) << int(r.mode);
    EXPECT_EQ(cursor.WorkAreaKind, r.phase == 3 ? 0 : r.mode);
    EXPECT_EQ(cursor.WorkAreaNo, r.phase == 3 ? 0 : 5);
    vr_Cursor = nullptr;
  }
}

TEST(ArrivalRules, KeptTargetItemsByNpcKind) {
  struct Row {
    int32_t npc;
    int32_t item;
    bool fits;
  } rows[] = {{41001, 45013, true},  {41026, 45025, true}, {41010, 45019, true},
              {41055, 45013, false}, {41029, 45022, true}, {41037, 45012, true},
              {41037, 45013, false}, {0, 45012, false},    {41099, 45012, false}};
  for (const Row& r : rows) {
    vdtest::WalkWorld w;
    Tvr_Cursor cursor;
    vr_Cursor = &cursor;
    const int32_t npc = r.npc;
    cursor.World.HoverNpcKind = [npc] { return npc; };
    w.role.FTargetItemId = r.item;
    EXPECT_EQ(w.role.KeptItemFitsTargetNpc(), r.fits) << r.npc << " " << r.item;
    vr_Cursor = nullptr;
  }
}

TEST(ArrivalRules, MarriageAnswers) {
  vdtest::WalkWorld w;
  w.Requests();
  MarriageChoiceAnswered(false, 0);
  EXPECT_TRUE(w.Requests().empty());
  MarriageChoiceAnswered(true, 0);
  EXPECT_EQ(w.Requests(), std::vector<std::string>{vdtest::RequestPattern().Byte(138).Byte(1).Build()});
  Tvr_Cursor cursor;
  vr_Cursor = &cursor;
  MarriageChoiceAnswered(true, 1);
  EXPECT_EQ(w.notices, std::vector<std::string>{GBK("请慎重点选你的结婚对象")});
  vr_Cursor = nullptr;
}

}  // namespace
