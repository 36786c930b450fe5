/*
 * Checks the questions the scene controller answers from ids, tables and shared globals: which
 * maps belong together, where a map's origin lies, whether contests are closed, and what the own
 * character carries or has learnt. Most tests walk a table of inputs and expected results. Where
 * an answer depends on the own character or the faction manager, the fixture publishes its own
 * objects through the globals, and a test changes those objects or clears a pointer before asking
 * again.
 */
#include "world/scene/scene_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/client/qm.h"
#include "platform/code_page.h"
#include "world/people/faction_manager.h"
#include "support/data_writers.h"
#include "support/own_player.h"
#include "world/own/role.h"

namespace {

// The own character and the faction manager in their globals for one test.
class SceneQueryTest : public ::testing::Test {
 protected:
  SceneQueryTest() {
    vr_Role1 = &role;
    vr_FactionManager = &factions;
    vr_SceneCtrl = &scene;
  }
  // This body runs before the members are destroyed, so the globals are cleared while the objects
  // still exist and no later test finds a dangling pointer.
  ~SceneQueryTest() override {
    vr_Role1 = nullptr;
    vr_FactionManager = nullptr;
    vr_SceneCtrl = nullptr;
  }
  // Appends behind the entries in use; bag is a zero-based index, so bag 4 is Carry(3, ...). An id
  // of 0 takes a place too: {101, 0, 102} puts 102 at index 2, behind a gap.
  void Carry(int bag, std::initializer_list<uint16_t> ids) {
    Tvr_Role::TBag& b = role.FBags[static_cast<size_t>(bag)];
    for (uint16_t id : ids) {
      b.Entries[static_cast<size_t>(b.UsedLength++)].ItemId = id;
      ++b.FilledCount;
    }
  }

  vdtest::ScopedOwnPlayer own;
  Tvr_Role role;
  Tvr_FactionManager factions;
  Tvr_SceneCtrl scene;
};

TEST(MapGroup, GroupsOfTheTableAndTheDefaults) {
  struct Case {
    int32_t map, group;
  };
  // Rows sit at the edges of runs, where an off-by-one shows: 9005 and 9006 split 201 from 202, as
  // five maps share a group there and (9020 - 9001) / 5 + 201 is 204. Ids without a rule of their
  // own fall to map / 100, such as 1236 to 12 and 9021 to 90.
  const Case cases[] = {
      {-5, 106},   {0, 106},    {2, 106},    {99, 106},   {100, 106},  {101, 1},    {1, 101},    {3, 101},
      {8, 28},     {15, 102},   {18, 105},   {20, 111},   {24, 115},   {25, 111},   {37, 111},   {47, 111},
      {28, 112},   {49, 112},   {30, 113},   {51, 113},   {32, 114},   {53, 114},   {34, 115},   {55, 115},
      {35, 106},   {56, 106},   {64, 108},   {1234, 107}, {1235, 107}, {1236, 12},  {4310, 43},  {4311, 46},
      {4399, 46},  {4400, 44},  {4650, 46},  {9001, 201}, {9005, 201}, {9006, 202}, {9020, 204}, {9021, 90},
      {9101, 211}, {9106, 216}, {9111, 251}, {9113, 251}, {9114, 252}, {9151, 351}, {9160, 360}, {9201, 217},
      {9210, 217}, {9211, 218}, {9212, 219}, {9219, 219}, {9501, 221}, {9517, 237}, {9518, 95},  {9601, 121},
      {9605, 125}, {9606, 121}, {9610, 125}, {9611, 125}, {9612, 123}, {9613, 124}, {9701, 121}, {9705, 125},
      {9711, 125}, {9712, 123}, {9713, 124}, {9851, 451}, {9860, 460}, {9861, 98},
  };
  for (const Case& c : cases) EXPECT_EQ(MapGroupOf(c.map), c.group) << "map " << c.map;
}

// Groups are compared, not ids: 99 and 100 both give 106, while 101 gives 1.
TEST(MapGroup, SameGroupPairs) {
  struct Case {
    int32_t a, b;
    bool same;
  };
  const Case cases[] = {
      {4311, 4650, true}, {9601, 9606, true}, {20, 25, true},     {20, 21, false},
      {99, 100, true},    {100, 101, false},  {9612, 9603, true}, {1000, 1099, true},
  };
  Tvr_SceneCtrl scene;
  for (const Case& c : cases) EXPECT_EQ(scene.IsSameMapGroup(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(MapOrigin, KnownMapsAndTheRest) {
  struct Case {
    uint16_t map;
    int32_t x, y;
  };
  const Case cases[] = {
      {4661, 5760, 0}, {4635, 0, 3600},     {4716, 4800, 12600}, {1000, 0, 0}, {2000, 12800, 0},
      {3000, 0, 9600}, {4000, 12800, 9600}, {5000, 25600, 0},    {1234, 0, 0}, {0, 0, 0},
  };
  Tvr_SceneCtrl scene;
  for (const Case& c : cases) {
    // A previous map's origin never survives a lookup.
    scene.FMapOriginX = scene.FMapOriginY = 77;
    // The lookup takes no argument: it reads FMapId and writes both origin fields. No row expects
    // 77, so even the rows at 0, 0 fail if the fields are left alone.
    scene.FMapId = c.map;
    scene.LookUpMapOrigin();
    EXPECT_EQ(scene.FMapOriginX, c.x) << "map " << c.map;
    EXPECT_EQ(scene.FMapOriginY, c.y) << "map " << c.map;
  }
}

// The refusal needs the pair to match: school 10 is refused for battle 24029 and school 11 for
// 11415, yet neither for the other's battle.
TEST_F(SceneQueryTest, ContestSignUpIsRefusedOnlyWhileTheSwitchIsOff) {
  struct Case {
    int32_t school, battle;
    bool refusedWhenOff;
  };
  const Case cases[] = {
      {10, 24029, true}, {11, 11415, true},  {21, 11415, true}, {22, 11415, true},  {12, 55207, true},
      {15, 22021, true}, {19, 21101, true},  {23, 23104, true}, {25, 46046, true},  {26, 52041, true},
      {32, 32019, true}, {33, 33101, true},  {36, 36009, true}, {10, 11415, false}, {11, 24029, false},
      {0, 24029, false}, {99, 24029, false}, {13, 0, false},
  };
  for (const Case& c : cases) {
    role.SetMyFactionId(static_cast<uint16_t>(c.school));
    factions.FSchoolSwitch = false;
    EXPECT_EQ(scene.IsContestSignUpClosed(c.battle), c.refusedWhenOff) << c.school << " " << c.battle;
    factions.FSchoolSwitch = true;
    EXPECT_FALSE(scene.IsContestSignUpClosed(c.battle)) << c.school << " " << c.battle;
  }
}

TEST_F(SceneQueryTest, ContestNpcsAreRefusedOnlyWhileTheSwitchIsOff) {
  const std::string suffix = GBK("门派比武报名");
  struct Case {
    const char* what;
    int32_t kind;
    std::string name;
    bool refusedWhenOff;
  };
  // The kind-21 name is the beginning of the sign-up suffix, so swapping the two texts shows that
  // neither kind accepts the other's. In GBK 0xB0 is a lead byte that pairs with the byte after
  // it, so a plain byte comparison of the ending would wrongly accept the boundary row.
  const std::vector<Case> cases = {
      {"contest NPC", 21, GBK("门派比武"), true},
      {"kind 21 with another name", 21, GBK("门派比武报名"), false},
      {"sign-up NPC of a school", 22, GBK("少林") + suffix, true},
      {"the bare sign-up text", 22, suffix, true},
      {"kind 22 with another name", 22, GBK("门派比武"), false},
      // The suffix's first byte would be the trail byte of the character before it.
      {"suffix not on a character boundary", 22, std::string("\xB0") + suffix, false},
      {"other kind", 23, suffix, false},
  };
  for (const Case& c : cases) {
    factions.FSchoolSwitch = false;
    EXPECT_EQ(scene.IsContestNpcClosed(c.kind, c.name), c.refusedWhenOff) << c.what;
    factions.FSchoolSwitch = true;
    EXPECT_FALSE(scene.IsContestNpcClosed(c.kind, c.name)) << c.what;
  }
}

TEST_F(SceneQueryTest, ContestTestsWithoutTheFactionManagerTreatTheSwitchAsOff) {
  vr_FactionManager = nullptr;
  role.SetMyFactionId(10);
  EXPECT_TRUE(scene.IsContestSignUpClosed(24029));
  EXPECT_TRUE(scene.IsContestNpcClosed(21, GBK("门派比武")));
}

TEST_F(SceneQueryTest, CheckItemListModes) {
  // Items are looked for in the bag of their kind: 103 is a bag-4 item, the
  // others (unknown to the table) go with kind 0 to bag 1.
  vdtest::ScopedItemRecords kinds({vdtest::MakeKindItem(103, 34)});
  Carry(0, {101, 0, 102});
  Carry(3, {103});
  role.FBags[1].Entries[0].ItemId = 104;  // past the bag's count: not carried
  struct Case {
    const char* what;
    std::vector<int16_t> items;
    uint8_t mode;
    bool result;
  };
  // Mode 1 wants every item and so holds for an empty list; mode 2 wants at least one and so fails
  // for it. {104, 102} passes through 102, which lies behind the empty entry, so a 0 must not end
  // the search.
  const std::vector<Case> cases = {
      {"empty list, every", {}, 1, true},          {"empty list, any", {}, 2, false},
      {"empty list, other mode", {}, 0, false},    {"all carried", {101, 103}, 1, true},
      {"one missing", {101, 104}, 1, false},       {"any: one carried", {104, 102}, 2, true},
      {"any: none carried", {104, 105}, 2, false}, {"mode 3", {101}, 3, false},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckItemList(c.items, c.mode), c.result) << c.what;
  vr_Role1 = nullptr;
  EXPECT_TRUE(CheckItemList({}, 1));
  const std::vector<int16_t> one = {101};
  EXPECT_FALSE(CheckItemList(one, 1));
}

// The search covers FSkillCount entries and answers -1 for a skill it does not find. As an id, -1
// is still searched for: its low 16 bits are 65535, which finds level 7.
TEST_F(SceneQueryTest, OwnSkillLevelSearchesTheUsedEntries) {
  role.FSkills[0] = {.Level = 30, .SkillId = 1022};
  role.FSkills[1] = {.Level = 7, .SkillId = 65535};
  role.FSkills[2] = {.Level = 80, .SkillId = 1101};  // past the used count
  role.FSkillCount = 2;
  EXPECT_EQ(OwnSkillLevel(1022), 30);
  EXPECT_EQ(OwnSkillLevel(-1), 7);  // the id's 16 bits
  EXPECT_EQ(OwnSkillLevel(1101), -1);
  EXPECT_EQ(OwnSkillLevel(9999), -1);
  role.FSkillCount = 3;
  EXPECT_EQ(OwnSkillLevel(1101), 80);
  vr_Role1 = nullptr;
  EXPECT_EQ(OwnSkillLevel(1022), -1);
}

// No globals are set up here, so the zeros have to come from constructing the scene alone.
TEST(SceneCtrl, StartsEmpty) {
  Tvr_SceneCtrl scene;
  EXPECT_EQ(scene.FMapId, 0);
  EXPECT_EQ(scene.FSceneKind, 0);
  EXPECT_EQ(scene.FWeatherOn, 0);
  EXPECT_EQ(scene.FSavedWeather, 0);
  EXPECT_EQ(scene.FFlashTime, 0u);
  EXPECT_EQ(scene.FFlashCount, 0);
  EXPECT_EQ(scene.FFoundX, 0);
  EXPECT_EQ(scene.FActionOn, 0);
  EXPECT_EQ(scene.FEffectCount, 0);
  EXPECT_TRUE(scene.FEffects.empty());
  for (const auto& p : scene.ContestPickSlots) EXPECT_EQ(p.ManId, 0);
  for (const auto& r : scene.RoleKindSlots) EXPECT_EQ(r.ManId, 0);
}

TEST(SceneCtrl, LeavingTheBattleEndsTheAwaitedBattle) {
  TQM qm;
  Tvr_SceneCtrl scene;
  // Kept for the end of the test, since QM would otherwise go on pointing away from its earlier
  // object.
  TQM* const before = QM;
  QM = &qm;
  vr_SceneCtrl = &scene;
  scene.FBattleAsked = 1;
  scene.LeaveBattle();
  EXPECT_EQ(scene.FBattleAsked, 0);
  QM = nullptr;
  scene.FBattleAsked = 1;
  scene.LeaveBattle();  // no battlefield manager: nothing to leave
  EXPECT_EQ(scene.FBattleAsked, 1);
  vr_SceneCtrl = nullptr;
  QM = before;
}

}  // namespace
