// The own character's record: attributes by code with their widths and side
// effects, the slot values, the condition tests, the status bytes of the own
// man, the equipment requirements and the action throttle.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/game_set.h"
#include "base/frame_tick.h"
#include "battle/engine/qm_fight.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "support/battle_state_builder.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/request_pattern.h"
#include "support/request_world.h"
#include "windows/items/item_form.h"
#include "world/own/child_manager.h"

using vdtest::RequestPattern;

namespace {

// The own character in the request world, with a battle, the options and
// the own child to switch on per test.
class RoleRecord : public ::testing::Test {
 protected:
  // The fixed tick makes waiting times exact: tests add to FrameTick by hand and can stand right
  // on a limit or one past it.
  RoleRecord() {
    vr_GameSet = &options;
    vr_ChildManager = &children;
    FrameTick = 100000;
  }
  // The globals point at members of the fixture, so they are cleared before those members are
  // destroyed. QMFight is cleared too, since a test may have started a battle.
  ~RoleRecord() override {
    vr_GameSet = nullptr;
    vr_ChildManager = nullptr;
    QMFight = nullptr;
  }
  // Until this is called a test runs outside a battle. It may be called again in the same test to
  // switch to another battle kind.
  void StartBattle(uint8_t kind = 1) {
    vdtest::SetUpBattleFromEntry(fight, kind);
    QMFight = &fight;
  }

  // The world must come before the role, which is a reference into it: members are initialised in
  // the order they are declared.
  vdtest::RequestWorld w;
  Tvr_Role& role = w.role;
  Tvr_GameSet options;
  TMarn_ChildManager children;
  TQM_Fight fight;
};

// The timers are made with their lengths but wait for their item or the
// server: none runs before it is started.
TEST_F(RoleRecord, CreateMakesTheTimersStoppedAndTheBattleChoice) {
  EXPECT_EQ(role.FFactionBattleChoice, 1);
  for (const KTime* t : {role.FAuraPillTimer.get(), role.FTrainingPillTimer.get(), role.FInnerPillTimer.get(),
                         role.FStatusTimer.get()}) {
    // This has to be an ASSERT, because the next line reads through the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FRunning, 0);
  }
  EXPECT_EQ(role.FAuraPillTimer->FLength, 1200);
  EXPECT_EQ(role.FTrainingPillTimer->FLength, 7200);
  EXPECT_EQ(role.FStatusTimer->FLength, 300);
  EXPECT_FALSE(role.FSyncInfo.ExchangeReceived);
  EXPECT_EQ(role.FMoney, 0u);
}

TEST_F(RoleRecord, EachCodeIsTestedAgainstTheWidthOfItsField) {
  // The values are 64 bits wide so that a row can hold a negative number as well as one just above
  // 32 unsigned bits. Code 43 takes 4000000000 but neither -1 nor 4294967296, while code 23 ends
  // at 2147483647.
  struct Case {
    uint16_t code;
    int64_t value;
    bool stored;
  } cases[] = {
      {69, 40000, false},     {69, -32768, true},      {80, 32767, true},       {80, 32768, false},
      {43, 4000000000, true}, {43, -1, false},         {43, 4294967296, false}, {30, 255, true},
      {30, 256, false},       {37, -1, false},         {21, 65535, true},       {22, 65536, false},
      {23, 2147483647, true}, {23, 2147483648, false}, {24, -2147483648, true}, {60, 4294967295, true},
      {61, -5, false},        {180, 50, true},         {255, 4294967295, true}, {246, -7, true},
      {251, 300, false},      {65, 65536, false},      {70, -1, false},
  };
  // The rows run in order on one record, so the checks below see the last accepted value for each
  // code. For code 43 two refused values follow the accepted one, and 4000000000 must still be
  // there.
  for (const Case& c : cases) {
    if (c.stored) {
      EXPECT_NO_THROW(role.SetAttribute(c.code, c.value)) << c.code << " " << c.value;
    } else {
      EXPECT_THROW(role.SetAttribute(c.code, c.value), vd::RangeError) << c.code << " " << c.value;
    }
  }
  EXPECT_EQ(role.FGoodEvil, -32768) << "a refused value leaves the field as it was";
  EXPECT_EQ(role.FCombatExp, 4000000000u);
  EXPECT_EQ(role.FMoney, 4294967295u);
  EXPECT_EQ(role.FCode255, 4294967295u);
  EXPECT_EQ(role.FMaxQi, 2147483647);
  // The lowest int is written as a difference because 2147483648 itself does not fit an int.
  EXPECT_EQ(role.FQi, -2147483647 - 1);
  EXPECT_EQ(role.FSkillTendency, 32767);
  EXPECT_EQ(role.FCode246, -7);
  EXPECT_EQ(role.FSkillCount, 50);
}

// A code without a field is dropped silently, while a value too wide for an existing field throws.
TEST_F(RoleRecord, CodesWithoutAFieldChangeNothing) {
  role.SetAttribute(53, 70);  // only the conditions reach the base load
  role.SetAttribute(29, 70);
  role.SetAttribute(300, 70);
  EXPECT_EQ(role.FBaseLoad, 0);
}

TEST_F(RoleRecord, IdsLiveInTheOwnPlayerRecordAndThePkValueInTheOwnMan) {
  // Codes 65, 70 and 75 are written to the player's record, and the My... readers fetch them from
  // there, so the role needs no second copy that could fall out of step.
  role.SetAttribute(65, 12);
  role.SetAttribute(70, 300);
  role.SetAttribute(75, 9);
  EXPECT_EQ(w.ownPlayer.FSchoolId, 12);
  EXPECT_EQ(w.ownPlayer.FOrgId, 300);
  EXPECT_EQ(w.ownPlayer.FPartyId, 9);
  EXPECT_EQ(role.MyFactionId(), 12);
  EXPECT_EQ(role.MyOrgId(), 300);
  EXPECT_EQ(role.MyPartyId(), 9);
  w.ownPlayer.SetName("Hero");
  EXPECT_EQ(role.MyName(), "Hero");

  role.SetAttribute(56, 3);
  EXPECT_EQ(role.FPkValue, 3);
  EXPECT_EQ(w.ownMan.FKillValue, 3);
  role.SetAttributeByCondition(56, 5);
  EXPECT_EQ(role.FPkValue, 5);
  EXPECT_EQ(w.ownMan.FKillValue, 3) << "the condition store has no side effect";

  role.SetMyId(4711);
  EXPECT_EQ(role.FMyId, 4711);
}

// The limit depends on the maximum: below 80 counts as low up to a maximum of 600, below 300 from
// 601 to 1200, and below 600 above that. A maximum of 0 does not fall into the first band, since
// 599 is still low there.
TEST(EssenceLow, ThresholdsByMaximum) {
  EXPECT_TRUE(EssenceLow(600, 79));
  EXPECT_FALSE(EssenceLow(600, 80));
  EXPECT_TRUE(EssenceLow(601, 299));
  EXPECT_FALSE(EssenceLow(1200, 300));
  EXPECT_TRUE(EssenceLow(0, 599));
  EXPECT_TRUE(EssenceLow(1201, 599));
  EXPECT_FALSE(EssenceLow(1201, 600));
}

TEST_F(RoleRecord, InnerForceLetsTheOwnChildUseItemsInMostBattles) {
  // Pills of 40 inner force in the child's third bag.
  Item3Record pill = vdtest::MakeKindItem(3001, 20);
  pill.Attrs[0] = {27, 40};
  vdtest::ScopedItemRecords items({pill});
  // The own child's id is the own man's id plus 30000000.
  children.FOwnChild = children.ChildAt(children.AddChild(30000000 + w.ownMan.FId));
  for (int i = 0; i < 3; ++i) children.AddChildItem(3001, 0, 1);
  children.FAutoUseLimit = 150;
  // This drops the requests made while setting up, so that a later Take returns those caused by
  // the attribute changes.
  w.Take();
  auto pillsLeft = [&] { return children.CountChildItems(3001, 1); };
  role.SetAttribute(27, 100);
  EXPECT_EQ(pillsLeft(), 3) << "no battle";
  StartBattle(6);
  role.SetAttribute(27, 100);
  EXPECT_EQ(pillsLeft(), 3) << "battle kind 6";
  StartBattle(40);
  role.SetAttribute(27, 151);
  EXPECT_EQ(pillsLeft(), 3) << "above the limit";
  // A value equal to the limit still triggers. One pill makes 150 + 40 = 190, which is above 150,
  // so the second and third pill stay in the bag.
  role.SetAttribute(27, 150);
  EXPECT_EQ(pillsLeft(), 2) << "150 + 40 passes the limit: the first pill alone";
  // The item id travels low byte first: 3001 is 0x0BB9, hence B9 0B. The 27 before it is the
  // attribute code of inner force.
  const std::string use{static_cast<char>(164), 27, static_cast<char>(0xB9), 0x0B, 0, 0, 1};
  const std::vector<std::string> sent = w.Take();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), use), 1);
  EXPECT_EQ(fight.StatusSyncWanted, 1);
  children.FOwnChild = nullptr;
  role.SetAttribute(27, 10);
  EXPECT_EQ(pillsLeft(), 2) << "no own child";
}

TEST_F(RoleRecord, StudyPointsConvertOnlyInBattleWithTheOptionAndTheItem) {
  vdtest::ScopedItemRecords items({vdtest::MakeKindItem(58264, 18), vdtest::MakeKindItem(63523, 34)});
  vdtest::FillRoleBag(role, 3, {{58264, 9, 4, 0}});
  options.SetSpecial(TSpecialOption::AutoHeavenBook, 1);
  // A known serial lets the test build the exact request that the sender should have made.
  w.sender.SetSerial(50);

  role.SetAttribute(40, 30000);
  EXPECT_EQ(role.FStudyPoints, 30000) << "outside a battle nothing is converted";
  EXPECT_TRUE(w.Take().empty());

  StartBattle();
  // With item 58264 one conversion costs 10000 points, so 30000 becomes 20000. The request names
  // the bag entry by its id 58264 and the values 9 and 4.
  role.SetAttribute(40, 30000);
  EXPECT_EQ(role.FStudyPoints, 20000);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], RequestPattern().Byte(11).Word(58264).Word(9).Byte(4).Byte(1).Serial().Check().DWord(0).Build(
                         w.sender.GetSerial()));
  EXPECT_EQ(fight.StatusSyncWanted, 1);

  // The conversion was made at tick 100000, so at 107000 exactly 7,000 ms have passed and it is
  // still held back. One tick later the wait is over, and 9999 points leave the missing point as
  // the reason for no request.
  FrameTick += 7000;
  role.SetAttribute(40, 30000);
  EXPECT_EQ(role.FStudyPoints, 30000) << "7,000 ms are not more than 7,000";
  FrameTick += 1;
  role.SetAttribute(40, 9999);
  EXPECT_TRUE(w.Take().empty()) << "too few points";

  // Battle, item, points and waiting time are all in order here, so the switched-off option alone
  // stops the conversion.
  options.SetSpecial(TSpecialOption::AutoHeavenBook, 0);
  role.SetAttribute(40, 30000);
  EXPECT_TRUE(w.Take().empty()) << "option off";
}

TEST_F(RoleRecord, TheSecondRowTakesOverWhenTheFirstItemIsMissing) {
  vdtest::ScopedItemRecords items({vdtest::MakeKindItem(58264, 18), vdtest::MakeKindItem(63523, 34)});
  // Item 58264 is absent, so the second item is used, at a price of 25000: 26000 leaves 1000. Bag
  // 4 is FBags[3], as bag numbers start at 1.
  vdtest::FillRoleBag(role, 4, {{63523, 2, 1, 0x80}});
  options.SetSpecial(TSpecialOption::AutoHeavenBook, 1);
  StartBattle();
  role.SetAttribute(40, 26000);
  EXPECT_EQ(role.FStudyPoints, 1000);
  EXPECT_EQ(w.Take().size(), 1u);
  // The bit 0x80 that was already set in the state must survive; 17 is added to it.
  EXPECT_EQ(role.FBags[3].Entries[0].State, 0x80 | 17) << "a bag-4 item is marked in use";
}

TEST_F(RoleRecord, ConditionTests) {
  vdtest::ScopedItemRecords items({});
  role.FStrength = 10;
  role.FConstitution = 10;
  role.FBaseLoad = 100;
  role.SetAttribute(43, 4000000000);
  // One more than 2^31 - 1 can be stored as money, but testing it throws, as the last check shows.
  role.SetAttribute(60, 2147483648);
  role.SetAttribute(61, 5);
  role.FBasicSkills[5].Level = 33;
  role.FBasicSkills[8].Proficiency = 900;
  w.ownPlayer.FOrgId = 77;
  // The rows for code 61 hold 5 against 5: modes 0 and 2 accept equality, mode 3 does not, and 4
  // and -1 are no modes and give false. Code 53 tests the full load limit, the base of 100 plus 80
  // from strength and constitution. A code without a value, such as 230, is false even when
  // compared with 0.
  struct Case {
    int32_t code, mode;
    int64_t value;
    bool result;
  } cases[] = {
      {29, 0, 0, false},  {300, 3, 1, false},  {61, 0, 5, true},          {61, 1, 5, false},  {61, 2, 5, true},
      {61, 3, 5, false},  {61, 4, 5, false},   {61, -1, 5, false},        {53, 2, 180, true}, {70, 2, 77, true},
      {230, 2, 0, false}, {231, 3, 9, false},  {43, 0, 3000000000, true}, {43, 0, -1, false}, {120, 2, 33, true},
      {110, 2, 33, true}, {117, 2, 900, true}, {131, 2, 900, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(role.TestAttribute(c.code, c.mode, c.value), c.result) << c.code << " mode " << c.mode;
  EXPECT_THROW(role.TestAttribute(60, 0, 0), vd::RangeError) << "money above 2^31 - 1 cannot be tested";
}

TEST(ConditionAttributeCode, ExtendedCodesMapOntoAttributes) {
  // Condition codes are moved down by a fixed step per range: 120 and 125 by 10, 130 and 133 by
  // 14, 144 and 145 by 24, 155 and 162 by 33. Codes outside these ranges, such as 126 and 163,
  // come back as they are.
  const std::pair<int32_t, int32_t> rows[] = {{120, 110}, {125, 115}, {126, 126}, {130, 116}, {133, 119},
                                              {144, 120}, {145, 121}, {155, 122}, {162, 129}, {163, 163}};
  for (const auto& [in, out] : rows) EXPECT_EQ(Tvr_Role::ConditionAttributeCode(in), out) << in;
}

TEST_F(RoleRecord, ConditionStoresReachSkillsAndSlots) {
  // Here the base load is written, which SetAttribute refuses to do for the same code 53.
  role.SetAttributeByCondition(53, 120);
  role.SetAttributeByCondition(99, 4321);
  // Basic skills start at 100 with two codes each, even for the level and odd for the proficiency:
  // (112 - 100) / 2 = 6. Life skills follow the same pattern from 190, so 210 is skill 10.
  role.SetAttributeByCondition(122, 40);   // 112: basic skill 6 level
  role.SetAttributeByCondition(113, -50);  // basic skill 6 proficiency
  role.SetAttributeByCondition(210, 7);    // life skill 10 level
  role.SetAttributeByCondition(211, 70000);
  role.SetAttributeByCondition(65, 4);
  role.SetAttributeByCondition(212, 1);  // no field
  EXPECT_EQ(role.FBaseLoad, 120);
  EXPECT_EQ(role.FArtSlots[14], 4321);
  EXPECT_EQ(role.FBasicSkills[6].Level, 40);
  EXPECT_EQ(role.FBasicSkills[6].Proficiency, -50);
  EXPECT_EQ(role.FWorkSkillsA[10].Level, 7);
  EXPECT_EQ(role.FWorkSkillsA[10].Value, 70000);
  EXPECT_EQ(role.MyFactionId(), 4);
  // A level is one byte, so 256 and -1 are refused, whereas the proficiency above took -50.
  EXPECT_THROW(role.SetAttributeByCondition(190, 256), vd::RangeError);
  EXPECT_THROW(role.SetAttributeByCondition(100, -1), vd::RangeError);
}

TEST_F(RoleRecord, SlotValuesCheckTheirIndexes) {
  // The arguments are table, index and value. Table 62 has indexes 0 to 27 and signed 16-bit
  // values; table 85 has indexes 0 to 14 and unsigned ones.
  role.SetSlotValue(62, 27, -5);
  EXPECT_EQ(role.FStatusCounters[27], -5);
  EXPECT_THROW(role.SetSlotValue(62, 28, 1), vd::RangeError);
  EXPECT_THROW(role.SetSlotValue(62, 3, 32768), vd::RangeError);
  role.SetSlotValue(85, 14, 65535);
  EXPECT_EQ(role.FArtSlots[14], 65535);
  EXPECT_THROW(role.SetSlotValue(85, 15, 1), vd::RangeError);
  EXPECT_THROW(role.SetSlotValue(85, 0, 65536), vd::RangeError);
  // The table number is looked at first, so an index and a value that would be refused elsewhere
  // cause no error here.
  role.SetSlotValue(63, 200, 99999999);  // another table: nothing
  StartBattle();
  role.SetSlotValue(85, 1, 5);
  EXPECT_EQ(fight.StatusSyncWanted, 1);
}

TEST_F(RoleRecord, StatusCountersBecomeTheOwnMansStatusBytes) {
  Tvr_ItemForm items;
  items.Visible = 1;
  vr_ItemForm = &items;
  // All flags start set, so the sync has to clear whatever no counter backs. The low six mode
  // bits, 0x3F, are not its business and must pass through both syncs.
  w.ownMan.FMode = 0x3F | 0x40;
  w.ownMan.FExtraStates.fill(1);
  w.ownMan.FPose21 = 1;
  w.ownMan.FPose22 = 1;
  role.FStatusCounters[22] = 4;  // extra state 1 stays
  role.FStatusCounters[19] = 1;  // pose 22 stays; no bit 7 (19 is left out)
  role.FStatusCounters[5] = 1;
  role.FStatusCounters[6] = 1;
  role.FStatusCounters[4] = 1;
  role.FStatusCounters[10] = 1;
  role.FGuardianSmoke = 1;
  role.SyncStatusToMan();
  EXPECT_EQ(w.ownMan.FStates, 0x01 | 0x02 | 0x08 | 0x40);
  EXPECT_EQ(w.ownMan.FMode, 0x3F | 0x80);
  EXPECT_EQ(w.ownMan.FExtraStates, (std::array<uint8_t, 7>{0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(w.ownMan.FPose21, 0);
  EXPECT_EQ(w.ownMan.FPose22, 1);
  EXPECT_EQ(items.Visible, 0) << "held fast: the item window closes";

  // With the first set of counters gone, the bits they raised must go as well: FStates holds just
  // 0x80, and in the mode 0x40 replaces 0x80.
  role.FStatusCounters.fill(0);
  role.FGuardianSmoke = 0;
  role.FStatusCounters[12] = 1;
  role.FStatusCounters[2] = 1;
  role.SyncStatusToMan();
  EXPECT_EQ(w.ownMan.FStates, 0x80);
  EXPECT_EQ(w.ownMan.FMode, 0x3F | 0x40);
  // Each round clears all the counters first, so that one counter acts alone. None of these three
  // may raise a bit in FStates.
  for (int i : {15, 17, 19}) {
    role.FStatusCounters.fill(0);
    role.FStatusCounters[static_cast<size_t>(i)] = 1;
    role.SyncStatusToMan();
    EXPECT_EQ(w.ownMan.FStates, 0) << "counter " << i;
  }
  vr_ItemForm = nullptr;
}

TEST_F(RoleRecord, EquipRequirements) {
  Item3Record sex = vdtest::MakeKindItem(1001, 0);
  sex.NeedRoleType = 2;
  Item3Record art = vdtest::MakeKindItem(1002, 0);
  art.NeedArt = 1022;
  art.NeedArtLevel = 30;
  Item3Record level = vdtest::MakeKindItem(1003, 0);
  // In these records the last digit of NeedKind picks the rule, 1 for level and 2 for proficiency,
  // and the digits before it pick the skill: 1031 is skill 3, 151 would be skill 15. A last digit
  // of 0, as in 1700, has no rule and refuses nobody.
  level.NeedKind = 1031;  // basic skill 3 level
  level.NeedValue = 50;
  Item3Record prof = vdtest::MakeKindItem(1004, 0);
  prof.NeedKind = 1042;  // basic skill 4 proficiency
  prof.NeedValue = 60;
  Item3Record other = vdtest::MakeKindItem(1005, 0);
  other.NeedKind = 1700;  // a unit without a skill rule
  Item3Record negative = vdtest::MakeKindItem(1006, 0);
  negative.NeedKind = -11;
  Item3Record beyond = vdtest::MakeKindItem(1007, 0);
  beyond.NeedKind = 151;  // basic skill 15 does not exist
  vdtest::ScopedItemRecords items({sex, art, level, prof, other, negative, beyond});

  role.FGender = 1;
  EXPECT_FALSE(role.MeetsEquipRequirement(1001));
  role.FGender = 2;
  EXPECT_TRUE(role.MeetsEquipRequirement(1001));

  EXPECT_TRUE(role.MeetsEquipRequirement(1002)) << "an art not learned does not refuse";
  // Level 29 is below the 30 asked for, but entries at or beyond FSkillCount do not count. The
  // refusal comes once the count is 1.
  role.FSkills[0] = {.Level = 29, .SkillId = 1022};
  EXPECT_TRUE(role.MeetsEquipRequirement(1002)) << "outside the learned count";
  role.FSkillCount = 1;
  EXPECT_FALSE(role.MeetsEquipRequirement(1002));
  role.FSkills[0].Level = 30;
  EXPECT_TRUE(role.MeetsEquipRequirement(1002));

  // A level or proficiency equal to the needed value is enough, and one below it is not.
  role.FBasicSkills[3].Level = 49;
  EXPECT_FALSE(role.MeetsEquipRequirement(1003));
  role.FBasicSkills[3].Level = 50;
  EXPECT_TRUE(role.MeetsEquipRequirement(1003));
  role.FBasicSkills[4].Proficiency = 59;
  EXPECT_FALSE(role.MeetsEquipRequirement(1004));
  role.FBasicSkills[4].Proficiency = 60;
  EXPECT_TRUE(role.MeetsEquipRequirement(1004));
  EXPECT_TRUE(role.MeetsEquipRequirement(1005));
  EXPECT_THROW(role.MeetsEquipRequirement(1006), vd::RangeError);
  EXPECT_THROW(role.MeetsEquipRequirement(1007), vd::RangeError);
}

TEST_F(RoleRecord, TheSixthActionInAWindowIsRefused) {
  // The window opens at tick 100000 and lasts through 101000. At 101001 a new one starts with a
  // count of 1, so the refused calls in between did not prolong the old window.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(role.ActionRateOk()) << i;
  EXPECT_FALSE(role.ActionRateOk());
  FrameTick += 1000;
  EXPECT_FALSE(role.ActionRateOk()) << "1,000 ms are still the same window";
  FrameTick += 1;
  EXPECT_TRUE(role.ActionRateOk());
  EXPECT_EQ(role.FActionCount, 1);
}

TEST_F(RoleRecord, RestoreAllKeepsCounter17) {
  role.FMaxEssence = 100;
  role.FMaxQi = 2000;
  role.FMaxSpirit = 90;
  role.FMaxInnerForce = 700;
  // Every counter starts at 3, so both the cleared ones and the kept one can be told from an
  // untouched array.
  role.FStatusCounters.fill(3);
  role.RestoreAll();
  EXPECT_EQ(role.FEssence, 100);
  EXPECT_EQ(role.FQi, 2000);
  EXPECT_EQ(role.FSpirit, 90);
  EXPECT_EQ(role.FInnerForce, 700);
  for (int i = 0; i < 28; ++i) EXPECT_EQ(role.FStatusCounters[static_cast<size_t>(i)], i == 17 ? 3 : 0) << i;
}

TEST_F(RoleRecord, RandomPointNearMeStaysWithinTenPixels) {
  w.PlaceOwnMan(300, 400);
  // The seed makes the 200 draws repeatable. Each axis runs from 10 below the position to 9 above
  // it, 20 values in all.
  vd::Rng().Seed(7);
  for (int i = 0; i < 200; ++i) {
    int16_t x = 0, y = 0;
    role.RandomPointNearMe(x, y);
    EXPECT_GE(x, 290);
    EXPECT_LE(x, 309);
    EXPECT_GE(y, 390);
    EXPECT_LE(y, 409);
  }
}

TEST(ClampAdd, NegativeSumsBecomeZero) {
  int32_t v = 10;
  ClampAddInt(v, -11);
  EXPECT_EQ(v, 0);
  ClampAddInt(v, 7);
  EXPECT_EQ(v, 7);
  // At the top the two helpers differ: the int version throws instead of overflowing, while the
  // word version wraps, 65535 + 2 = 65537 giving 1. Below zero both stop at 0.
  v = std::numeric_limits<int32_t>::max();
  EXPECT_THROW(ClampAddInt(v, 1), vd::RangeError);
  uint16_t w = 65535;
  ClampAddWord(w, 2);
  EXPECT_EQ(w, 1) << "the low 16 bits of the sum";
  ClampAddWord(w, -2);
  EXPECT_EQ(w, 0);
}

}  // namespace
