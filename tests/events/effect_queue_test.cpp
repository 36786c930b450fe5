// The pending-effect queue of the scene controller and the reply callback of
// a choice talk.
#include <gtest/gtest.h>

#include "support/trigger_world.h"
#include "world/scene/scene_ctrl.h"

using vdtest::TriggerWorld;

// AddPendingEffect appends an entry together with its source and returns a reference for the
// caller to fill in; PopPendingEffect drops the head and clears both the scene's running flag and
// the pack's Busy. FEffectCount, FEffects and FEffectSources have to stay in step throughout.
// RunChosenEvent works on the head alone.
TEST(EffectQueue, ThreeAddsAndTwoPopsLeaveTheThirdSource) {
  TriggerWorld w;
  Tvr_NPC& a = w.AddNpc(1, 1, "a");
  Tvr_NPC& b = w.AddNpc(2, 2, "b");
  TKeld_Object& c = w.AddObject(7, 0, "c");
  w.scene.AddPendingEffect(&a).Number = 1;
  w.scene.AddPendingEffect(&b).Number = 2;
  TKeld_Effect& third = w.scene.AddPendingEffect(&c);
  third.Number = 3;
  EXPECT_EQ(w.scene.FEffectCount, 3);
  w.scene.FEffectRunning = 1;
  w.pack->Busy = true;
  w.scene.PopPendingEffect();
  EXPECT_EQ(w.scene.FEffectRunning, 0);
  EXPECT_FALSE(w.pack->Busy);
  w.scene.PopPendingEffect();
  ASSERT_EQ(w.scene.FEffectCount, 1);
  ASSERT_EQ(w.scene.FEffects.size(), 1u);
  ASSERT_EQ(w.scene.FEffectSources.size(), 1u);
  // The address taken at the add is still right after two removals: FEffects holds pointers, so
  // entries do not move when the list shifts.
  EXPECT_EQ(w.scene.FEffects[0].get(), &third) << "the entry filled by the caller is the one kept";
  EXPECT_EQ(w.scene.FEffectSources[0].Object(), &c);
  EXPECT_EQ(a.FName, "a") << "the sources of dropped effects are forgotten, not freed";
}

TEST(EffectQueue, PoppingAnEmptyQueueOnlyClearsTheFlags) {
  TriggerWorld w;
  w.scene.FEffectRunning = 1;
  w.pack->Busy = true;
  w.scene.PopPendingEffect();
  EXPECT_EQ(w.scene.FEffectRunning, 0);
  EXPECT_FALSE(w.pack->Busy);
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_TRUE(w.scene.FEffects.empty());
}

TEST(EffectQueue, ClearingARunningQueueEmptiesIt) {
  TriggerWorld w;
  // Empty braces add an effect without a source.
  w.scene.AddPendingEffect({}).Kind = 1;
  w.scene.AddPendingEffect(&w.AddNpc(1, 1, "n")).Kind = 9;
  w.scene.FEffectRunning = 1;
  w.scene.ClearPendingEffects();
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_TRUE(w.scene.FEffects.empty());
  EXPECT_TRUE(w.scene.FEffectSources.empty());
  EXPECT_EQ(w.scene.FEffectRunning, 0);
  // A controller that ends with effects still queued frees them (the
  // sanitizer would report a leak).
  Tvr_SceneCtrl other;
  other.AddPendingEffect({}).Texts = {1, 2, 3};
}

TEST(EffectQueue, AChosenReplyRunsItsEventForTheHeadSource) {
  TriggerWorld w;
  Tvr_NPC& npc = w.AddNpc(39010, 4, "teacher");
  TKeld_Effect& head = w.scene.AddPendingEffect(&npc);
  head.Kind = 9;
  head.Choices = {{100, 5}, {101, 6}};
  // A decoy behind the head: its first number equals the reply passed below, so event 99 would run
  // if the wrong effect or the wrong number were searched.
  w.scene.AddPendingEffect({}).Choices = {{1, 99}};
  // The argument is a position from 0: reply 1 is {101, 6}, and its second number is the event
  // that runs.
  EXPECT_EQ(w.scene.RunChosenEvent(1), 1) << "the reply's event was queued";
  ASSERT_EQ(w.RanEvents().size(), 1u);
  EXPECT_EQ(w.RanEvents()[0].first, 6);
  EXPECT_EQ(w.RanEvents()[0].second.Npc(), &npc);
  // A reply the head does not have, or no head at all, runs nothing.
  EXPECT_EQ(w.scene.RunChosenEvent(2), 0);
  EXPECT_EQ(w.RanEvents().size(), 1u);
  w.scene.ClearPendingEffects();
  EXPECT_EQ(w.scene.RunChosenEvent(0), 0);
  EXPECT_EQ(w.RanEvents().size(), 0u) << "the queue was cleared";
}
