// The records of the event tables: defaults, the clear rules and the copies
// that the pending queue holds.
#include <gtest/gtest.h>

#include "world/scene/keld_effect.h"
#include "world/scene/keld_event_table.h"

// A clear prepares a record for reuse and does not restore it to a new one. Each part therefore
// dirties the fields first and then checks which are reset and which survive, because code that
// reuses a record must set the survivors itself.
TEST(EventRecords, DefaultsAndClearRules) {
  TKeld_Condition c;
  EXPECT_EQ(c.Value0, -1);
  EXPECT_EQ(c.Value2, -1);
  EXPECT_EQ(c.Value4, -1);
  EXPECT_EQ(c.Lower[0], 255);
  c.Kind = 7;
  c.Param = 3;
  // All six get the same 9, so a reset field (-1) and a surviving one (9) can be told apart
  // afterwards.
  c.Value0 = c.Value1 = c.Value2 = c.Value3 = c.Value4 = c.Value5 = 9;
  c.Lower.fill(1);
  c.States[8] = 5;
  c.ItemList = {{1, 1}};
  c.SkillList = {{1, 1, 1}};
  c.AttrList = {{2, 2}};
  c.Clear();
  EXPECT_EQ(c.Kind, 0);
  EXPECT_EQ(c.Param, 0);
  EXPECT_EQ(c.Value0, -1);
  EXPECT_EQ(c.Value2, -1);
  EXPECT_EQ(c.Value4, -1);
  EXPECT_EQ(c.Value1, 9);
  EXPECT_EQ(c.Value3, 9);
  EXPECT_EQ(c.Value5, 9);
  EXPECT_EQ(c.Lower[2], 255);
  EXPECT_EQ(c.States[8], 0);
  EXPECT_TRUE(c.ItemList.empty() && c.SkillList.empty() && c.AttrList.empty());

  TKeld_Event ev;
  ev.Status = 0;
  ev.Conditions = {1};
  ev.Effects = {2};
  ev.Clear();
  EXPECT_EQ(ev.Status, 1);
  EXPECT_TRUE(ev.Conditions.empty() && ev.Effects.empty());

  TKeld_War fresh;
  ASSERT_EQ(fresh.Status.Params.size(), 1u) << "a new record starts with one entry of tag 0";
  ASSERT_EQ(fresh.Status.Extras.size(), 1u);
  EXPECT_EQ(fresh.Status.Params[0].Tag, 0);
  EXPECT_EQ(fresh.Result1Event, -1);
  fresh.BattleId = 5;
  fresh.Foes.push_back({});
  // A cleared war differs from a new one: its Params and Extras are empty, while a new record
  // holds one entry in each.
  fresh.Clear();
  EXPECT_EQ(fresh.BattleId, 0);
  EXPECT_TRUE(fresh.Foes.empty() && fresh.Status.Params.empty() && fresh.Status.Extras.empty());

  TKeld_Effect e;
  EXPECT_EQ(e.MapId, -1);
  EXPECT_EQ(e.ExtraA, -1);
  EXPECT_TRUE(e.ExtraFlag);
  e.Kind = 4;
  e.Param1 = 1;
  e.Param2 = 2;
  e.MapId = 1300;
  e.ExtraFlag = false;
  e.Texts = {1};
  e.Choices = {{1, 2}};
  e.War.BattleId = 7;
  e.Index = 8;
  e.EventIndex = 9;
  e.Clear();
  EXPECT_EQ(e.Kind, 0);
  EXPECT_EQ(e.Param1, 0);
  EXPECT_EQ(e.Param2, 2) << "Param2 keeps its value";
  EXPECT_EQ(e.MapId, -1);
  EXPECT_TRUE(e.ExtraFlag);
  EXPECT_TRUE(e.Texts.empty() && e.Choices.empty());
  EXPECT_EQ(e.War.BattleId, 0);
  EXPECT_EQ(e.Index, 0);
  EXPECT_EQ(e.EventIndex, 0);
}

TEST(EventRecords, ACopyIsStampedAndOwnsItsLists) {
  TKeld_Effect source;
  source.Kind = 2;
  source.Number = 3;
  source.Index = 44;
  source.EventIndex = 1;
  source.Texts = {1, 2};
  source.AttrList = {{3, 4}};
  source.War.BattleId = 46099;
  source.War.Foes = {{39010, "foe", 1, 2, 3}};
  source.War.Status.Extras = {{2, 3, 4, 5, 6}};
  TKeld_Effect copy;
  copy.Param2 = 99;
  // The second argument becomes the copy's EventIndex, so 17 replaces the source's 1. The 99 set
  // before shows that Param2 is overwritten here although Clear leaves it alone.
  copy.CopyFrom(source, 17);
  EXPECT_EQ(copy.EventIndex, 17);
  EXPECT_EQ(copy.Param2, source.Param2) << "every field, Param2 included";
  // The stamp is the one intended difference, and equality covers it, so it is levelled before the
  // whole records are compared.
  copy.EventIndex = source.EventIndex;
  EXPECT_EQ(copy, source);
  // Changes at three depths of the copy would show up in the source if any list were shared.
  copy.Texts.push_back(3);
  copy.War.Foes[0].Name = "changed";
  copy.War.Status.Extras.clear();
  EXPECT_EQ(source.Texts.size(), 2u);
  EXPECT_EQ(source.War.Foes[0].Name, "foe");
  EXPECT_EQ(source.War.Status.Extras.size(), 1u);

  TKeld_War war;
  war.CopyFrom(source.War);
  EXPECT_EQ(war, source.War);

  TKeld_Effect spare;
  spare.AddChoice(100, 5);
  spare.AddChoice(101, -1);
  EXPECT_EQ(spare.Choices, (std::vector<Choice>{{100, 5}, {101, -1}}));
}
