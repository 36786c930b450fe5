// The operations of messages and triggers on single NPCs: finding them,
// dressing the champion statues and placing and removing contest copies.
#include "world/own/npc_show_flags.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/npc_world.h"

namespace {

using vdtest::NpcWorld;

// Adds an NPC with a given home. The reference remains usable while further NPCs are added, but
// the functions under test answer with table indexes.
Tvr_NPC& FlagNpc(NpcWorld& w, uint16_t kind, int16_t number, int32_t hx = 0, int32_t hy = 0) {
  Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(number, kind, "flag"));
  n.FHomeX = hx;
  n.FHomeY = hy;
  return n;
}

TEST(NpcShowFlags, FindingByKindNumberAndHome) {
  NpcWorld w;
  // The three get the indexes 0, 1 and 2, so kind 100 sits at 0 and 2. The results below are these
  // indexes, not the NPC numbers 1 to 3.
  FlagNpc(w, 100, 1, 5, 5);
  FlagNpc(w, 200, 2, 5, 5);
  FlagNpc(w, 100, 3, 7, 7);
  EXPECT_EQ(NthNpcOfKind(100, 1), 0);
  EXPECT_EQ(NthNpcOfKind(100, 2), 2) << "skips the first of the kind";
  EXPECT_EQ(NthNpcOfKind(100, 3), -1);
  // -1 as the number matches any NPC of the kind, so the first one is found.
  EXPECT_EQ(FindNpc(100, -1), 0);
  EXPECT_EQ(FindNpc(100, 3), 2);
  EXPECT_EQ(FindNpc(100, 2), -1);
  EXPECT_EQ(FindNpcAtHome(100, 7, 7), 2);
  EXPECT_EQ(FindNpcAtHome(200, 7, 7), -1);
}

TEST(NpcShowFlags, StatueFigures) {
  NpcWorld w;
  Tvr_NPC& s38 = FlagNpc(w, kStatueKind, 38);
  Tvr_NPC& s39 = FlagNpc(w, kStatueKind, 39);
  Tvr_NPC& s36 = FlagNpc(w, kStatueKind, 36);
  Tvr_NPC& s37 = FlagNpc(w, kStatueKind, 37);
  s38.FFigure = 1;
  SetStatueFigure(38, 0);
  EXPECT_EQ(s38.FFigure, 1) << "figure 0 changes nothing";
  // The records belong to the statues 38, 39 and 36 in this order. State 7 has no figure and
  // leaves the empty pedestal.
  w.stage.FStatueRecords[0].State = 2;
  w.stage.FStatueRecords[1].State = 1;
  w.stage.FStatueRecords[2].State = 7;
  ShowChampionStatues();
  EXPECT_EQ(s38.FFigure, 41388);
  EXPECT_EQ(s39.FFigure, 41386);
  EXPECT_EQ(s36.FFigure, kEmptyPedestal);
  w.rankUnion.FHolderState = 2;
  ShowRankUnionStatue();
  EXPECT_EQ(s37.FFigure, 41390);
  EXPECT_EQ(w.rankUnion.FShownStatueFigure, 41390);
  w.rankUnion.FHolderState = 0;
  ShowRankUnionStatue();
  EXPECT_EQ(s37.FFigure, kEmptyPedestal);
  EXPECT_EQ(w.rankUnion.FShownStatueFigure, 0);
  // The remembered figure is already 0, so a second call has nothing to take down and must not
  // touch a figure set by others.
  s37.FFigure = 9;
  ShowRankUnionStatue();
  EXPECT_EQ(s37.FFigure, 9) << "nothing remembered: left alone";
}

TEST(NpcShowFlags, ContestCopiesComeAndGoByHome) {
  NpcWorld w;
  Tvr_NPC& tpl = FlagNpc(w, 300, 8, 1, 1);
  tpl.FDir = 2;
  tpl.FMoveKind = 3;
  tpl.FShowFrom = {1, 2, 3, 4, 5};
  // The last argument 1 places a copy and 2 removes one. Placing the same copy twice really gives
  // two, as no check for duplicates is made.
  PlaceContestNpc(300, 40, 60, 1);
  PlaceContestNpc(300, 40, 60, 1);
  PlaceContestNpc(301, 40, 60, 1);  // no template: nothing
  // The template and its two copies; the unknown kind 301 added nothing.
  ASSERT_EQ(w.npcs.Count(), 3);
  EXPECT_EQ(w.npcs.FCloneCount, 2);
  const Tvr_NPC& copy = *w.npcs.NpcAt(1);
  EXPECT_EQ(copy.FNumber, 8);
  EXPECT_EQ(copy.FPatrolX, 40);
  EXPECT_EQ(copy.FStepY, 60);
  EXPECT_EQ(copy.FDir, 2);
  EXPECT_EQ(copy.FMoveKind, 3);
  EXPECT_EQ(copy.FShowFrom[4], 5);
  EXPECT_EQ(copy.FVisible, 1);
  // Each call removes one copy found by its home 40, 60. The template has the home 1, 1 and
  // therefore survives.
  PlaceContestNpc(300, 40, 60, 2);
  PlaceContestNpc(300, 40, 60, 2);
  EXPECT_EQ(w.npcs.Count(), 1);
  EXPECT_EQ(w.npcs.FCloneCount, 0);
  PlaceContestNpc(300, 40, 60, 2);
  EXPECT_EQ(w.npcs.Count(), 1) << "none left: nothing happens";
  EXPECT_EQ(w.npcs.FCloneCount, 0);
  // A full table: the copy is missing but counted.
  while (w.npcs.AddNpc(1, 1, "x") >= 0) {
  }
  // The count goes from 0 to 1 although the table had no slot left, so it can exceed the number of
  // copies that exist.
  PlaceContestNpc(300, 1, 2, 1);
  EXPECT_EQ(w.npcs.FCloneCount, 1);
}

}  // namespace
