// The conditions of map events: one row per kind, mode and edge, each tested
// through the pack's condition walk in a fresh world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/own_value_messages.h"
#include "support/trigger_world.h"
#include "world/people/faction_manager.h"
#include "world/scene/keld_check.h"

using vdtest::TriggerWorld;

namespace {

// Each row pairs a function that fills in a TKeld_Condition with one that prepares a TriggerWorld,
// plus the expected verdict. The first test runs the rows through Check, which stores the
// condition as entry 0 of the pack's table and calls CheckConditions on an event that refers to it
// by index. Every row gets a new world and faction manager, with the own player set up before the
// row's own preparation. The second test fills the table itself to check the order of the walk,
// the scratch copy and the bookkeeping in HasConditions and ConditionIds.
struct CondRow {
  std::string name;
  std::function<void(TKeld_Condition&)> condition;
  std::function<void(TriggerWorld&)> world;  // may be empty
  bool passes;
};

// A nullptr given for w becomes an empty std::function, which the loop tests before calling.
CondRow Row(std::string name, std::function<void(TKeld_Condition&)> c, std::function<void(TriggerWorld&)> w,
            bool passes) {
  return {std::move(name), std::move(c), std::move(w), passes};
}

// An event with the one condition, loaded as condition 0 of event 0.
bool Check(TriggerWorld& w, const TKeld_Condition& c) {
  TKeld_EventPack& p = *w.pack;
  // Events name conditions by their index in this table, and an index that reaches Count fails, so
  // Count has to be set along with the entry.
  p.ConditionTable.Count = 1;
  p.ConditionTable.Items[0] = c;
  TKeld_Event event;
  event.Conditions = {0};
  return p.CheckConditions(event);
}

// Appends at FSkillCount and then raises it. There is no search for an id already learned, so a
// second call with the same id would add a second entry.
void Learn(TriggerWorld& w, uint16_t id, uint16_t level) {
  LearnedSkillEntry& e = w.role.FSkills[w.role.FSkillCount];
  e.SkillId = id;
  e.Level = level;
  ++w.role.FSkillCount;
}

void Bag(TriggerWorld& w, uint16_t item, int n) {
  // Uses one bag entry per piece, with no stack count: two pieces of 50660 are two entries. The
  // old UsedLength is the index of the free entry and is raised in the same step.
  for (int i = 0; i < n; ++i) w.role.FBags[0].Entries[static_cast<size_t>(w.role.FBags[0].UsedLength++)].ItemId = item;
}

}  // namespace

TEST(Conditions, EveryKindAndMode) {
  // Attribute 30 is the strength.
  auto attr = [](uint8_t v) { return [v](TriggerWorld& w) { w.role.FStrength = v; }; };
  // Makes a condition with an attribute list alone, as pairs of attribute code and value to
  // compare with; the other lists stay empty. Kinds 23 to 26 use the same list for the codes of
  // the Q-pet out.
  auto attrList = [](uint8_t kind, std::vector<CodeValue> l) {
    return [kind, l](TKeld_Condition& c) {
      c.Kind = kind;
      c.AttrList = l;
    };
  };
  // What a value means depends on the kind. Kind 21 reads the counter's number from Value3 and
  // from Value5 whether it should be set. Kind 22 takes the comparison from Value0, a Q-pet kind
  // or 1 for all kinds from Value1, and the number from Value3: (22, 3, 52001, 0, 2) asks for
  // exactly two of kind 52001.
  auto values = [](uint8_t kind, int32_t v0, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5) {
    // Captured by copy, as the returned function runs in the loop further down, long after these
    // parameters are gone.
    return [=](TKeld_Condition& c) {
      c.Kind = kind;
      c.Value0 = v0;
      // Kinds 31 and 32 choose their sub-test with Value1, so in those rows the second number
      // after the kind is the sub-test.
      c.Value1 = v1;
      c.Value2 = v2;
      c.Value3 = v3;
      // In kind 32 Value4 is the comparison mode and Value5 what it is compared with: a post for
      // sub-test 1, a craft level for sub-test 4, where Value3 holds the craft's code.
      c.Value4 = v4;
      c.Value5 = v5;
    };
  };
  // Sets one pair of bounds, index 0 for the year and 3 for the hour. The others keep their
  // default of 255, which means no bound.
  auto calendar = [](size_t i, uint8_t lo, uint8_t hi) {
    return [=](TKeld_Condition& c) {
      c.Kind = 6;
      c.Lower[i] = lo;
      c.Upper[i] = hi;
    };
  };
  // The year is compared as FYear + 1: bounds 3..5 accept 2, 3 and 4, since 2 + 1 = 3 and 4 + 1 =
  // 5, while 1 and 5 fall outside.
  auto year = [](uint16_t y) { return [y](TriggerWorld& w) { w.scene.FYear = y; }; };
  // The hour is compared as it is, so here bounds 3..5 accept exactly 3, 4 and 5.
  auto hour = [](uint8_t h) { return [h](TriggerWorld& w) { w.scene.FHour = h; }; };
  // Three Q-pets in entries 0, 2 and 4 with gaps between them, two of kind 52001 and one of 52003.
  // A count that stopped at the first free entry would find just one.
  auto qpets = [](TriggerWorld& w) {
    QPetEntry& first = w.role.FQPets[0];
    first.Kind = 52001;
    first.Taken = 1;
    // Value kinds 1..11 hold 5..15.
    first.Tameness = 5;
    first.Growth = 6;
    first.Satiety = 7;
    first.Fatigue = 8;
    first.Learning = 9;
    first.Strength = 10;
    first.Stamina = 11;
    first.Speed = 12;
    first.State = 13;
    first.GrowthPoints = 14;
    first.Health = 15;
    w.role.FQPets[2].Kind = 52003;
    w.role.FQPets[2].Taken = 1;
    w.role.FQPets[4].Kind = 52001;
    w.role.FQPets[4].Taken = 1;
    // Counts from 1, so this names FQPets[0]. The rows for kinds 20 and 23 to 26 rely on it.
    w.role.FCurQPet = 1;
  };
  // Group 2, code 6, level 40. The condition's 22005 leads here: 22005 - 20000 = 2005, the
  // thousands give group 2, and the remaining 5 plus 1 gives code 6. Standing at index 3, the
  // entry has to be found by its group and code.
  auto craft = [](TriggerWorld& w) { w.role.FWorkSkillsB[3] = {2, 6, 40, 0}; };
  // Sends the bytes through the message path in the given order, and the order counts: {2, 1}
  // clears the flag and sets it again.
  auto eventByte = [](std::vector<uint8_t> Values) {
    return [Values](TriggerWorld&) {
      for (const uint8_t v : Values) vdtest::ReceiveOwnEventByte(v);
    };
  };
  // School 10 has title-holder row 8; its first holder holds every post.
  auto post = [](bool firstHolder) {
    return [firstHolder](TriggerWorld& w) {
      w.role.SetMyFactionId(10);
      w.role.FMyId = 5000;
      // Row 8 is index 7. The id 5000 matches FMyId; a 0 leaves that place without a holder.
      vr_FactionManager->FTitleHolders[7][0] = firstHolder ? 5000 : 0;
      vr_FactionManager->FTitleHolders[7][1] = firstHolder ? 0 : 5000;  // a later title holds no post
    };
  };
  // The comparisons follow one order, >=, <, = and <>, in kinds 1 to 4, in kinds 23 to 26 and in
  // Value0 of kind 22. Rows often come in pairs on both sides of an edge: with 10 asked for,
  // strength 10 passes kind 1 and 9 fails, and for kind 2 it is the other way round.
  const std::vector<CondRow> rows = {
      // Kinds 1..4: every entry holds, mode kind - 1.
      Row("kind 1 attribute >= 10 with 10", attrList(1, {{30, 10}}), attr(10), true),
      Row("kind 1 attribute >= 10 with 9", attrList(1, {{30, 10}}), attr(9), false),
      Row("kind 2 attribute < 10 with 9", attrList(2, {{30, 10}}), attr(9), true),
      Row("kind 2 attribute < 10 with 10", attrList(2, {{30, 10}}), attr(10), false),
      Row("kind 3 attribute = 10", attrList(3, {{30, 10}}), attr(10), true),
      Row("kind 4 attribute <> 10", attrList(4, {{30, 10}}), attr(10), false),
      Row("kind 1 attribute without a test", attrList(1, {{230, 0}}), nullptr, false),
      Row("kind 2 with empty lists passes", [](TKeld_Condition& c) { c.Kind = 2; }, nullptr, true),
      Row(
          "kind 1 every list: attribute, skill, item",
          [](TKeld_Condition& c) {
            c.Kind = 1;
            c.AttrList = {{30, 5}};
            // Strength 5, level 20 and two pieces all meet their limits exactly, as >= allows. The
            // 999 in the skill entry does not keep the row from passing.
            c.SkillList = {{100, 20, 999}};
            c.ItemList = {{50660, 2}};
          },
          [](TriggerWorld& w) {
            w.role.FStrength = 5;
            Learn(w, 100, 20);
            Bag(w, 50660, 2);
          },
          true),
      Row(
          "kind 1 one item short",
          [](TKeld_Condition& c) {
            c.Kind = 1;
            c.SkillList = {{100, 20, 0}};
            // Three are asked for and two are in the bag. The skill entry holds, so this shows
            // that one failing list is enough to fail the condition.
            c.ItemList = {{50660, 3}};
          },
          [](TriggerWorld& w) {
            Learn(w, 100, 20);
            Bag(w, 50660, 2);
          },
          false),
      Row(
          "kind 2 a skill not learned satisfies <",
          [](TKeld_Condition& c) {
            c.Kind = 2;
            // Nothing is learned in this row, and the missing skill counts as below level 20.
            c.SkillList = {{100, 20, 0}};
          },
          nullptr, true),
      // Kinds 11..14: any entry holds.
      Row("kind 12 with empty lists fails", [](TKeld_Condition& c) { c.Kind = 12; }, nullptr, false),
      Row(
          "kind 11 one of two holds",
          [](TKeld_Condition& c) {
            c.Kind = 11;
            c.AttrList = {{30, 50}};
            // One piece in the bag meets 1 >= 1, and a single entry that holds is enough for this
            // kind.
            c.ItemList = {{50660, 1}};
          },
          [](TriggerWorld& w) { Bag(w, 50660, 1); }, true),
      Row(
          "kind 13 none holds",
          [](TKeld_Condition& c) {
            c.Kind = 13;
            // Both entries miss under =: the strength is 5 and not 50, and no 50660 is put in the
            // bag.
            c.AttrList = {{30, 50}};
            c.ItemList = {{50660, 1}};
          },
          attr(5), false),
      Row("kind 14 <> holds", attrList(14, {{30, 50}}), attr(5), true),
      // Kind 5: the state slots in their order; 1 stands for an empty slot.
      Row("kind 5 all values 0 pass", [](TKeld_Condition& c) { c.Kind = 5; }, nullptr, true),
      Row(
          "kind 5 position 1 names slot 5",
          [](TKeld_Condition& c) {
            c.Kind = 5;
            // Positions in States have an order of their own and are not indexes into FEquip:
            // position 1 is answered by slot 5.
            c.States[1] = 27068;
          },
          [](TriggerWorld& w) { w.role.FEquip[5].ItemId = 27068; }, true),
      Row(
          "kind 5 position 1 is not slot 1",
          [](TKeld_Condition& c) {
            c.Kind = 5;
            // The counterpart of the row above: the same item in slot 1 must not count, which
            // would go unnoticed if positions and slots were taken as equal.
            c.States[1] = 27068;
          },
          [](TriggerWorld& w) { w.role.FEquip[1].ItemId = 27068; }, false),
      Row(
          "kind 5 value 1 asks for an empty slot",
          [](TKeld_Condition& c) {
            c.Kind = 5;
            c.States[7] = 1;
          },
          nullptr, true),
      Row(
          "kind 5 value 1 with slot 7 in use",
          [](TKeld_Condition& c) {
            c.Kind = 5;
            // The slot is given an item whose id is also 1, and the condition still fails: 1 asks
            // for an empty slot and is never matched as an item id.
            c.States[7] = 1;
          },
          [](TriggerWorld& w) { w.role.FEquip[7].ItemId = 1; }, false),
      // Kind 6: year, month and day bounds from 1, hour and quarter from 0.
      Row("kind 6 all bounds 255 pass", [](TKeld_Condition& c) { c.Kind = 6; }, year(60000), true),
      Row("kind 6 year 1 below 3..5", calendar(0, 3, 5), year(1), false),
      Row("kind 6 year 2 in 3..5", calendar(0, 3, 5), year(2), true),
      Row("kind 6 year 3 in 3..5", calendar(0, 3, 5), year(3), true),
      Row("kind 6 year 4 in 3..5", calendar(0, 3, 5), year(4), true),
      Row("kind 6 year 5 above 3..5", calendar(0, 3, 5), year(5), false),
      Row("kind 6 hour 2 below 3..5", calendar(3, 3, 5), hour(2), false),
      Row("kind 6 hour 3 in 3..5", calendar(3, 3, 5), hour(3), true),
      Row("kind 6 hour 5 in 3..5", calendar(3, 3, 5), hour(5), true),
      Row("kind 6 hour 6 above 3..5", calendar(3, 3, 5), hour(6), false),
      Row("kind 6 a lower bound alone", calendar(3, 3, 255), hour(11), true),
      // Kinds the client does not judge.
      Row("kind 0", [](TKeld_Condition& c) { c.Kind = 0; }, nullptr, true),
      Row("kind 7", values(7, 1, 2, 3, 4, 5, 6), nullptr, true),
      Row("kind 15", values(15, 0, 1, 0, 1, 0, 1), nullptr, true),
      Row("kind 33", [](TKeld_Condition& c) { c.Kind = 33; }, nullptr, true),
      Row("kind 255", [](TKeld_Condition& c) { c.Kind = 255; }, nullptr, true),
      // Kind 20: the Q-pet out.
      Row("kind 20 value 1 with a Q-pet out", values(20, 0, 1, 0, 0, 0, 0), qpets, true),
      Row("kind 20 value 1 without", values(20, 0, 1, 0, 0, 0, 0), nullptr, false),
      Row("kind 20 the kind out", values(20, 0, 52001, 0, 0, 0, 0), qpets, true),
      Row("kind 20 another kind", values(20, 0, 52003, 0, 0, 0, 0), qpets, false),
      // Kind 21: status counters 1..20.
      Row("kind 21 counter 9 zero", values(21, 0, 0, 0, 9, 0, 0), nullptr, true),
      Row("kind 21 counter 9 not zero", values(21, 0, 0, 0, 9, 0, 1), nullptr, false),
      Row("kind 21 counter 9 set, asked set", values(21, 0, 0, 0, 9, 0, 1),
          [](TriggerWorld& w) { w.role.FStatusCounters[9] = 3; }, true),
      Row("kind 21 with 21 fails", values(21, 0, 0, 0, 21, 0, 0), nullptr, false),
      Row("kind 21 with 21 fails even set", values(21, 0, 0, 0, 21, 0, 1),
          [](TriggerWorld& w) { w.role.FStatusCounters[21] = 3; }, false),
      Row("kind 21 with 0 fails", values(21, 0, 0, 0, 0, 0, 0), nullptr, false),
      // Kind 22: the number of Q-pets.
      Row("kind 22 all three >= 3", values(22, 1, 1, 0, 3, 0, 0), qpets, true),
      Row("kind 22 all three < 3", values(22, 2, 1, 0, 3, 0, 0), qpets, false),
      Row("kind 22 of kind 52001 = 2", values(22, 3, 52001, 0, 2, 0, 0), qpets, true),
      Row("kind 22 of kind 52003 <> 1", values(22, 4, 52003, 0, 1, 0, 0), qpets, false),
      Row("kind 22 mode 5", values(22, 5, 1, 0, 0, 0, 0), qpets, false),
      // Kinds 23..26: the current Q-pet's attributes.
      Row("kind 23 attribute 1 >= 5", attrList(23, {{1, 5}}), qpets, true),
      Row("kind 24 attribute 2 < 6", attrList(24, {{2, 6}}), qpets, false),
      Row("kind 25 attribute 11 = 15", attrList(25, {{11, 15}}), qpets, true),
      Row("kind 26 attribute 3 <> 7", attrList(26, {{3, 7}}), qpets, false),
      Row("kind 23 empty list", attrList(23, {}), nullptr, true),
      // Kinds 29, 30: the own man's flag, set when he is made, cleared by
      // 169/99 with 2 and set again with 1.
      Row("kind 29 a fresh own man", [](TKeld_Condition& c) { c.Kind = 29; }, nullptr, true),
      Row("kind 30 a fresh own man", [](TKeld_Condition& c) { c.Kind = 30; }, nullptr, false),
      Row("kind 29 flag cleared", [](TKeld_Condition& c) { c.Kind = 29; }, eventByte({2}), false),
      Row("kind 30 flag cleared", [](TKeld_Condition& c) { c.Kind = 30; }, eventByte({2}), true),
      Row("kind 29 flag set again", [](TKeld_Condition& c) { c.Kind = 29; }, eventByte({2, 1}), true),
      Row("kind 30 other values leave it", [](TKeld_Condition& c) { c.Kind = 30; }, eventByte({2, 3}), true),
      // Kind 31: sub-tests.
      Row("kind 31 sub 2", values(31, 0, 2, 0, 0, 0, 0), [](TriggerWorld& w) { w.role.FSkillCount = 50; }, true),
      Row("kind 31 sub 2 fails", values(31, 0, 2, 0, 0, 0, 0), nullptr, false),
      Row("kind 31 sub 13 master art", values(31, 0, 13, 0, 0, 0, 0), [](TriggerWorld& w) { Learn(w, 5507, 300); },
          true),
      Row("kind 31 sub 13 level short", values(31, 0, 13, 0, 0, 0, 0), [](TriggerWorld& w) { Learn(w, 5507, 299); },
          false),
      Row("kind 31 sub 13 art 5506", values(31, 0, 13, 0, 0, 0, 0), [](TriggerWorld& w) { Learn(w, 5506, 900); },
          false),
      Row("kind 31 sub 14 school head", values(31, 0, 14, 0, 0, 0, 0),
          [](TriggerWorld& w) {
            w.ownPlayer.FSchoolId = 4;
            // The school is looked up by its id 4, turned into an index first because FactionAt
            // takes an index. The head's id 5000 is the own id given by SetOwn.
            vr_FactionManager->FactionAt(vr_FactionManager->IndexOfFaction(4))->FHead = 5000;
          },
          true),
      Row("kind 31 sub 14 not head", values(31, 0, 14, 0, 0, 0, 0), nullptr, false),
      Row("kind 31 sub 15 all counters", values(31, 0, 15, 0, 0, 0, 0),
          [](TriggerWorld& w) { w.controlBar.FEventCounters.fill(1); }, true),
      Row("kind 31 sub 15 counter 18 zero", values(31, 0, 15, 0, 0, 0, 0),
          [](TriggerWorld& w) {
            w.controlBar.FEventCounters.fill(1);
            // All the other counters stay at 1, so the failure can come only from this single
            // zero.
            w.controlBar.FEventCounters[18] = 0;
          },
          false),
      Row("kind 31 sub 16 merchant", values(31, 0, 16, 0, 0, 0, 0), [](TriggerWorld& w) { w.SetOwn(5000, 140); }, true),
      Row("kind 31 sub 16 not", values(31, 0, 16, 0, 0, 0, 0), nullptr, false),
      Row("kind 31 with 7 passes", values(31, 0, 7, 0, 0, 0, 0), nullptr, true),
      // Kind 32: faction posts and craft levels.
      Row("kind 32 sub 1 first holder among 2..7", values(32, 0, 1, 3, 10, 1, 2), post(true), true),
      Row("kind 32 sub 1 second holder among 2..7", values(32, 0, 1, 3, 10, 1, 2), post(false), false),
      Row("kind 32 sub 1 first holder among 1..2", values(32, 0, 1, 3, 10, 2, 2), post(true), true),
      Row("kind 32 sub 1 second holder among 1..2", values(32, 0, 1, 3, 10, 2, 2), post(false), false),
      Row("kind 32 sub 1 exactly post 4", values(32, 0, 1, 0, 0, 3, 4), post(true), true),
      Row("kind 32 sub 1 not post 4", values(32, 0, 1, 0, 0, 4, 4), post(true), false),
      Row("kind 32 sub 1 another faction", values(32, 0, 1, 3, 8, 5, 1), post(true), false),
      Row("kind 32 sub 1 post 8 out of range", values(32, 0, 1, 0, 0, 5, 8), post(true), false),
      Row("kind 32 sub 1 no faction", values(32, 0, 1, 0, 0, 5, 1), nullptr, false),
      Row("kind 32 sub 4 22005 is group 2 code 6", values(32, 0, 4, 0, 22005, 1, 40), craft, true),
      Row("kind 32 sub 4 level below", values(32, 0, 4, 0, 22005, 2, 40), craft, false),
      Row("kind 32 sub 4 group 3 has none", values(32, 0, 4, 0, 23005, 3, 0), craft, true),
      Row("kind 32 sub 4 below 20000", values(32, 0, 4, 0, 19999, 4, 1), craft, false),
      Row("kind 32 sub 4 code 12", values(32, 0, 4, 0, 22011, 4, 1), craft, false),
      Row("kind 32 sub 4 mode 5", values(32, 0, 4, 0, 22005, 5, 40), craft, false),
      Row("kind 32 sub 9 passes", values(32, 0, 9, 0, 0, 0, 0), nullptr, true),
  };
  for (const CondRow& r : rows) {
    // All rows share the assertions below, so the row's name has to be added to the failure
    // message to tell which one broke.
    SCOPED_TRACE(r.name);
    TriggerWorld w;
    Tvr_FactionManager factions;
    // Must be set before r.world runs, since the post and school rows write into the manager
    // through this pointer.
    vr_FactionManager = &factions;
    // Done before the row's own preparation, so that a row can override it, as the merchant row
    // does with a second SetOwn. The post and school rows count on the id 5000.
    w.SetOwn(5000);
    if (r.world) r.world(w);
    TKeld_Condition c;
    r.condition(c);
    EXPECT_EQ(Check(w, c), r.passes);
    // Expected for failing rows as well: the flag and the list of ids tell that the event has
    // conditions, not that they passed.
    EXPECT_TRUE(w.pack->HasConditions);
    EXPECT_EQ(w.pack->ConditionIds, std::vector<int32_t>{0});
    // The manager is a local of this round, so the global must not keep pointing to it once the
    // round ends.
    vr_FactionManager = nullptr;
  }
}

TEST(Conditions, TheWalkStopsAtTheFirstFailureAndCopiesOnlyWhatAKindUses) {
  TriggerWorld w;
  TKeld_EventPack& p = *w.pack;
  p.ConditionTable.Count = 3;
  TKeld_Condition& calendar = p.ConditionTable.Items[0];
  calendar.Kind = 6;
  // Only a lower bound for the hour: 8 passes and 6 fails, which lets the scene's hour switch the
  // verdict later.
  calendar.Lower[3] = 7;
  TKeld_Condition& talk = p.ConditionTable.Items[1];
  talk.Kind = 0;
  talk.Value1 = 99;
  TKeld_Condition& states = p.ConditionTable.Items[2];
  states.Kind = 5;
  states.States[0] = 1;
  TKeld_Event e;
  // Differs from the order in the table on purpose. The calendar is tested last, so the scratch
  // copy must end with kind 6.
  e.Conditions = {1, 2, 0};
  w.scene.FHour = 8;
  EXPECT_TRUE(p.CheckConditions(e));
  EXPECT_EQ(p.ScratchCondition.Kind, 6);
  EXPECT_EQ(p.ScratchCondition.Value1, 0) << "kind 0 copies no values";
  EXPECT_EQ(p.ScratchCondition.States[0], 0) << "kind 5 turned its 1 into 0 in the scratch copy";
  EXPECT_EQ(states.States[0], 1) << "the stored condition is not changed";
  w.scene.FHour = 6;
  // The calendar now comes first and fails at hour 6. If the walk went on, the scratch copy would
  // show kind 5 of the second condition.
  e.Conditions = {0, 2};
  w.role.FEquip[0].ItemId = 4;
  EXPECT_FALSE(p.CheckConditions(e));
  EXPECT_EQ(p.ScratchCondition.Kind, 6) << "the walk ended at the first condition";

  // No conditions: passes and leaves HasConditions as it was.
  p.HasConditions = false;
  EXPECT_TRUE(p.CheckConditions(TKeld_Event{}));
  EXPECT_FALSE(p.HasConditions);
  // Unlike the flag, the list of ids is replaced even when the event has none.
  EXPECT_TRUE(p.ConditionIds.empty());
  // A condition the table does not hold fails.
  e.Conditions = {3};
  EXPECT_FALSE(p.CheckConditions(e));
  EXPECT_TRUE(p.HasConditions);
  // The checker tests the pack's scratch condition.
  p.ScratchCondition.Kind = 12;
  p.ScratchCondition.ItemList.clear();
  p.ScratchCondition.SkillList.clear();
  p.ScratchCondition.AttrList.clear();
  ASSERT_NE(Keld_Check, nullptr);
  EXPECT_FALSE(Keld_Check->Evaluate());
}
