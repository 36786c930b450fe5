// The periodic recovery step, and item wear: the wear and spoilage steps,
// durability reported by the server, belt charges, belt and page repointing,
// and the tool wear classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "support/data_writers.h"
#include "support/grid_fixtures.h"
#include "support/skills_world.h"
#include "world/people/gd_item_manager.h"
#include "world/people/horse.h"

using vdtest::MakeKindItem;

namespace {

// -- Recovery --------------------------------------------------------------------------

struct RcvRow {
  const char* what;
  // A maximum of 0 leaves that value at 0, so a row can test essence or inner force alone.
  uint16_t maxEssence, essence;
  int32_t maxInner, inner;
  std::vector<std::pair<int, int16_t>> counters;
  uint16_t school;
  uint8_t sectLevel;
  uint16_t wantEssence;
  int32_t wantInner;
};

// The step adds 30% of the maximum, rounded down and capped there: 900 + 300 stops at 1000, and a
// maximum of 5 gives 1. Status 7 halves the essence gain to 150 but not the inner gain; status 3
// blocks both.
TEST(Recovery, GainsByMaximumBonusAndDivisor) {
  // The sect bonus fits one percent per full ten levels: school 26 at level 25 gives 300 * 1.02 =
  // 306, at level 9 nothing extra. The inner gain has a floor of 1, since 30% of 3 rounds down to
  // 0.
  const RcvRow rows[] = {
      {"gain 300", 1000, 700, 0, 0, {}, 0, 0, 1000, 0},
      {"gain 300 capped", 1000, 900, 0, 0, {}, 0, 0, 1000, 0},
      {"status 7 halves", 1000, 500, 0, 0, {{7, 1}}, 0, 0, 650, 0},
      {"small maximum", 5, 0, 0, 0, {}, 0, 0, 1, 0},
      {"school 26 factor 1.02", 1000, 0, 0, 0, {}, 26, 25, 306, 0},
      {"school 26 below 10", 1000, 0, 0, 0, {}, 26, 9, 300, 0},
      {"school 12 no essence bonus", 1000, 0, 0, 0, {}, 12, 50, 300, 0},
      {"blocked by status 3", 1000, 0, 3, 0, {{3, 1}}, 0, 0, 0, 0},
      {"inner at least 1", 0, 0, 3, 0, {}, 0, 0, 0, 1},
      {"inner school 23", 0, 0, 1000, 0, {}, 23, 30, 0, 309},
      {"inner status 4", 0, 0, 1000, 0, {{4, 1}}, 0, 0, 0, 0},
      {"inner ignores status 7", 0, 0, 1000, 0, {{7, 1}}, 0, 0, 0, 300},
  };
  for (const RcvRow& r : rows) {
    vdtest::SkillsWorld w;
    Tvr_Role& role = w.role;
    // Recovery needs food and drink; the next test shows a step begun with both at 0 adding no qi.
    role.FSatiety = role.FThirst = 50;
    role.FMaxEssence = r.maxEssence;
    role.FEssence = r.essence;
    role.FMaxInnerForce = r.maxInner;
    role.FInnerForce = r.inner;
    role.FSectSkillLevel = r.sectLevel;
    w.w.ownPlayer.FSchoolId = r.school;
    for (const auto& [n, v] : r.counters) role.FStatusCounters[static_cast<size_t>(n)] = v;
    role.RecoveryStep();
    EXPECT_EQ(role.FEssence, r.wantEssence) << r.what;
    EXPECT_EQ(role.FInnerForce, r.wantInner) << r.what;
  }
}

// What counts is the food at the start of the step. The first step uses it up but still gives 30%
// of 100 qi; the second starts at 0 and leaves qi at 30.
TEST(Recovery, HungerThirstAndTheKeepFlags) {
  vdtest::SkillsWorld w;
  Tvr_Role& role = w.role;
  role.FCombatExp = 101;
  role.FSatiety = 4;
  role.FThirst = 2;
  role.FMaxQi = 100;
  role.FQi = 0;
  role.FMedicineTaken = 9;
  role.RecoveryStep();
  EXPECT_EQ(role.FSatiety, 0);
  EXPECT_EQ(role.FThirst, 0);
  EXPECT_EQ(role.FQi, 30);  // still allowed in this step
  EXPECT_EQ(role.FMedicineTaken, 0);
  role.RecoveryStep();
  EXPECT_EQ(role.FQi, 30);  // not fed any more

  // (The bread's and the water's day are used from the bag in
  // timed_food_items_test; the lasting food's keep flag in
  // item_use_dispatch_test.)
}

// Food and drink are not set here, and the row without harm stays at 500 of 1000, so no recovery
// hides the damage. Counter 5 hurts by its size without the sign, and 11 and 12 add up: 7 + 3 =
// 10.
TEST(Recovery, DamageToQiAndUnconsciousness) {
  struct Row {
    const char* what;
    std::vector<std::pair<int, int16_t>> counters;
    int32_t qi;
    int32_t wantQi;
    // Counter 9 after the step: it drops by 20 and stops at 0, so 30 becomes 10 and 15 becomes 0.
    int16_t wantC9;
  } rows[] = {
      {"status 2", {{2, 1}}, 500, 400, 0},
      {"status 5", {{5, -30}}, 500, 470, 0},
      {"status 11 and 12", {{11, 7}, {12, 3}}, 500, 490, 0},
      {"13, 17, 19 do not hurt", {{13, 5}, {17, 5}, {19, 5}}, 500, 500, 0},
      {"status 8", {{8, 1}}, 50, 0, 0},
      {"status 9 at 30", {{9, 30}}, 500, 500, 10},
      {"status 9 at 15", {{9, 15}}, 500, 500, 0},
      {"poison", {{14, 10}, {13, -6}}, 500, 488, 0},  // 60 / (15 div 10 + 1 + 24 div 8)
      {"poison at least 1", {{14, 1}, {13, 0}}, 500, 499, 0},
  };
  for (const Row& r : rows) {
    vdtest::SkillsWorld w;
    Tvr_Role& role = w.role;
    role.FMaxQi = 1000;
    role.FQi = r.qi;
    // Constitution 24 and the skill at level 15 make the poison divisor 1 + 1 + 3 = 5. Counters 14
    // and 13 give 10 * 6 = 60, so 12 qi is lost; with 13 at 0 the floor of 1 applies.
    role.FConstitution = 24;
    role.FBasicSkills[8].Level = 15;
    for (const auto& [n, v] : r.counters) role.FStatusCounters[static_cast<size_t>(n)] = v;
    role.RecoveryStep();
    EXPECT_EQ(role.FQi, r.wantQi) << r.what;
    EXPECT_EQ(role.FStatusCounters[9], r.wantC9) << r.what;
  }
}

// -- Wear --------------------------------------------------------------------------------

class Wear : public ::testing::Test {
 protected:
  // The last number of MakeKindItem is the full durability that ToolWearClass measures against. In
  // the two message items the number before the text decides where it goes: 1 to the notices, 2 to
  // the history, as Bags4And5 shows.
  Wear()
      : items_({MakeKindItem(45010, 21, 0, 100), MakeKindItem(3001, 18, 0, 50), MakeKindItem(47040, 21),
                MakeKindItem(4001, 34, 0, 20), vdtest::MakeEndMessageItem(51020, 40, 10, 1, GBK("护送结束")),
                vdtest::MakeEndMessageItem(51100, 40, 10, 2, GBK("信已送到")), MakeKindItem(1001, 5, 0, 80)}) {
    vr_GdItemManager = &ground_;
  }
  // Runs before the members are destroyed, so the global does not outlive ground_.
  ~Wear() override { vr_GdItemManager = nullptr; }

  // Declared first, so the records exist while the other members are built and are destroyed last.
  vdtest::ScopedItemRecords items_;
  Tvr_GdItemManager ground_;
  vdtest::SkillsWorld w;
};

// The low bits of the state decide: 16 and 17 wear and return to 0, 21 wears and stays, 4 does not
// wear. The high bit survives, so 0x90 (0x80 + 16) becomes 0x80.
TEST_F(Wear, Bag3EntriesWearByState) {
  struct Row {
    const char* what;
    vdtest::BagItem item;
    // An ended item loses its id but keeps its old durability, so the row that starts at 1 still
    // expects 1 beside id 0.
    uint16_t wantId;
    uint8_t wantDurability, wantState;
    std::vector<std::string> notices;
  } rows[] = {
      {"state 0 at 1 ends", {45010, 1, 1, 0}, 0, 1, 0, {GBK("item45010") + GBK("损坏")}},
      {"state 0 at 5", {45010, 1, 5, 0}, 45010, 4, 0, {}},
      {"durability 200 never wears", {45010, 1, 200, 0}, 45010, 200, 0, {}},
      {"kind 18 skipped", {3001, 1, 5, 0}, 3001, 5, 0, {}},
      {"skip list", {33550, 1, 5, 0}, 33550, 5, 0, {}},
      {"state 16", {45010, 1, 5, 0x90}, 45010, 4, 0x80, {}},
      {"state 17", {45010, 1, 5, 17}, 45010, 4, 0, {}},
      {"state 21", {45010, 1, 5, 21}, 45010, 4, 21, {}},
      {"state 4 untouched", {45010, 1, 5, 4}, 45010, 5, 4, {}},
      {"escort goods", {47040, 1, 1, 0}, 0, 1, 0, {GBK("保镖失败！")}},
      {"at 0 ends like 1", {45010, 1, 0, 0}, 0, 0, 0, {GBK("item45010") + GBK("损坏")}},
  };
  for (const Row& r : rows) {
    vdtest::SkillsWorld v;
    // Bags are numbered from 1 here and from 0 in FBags, so bag 3 is FBags[2].
    vdtest::FillRoleBag(v.role, 3, {r.item});
    v.role.WearItems();
    const BagEntry& e = v.role.FBags[2].Entries[0];
    EXPECT_EQ(e.ItemId, r.wantId) << r.what;
    EXPECT_EQ(e.Durability, r.wantDurability) << r.what;
    EXPECT_EQ(e.State, r.wantState) << r.what;
    EXPECT_EQ(v.Notices(), r.notices) << r.what;
    // In this table a row has a notice exactly when its item ends, so the notice also selects the
    // rows that expect an empty bag.
    if (!r.notices.empty()) {
      EXPECT_EQ(v.role.FBags[2].FilledCount, 0) << r.what;
      EXPECT_EQ(v.NoticeColours(), std::vector<int32_t>{2}) << r.what;
    }
  }
}

TEST_F(Wear, AnEntryAtZeroDoesNotStopTheLaterEntries) {
  // The first entry ends and leaves its gap in place; the walk goes on and takes the second from 9
  // to 8.
  vdtest::FillRoleBag(w.role, 3, {{45010, 1, 0, 17}, {45010, 2, 9, 0}});
  w.role.WearItems();
  EXPECT_EQ(w.role.FBags[2].Entries[0].ItemId, 0);
  EXPECT_EQ(w.role.FBags[2].Entries[1].Durability, 8);
}

// State 19 goes with an item lying on the ground: wear removes it there and returns the entry to
// state 0. State 20 goes with an item on the belt and is kept.
TEST_F(Wear, DroppedAndBeltEntries) {
  vdtest::FillRoleBag(w.role, 3, {{45010, 1, 5, 19}, {45010, 2, 3, 20}});
  // The belt copy is found by the durability before the wear: slot 2 holds 3, matches and drops to
  // 2.
  w.role.FBelt[2] = BeltSlot{45010, 2, 3, 1, 1, 1, 1};
  w.role.FBelt[4] = BeltSlot{45010, 2, 1, 1, 1, 1, 1};  // another charge count: kept
  ASSERT_NE(ground_.AddOwnedItem(45010, 1, Tvr_GroundItem::kOwnDrop, -1, 5, 300, 400), nullptr);
  w.role.WearItems();
  EXPECT_EQ(ground_.Count(), 0);
  EXPECT_EQ(w.role.FBags[2].Entries[0].State, 0);
  EXPECT_EQ(w.role.FBags[2].Entries[0].Durability, 4);
  EXPECT_EQ(w.role.FBags[2].Entries[1].State, 20);
  EXPECT_EQ(w.role.FBags[2].Entries[1].Durability, 2);
  EXPECT_EQ(w.role.FBelt[2].Durability, 2);
  EXPECT_EQ(w.role.FBelt[4].Durability, 1);
}

// In bag 5, 51020 ends at 0 in spite of its state 9, with a failure notice in colour 2 and then
// its own text in colour 0. WearItems does not close gaps, so the survivor is still Entries[2].
TEST_F(Wear, Bags4And5) {
  vdtest::FillRoleBag(w.role, 4, {{4001, 1, 1, 0}, {4001, 2, 200, 0}});
  vdtest::FillRoleBag(w.role, 5, {{51020, 1, 0, 9}, {51100, 1, 1, 0}, {51100, 2, 3, 0}});
  w.role.WearItems();
  EXPECT_EQ(w.role.FBags[3].Entries[0].ItemId, 0);
  EXPECT_EQ(w.role.FBags[3].Entries[1].Durability, 200);
  EXPECT_EQ(w.role.FBags[4].Entries[0].ItemId, 0);
  EXPECT_EQ(w.role.FBags[4].Entries[1].ItemId, 0);
  EXPECT_EQ(w.role.FBags[4].Entries[2].Durability, 2);
  EXPECT_EQ(w.role.FBags[4].FilledCount, 1);
  const std::vector<std::string> expected = {GBK("item4001") + GBK("损坏"), GBK("保护雇主失败！"), GBK("护送结束")};
  EXPECT_EQ(w.Notices(), expected);
  EXPECT_EQ(w.NoticeColours(), (std::vector<int32_t>{2, 2, 0}));
  ASSERT_FALSE(w.HistoryLines().empty());
  EXPECT_EQ(w.HistoryLines().back(), GBK("信已送到"));
}

// Unlike WearItems, SpoilItems moves survivors up, so the second 4001 lands at index 0 with 6 - 5
// = 1. An item holding no more than the amount ends, so 5 and 2 both end instead of wrapping below
// 0.
TEST_F(Wear, SpoilageLowersByTheAmountAndClosesGaps) {
  vdtest::FillRoleBag(w.role, 4, {{4001, 1, 5, 0}, {4001, 2, 6, 0}});
  vdtest::FillRoleBag(w.role, 3, {{45010, 1, 5, 4}, {33788, 1, 1, 0}});
  vdtest::FillRoleBag(w.role, 5, {{51020, 1, 2, 0}});
  w.role.FHorseExp = 100;
  w.w.ownMan.FHorse = std::make_unique<Tvr_Horse>(nullptr);
  w.role.SpoilItems(5);
  EXPECT_EQ(w.role.FBags[3].Entries[0].ItemId, 4001);  // closed up
  EXPECT_EQ(w.role.FBags[3].Entries[0].Value, 2);
  EXPECT_EQ(w.role.FBags[3].Entries[0].Durability, 1);
  EXPECT_EQ(w.role.FBags[2].Entries[0].ItemId, 33788);  // the state plays no part; the skip list does
  EXPECT_EQ(w.role.FBags[4].Entries[0].ItemId, 0);
  // The bags were filled in the order 4, 3, 5 but are reported as 3, 4, 5, so the order comes from
  // the step itself.
  const std::vector<std::string> expected = {GBK("item45010") + GBK("腐坏"), GBK("item4001") + GBK("腐坏"),
                                             GBK("item51020") + GBK("腐坏"), GBK("保护雇主失败！"), GBK("护送结束")};
  EXPECT_EQ(w.Notices(), expected);
  EXPECT_EQ(w.role.FHorseExp, 96u);
}

// 4 lies below the band and 10,000,000 above it, so neither changes, while 100 in the test above
// fell to 96.
TEST_F(Wear, HorseExperienceOnlyWithinItsBand) {
  for (uint32_t exp : {4u, 10000000u}) {
    vdtest::SkillsWorld v;
    v.role.FHorseExp = exp;
    v.w.ownMan.FHorse = std::make_unique<Tvr_Horse>(nullptr);
    v.role.SpoilItems(1);
    EXPECT_EQ(v.role.FHorseExp, exp);
  }
}

// The arguments are id, value, new durability and old durability. Reaching 0 empties the slot;
// with a fight set, it also rebuilds the command lists and gives the history line its battle
// wording.
TEST_F(Wear, AWeaponAtZeroInBattleEmptiesTheSlotAndRebuildsTheCommands) {
  Item3Record weapon = MakeKindItem(1001, 5, 0, 80);
  weapon.EquipSlotKind = 6;
  vdtest::ScopedItemRecords records({weapon});
  TQM_Fight fight;
  QMFight = &fight;
  w.role.FEquip[5] = EquipSlot{1001, 7, 3, 0};
  w.role.ChangeEquipDurability(1001, 7, 0, 3);
  EXPECT_EQ(w.role.FEquip[5].ItemId, 0);
  EXPECT_EQ(fight.OwnActed, 1) << "the command lists were rebuilt";
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("!$*!") + GBK("item1001") + GBK("损坏")});
  EXPECT_EQ(w.HistoryLines().back(), GBK("item1001") + GBK(" 在战斗中损坏"));
  // The fight is a local, so the global must let go of it before the test returns.
  QMFight = nullptr;
}

// Of two bag entries alike in id, value and durability, the one in state 2 takes the change.
// Durability 5 brings the warning in colour 1; 0 clears id and state and lowers the filled count
// from 2 to 1.
TEST_F(Wear, EquipDurabilityNoticesAndTheBagFallback) {
  w.role.FEquip[0] = EquipSlot{1001, 7, 3, 18};  // waiting for the server: skipped
  vdtest::FillRoleBag(w.role, 1, {{1001, 7, 3, 0}, {1001, 7, 3, 2}});
  w.role.ChangeEquipDurability(1001, 7, 5, 3);
  EXPECT_EQ(w.role.FEquip[0].Durability, 3);
  EXPECT_EQ(w.role.FBags[0].Entries[0].Durability, 3);
  EXPECT_EQ(w.role.FBags[0].Entries[1].Durability, 5);
  EXPECT_EQ(w.Notices(), std::vector<std::string>{GBK("item1001") + GBK(" 快要损坏")});
  EXPECT_EQ(w.NoticeColours(), std::vector<int32_t>{1});
  w.role.ChangeEquipDurability(1001, 7, 0, 5);
  EXPECT_EQ(w.role.FBags[0].Entries[1].ItemId, 0);
  EXPECT_EQ(w.role.FBags[0].Entries[1].State, 0);
  EXPECT_EQ(w.role.FBags[0].FilledCount, 1);
  EXPECT_EQ(w.HistoryLines().back(), GBK("item1001") + GBK("损坏"));
}

// Three entries differ in state alone, and each call asks for old durability 9, so each changes
// one. The tool's entry goes first (0x84 is 4 with the high bit), then the belt's in state 20,
// then the plain one.
TEST_F(Wear, ToolDurabilityByEntryState) {
  w.role.FToolId = 45010;
  w.role.FToolValue = 1;
  w.role.FToolByte = 9;
  vdtest::FillRoleBag(w.role, 3, {{45010, 1, 9, 0}, {45010, 1, 9, 20}, {45010, 1, 9, 0x84}});
  w.role.ChangeItemDurability(45010, 1, 8, 9);
  EXPECT_EQ(w.role.FToolByte, 8);
  EXPECT_EQ(w.role.FBags[2].Entries[2].Durability, 8);
  EXPECT_EQ(w.role.FBags[2].Entries[2].State, 0x80);
  // Just the belt is filled here, yet the slot of the shown page must follow it to 7 as well.
  w.role.FBelt[1] = BeltSlot{45010, 1, 9, 1, 1, 1, 1};
  w.cursor.BeltSlot = 1;
  w.role.ChangeItemDurability(45010, 1, 7, 9);
  EXPECT_EQ(w.role.FBags[2].Entries[1].Durability, 7);
  EXPECT_EQ(w.role.FBelt[1].Durability, 7);
  EXPECT_EQ(w.PageSlot(1, 1).Durability, 7);
  w.role.ChangeItemDurability(45010, 1, 6, 9);
  EXPECT_EQ(w.role.FBags[2].Entries[0].Durability, 6);
}

// The arguments are id, old value, new value and durability. One call changes one item: the weapon
// becomes 8, so the second call no longer finds it by value 7 and reaches the bag.
TEST_F(Wear, ItemValueWeaponFirstThenTheBag) {
  w.role.FEquip[5] = EquipSlot{1001, 7, 3, 0};
  vdtest::FillRoleBag(w.role, 1, {{1001, 7, 3, 2}});
  w.role.ChangeItemValue(1001, 7, 8, 3);
  EXPECT_EQ(w.role.FEquip[5].Value, 8);
  EXPECT_EQ(w.role.FBags[0].Entries[0].Value, 7);
  w.role.ChangeItemValue(1001, 7, 9, 3);
  EXPECT_EQ(w.role.FBags[0].Entries[0].Value, 9);
}

TEST_F(Wear, RefreshBeltSlotTakesTheToolEntry) {
  vdtest::FillRoleBag(w.role, 3, {{45010, 1, 9, 0}, {45010, 4, 6, 0x80}});
  w.role.FBelt[3].ToolFlag = 1;
  // The slot refers to its item by index: with ToolFlag set, EntryIndex 1 is the second entry of
  // bag 3, whose id, value and durability are copied.
  w.role.FBelt[3].EntryIndex = 1;
  // 255 is ignored without an error, while 8, one past the last slot, throws.
  w.role.RefreshBeltSlot(255);
  EXPECT_EQ(w.role.FBelt[3].ItemId, 0);
  w.role.RefreshBeltSlot(3);
  EXPECT_EQ(w.role.FBelt[3].ItemId, 45010);
  EXPECT_EQ(w.role.FBelt[3].Value, 4);
  EXPECT_EQ(w.role.FBelt[3].Durability, 6);
  EXPECT_EQ(w.role.FBelt[3].KindFlag, 1);
  // The whole state is replaced by the belt state, so the 0x80 bit is lost here.
  EXPECT_EQ(w.role.FBags[2].Entries[1].State, 20);
  EXPECT_THROW(w.role.RefreshBeltSlot(8), vd::RangeError);
  w.role.FBelt[3].EntryIndex = 515;
  EXPECT_THROW(w.role.RefreshBeltSlot(3), vd::RangeError);
}

// The arguments are id, value, new index, old index and durability. Page 41 holds durability 8
// instead of 9, so it keeps index 12.
TEST_F(Wear, RepointingReachesEveryPageAndTheBelt) {
  const BeltSlot entry{45010, 1, 9, 1, 12, 1, 0};
  w.PutPageSlot(3, 2, entry);
  w.PutPageSlot(40, 7, entry);
  w.PutPageSlot(41, 0, BeltSlot{45010, 1, 8, 1, 12, 1, 0});  // another durability
  w.ShowPage(40);
  w.role.RepointBeltSlot(45010, 1, 5, 12, 9);
  EXPECT_EQ(w.PageSlot(3, 2).EntryIndex, 5);
  EXPECT_EQ(w.PageSlot(40, 7).EntryIndex, 5);  // past the ninth page too
  EXPECT_EQ(w.PageSlot(41, 0).EntryIndex, 12);
  EXPECT_EQ(w.role.FBelt[7].EntryIndex, 5);
  // The result is the last page changed, 40 after 3, or -1 when no slot holds the old index any
  // more.
  EXPECT_EQ(w.role.RepointShortcutPages(45010, 1, 6, 5, 9), 40);
  EXPECT_EQ(w.role.RepointShortcutPages(45010, 1, 6, 5, 9), -1);

  // The last page that matched is not the current one: the belt stays.
  w.ShowPage(3);
  // Pages 3 and 40 both hold index 6 now, so 40 is the last match although 3 is shown.
  w.role.RepointBeltSlot(45010, 1, 7, 6, 9);
  EXPECT_EQ(w.role.FBelt[2].EntryIndex, 6);
  EXPECT_EQ(w.PageSlot(3, 2).EntryIndex, 7);
}

// The full durability is 100, so the classes change near two thirds and one third: 67 is class 0,
// 66 and 34 are class 1, 33 is class 2.
TEST_F(Wear, ToolWearClassesByDurability) {
  struct Row {
    uint8_t durability;
    int32_t cls;
  } rows[] = {{67, 0}, {66, 1}, {34, 1}, {33, 2}, {0, 2}};
  for (const Row& r : rows) {
    vdtest::SkillsWorld v;
    vdtest::FillRoleBag(v.role, 3, {{45010, 1, r.durability, 17}});
    EXPECT_EQ(v.role.ToolWearClass(45010), r.cls) << int(r.durability);
  }
  vdtest::SkillsWorld v;
  EXPECT_EQ(v.role.ToolWearClass(45010), -1);
  // Bag 5 is searched too, so an item there gets a class instead of the -1 for an item not
  // carried.
  vdtest::FillRoleBag(v.role, 5, {{51020, 1, 9, 0}});
  EXPECT_EQ(v.role.ToolWearClass(51020), 0);
  vdtest::FillRoleBag(v.role, 3, {{47040, 1, 9, 0}});
  EXPECT_EQ(v.role.ToolWearClass(47040), 0);  // no full durability
}

}  // namespace
