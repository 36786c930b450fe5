// The NPC table: adding up to 3200, removing, the record copy and the loading
// of the map's NPC list with its special placings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "support/npc_world.h"
#include "ui/menu_handler.h"
#include "world/people/npc_services.h"

namespace {

using vdtest::NpcEntrySpec;
using vdtest::NpcWorld;

TEST(NpcTable, ThirtyTwoHundredSlotsThenNothing) {
  NpcWorld w;
  // AddNpc returns the index it used, so filling an empty table yields 0, 1, 2 and so on without
  // gaps.
  for (int32_t i = 0; i < Tvr_NPCManager::kSlots; ++i) ASSERT_EQ(w.npcs.AddNpc(1, 39010, "n"), i);
  EXPECT_EQ(w.npcs.AddNpc(1, 39010, "n"), -1) << "the 3201st NPC is not made";
  EXPECT_EQ(w.npcs.Count(), 3200);
  EXPECT_EQ(w.npcs.Top(), 3200);
}

TEST(NpcTable, RemoveMovesTheLastIntoTheHoleAndTheNextAddAppends) {
  NpcWorld w;
  for (int16_t n = 0; n < 4; ++n) w.npcs.AddNpc(n, 39010, "n");
  // Kept to show that removal moves the pointer, not the object: a Tvr_NPC* to a remaining NPC
  // stays valid while its index changes from 3 to 1.
  Tvr_NPC* last = w.npcs.NpcAt(3);
  w.npcs.RemoveAt(1);
  EXPECT_EQ(w.npcs.Top(), 3);
  EXPECT_EQ(w.npcs.NpcAt(1), last);
  EXPECT_EQ(w.npcs.AddNpc(9, 39010, "n"), 3) << "appended at the new top";
  w.npcs.RemoveAt(-1);
  EXPECT_EQ(w.npcs.Top(), 4) << "-1 removes nothing";
  // Index 4 equals the top, one past the last NPC. Only -1, the answer of a failed search, is
  // tolerated; other indexes out of range throw.
  EXPECT_THROW(w.npcs.RemoveAt(4), vd::RangeError);
}

TEST(NpcTable, ARemovedNpcThatIsHoveredLivesUntilTheHoverLetsGo) {
  NpcWorld w;
  w.npcs.AddNpc(1, 39010, "n");
  w.npcs.AddNpc(2, 39010, "n");
  Tvr_NPC* hovered = w.npcs.NpcAt(0);
  // The menu handler keeps a bare pointer to the hovered NPC, so freeing it at once would leave
  // that pointer dangling.
  MenuHandler->FHoverObject = hovered;
  // The NPC leaves the table here, but its memory is released only by a later TickAll that finds
  // it no longer hovered.
  w.npcs.RemoveAt(0);
  w.npcs.TickAll();
  EXPECT_EQ(MenuHandler->FHoverObject, hovered);
  EXPECT_EQ(hovered->FNumber, 1) << "still readable while hovered (sanitisers watch)";
  MenuHandler->FHoverObject = nullptr;
  w.npcs.TickAll();  // freed now
  EXPECT_EQ(w.npcs.Count(), 1);
}

TEST(NpcTable, TheRecordCopyGivesFigureClassAndGoodEvil) {
  NpcWorld w;
  // The record has to exist before the NPC is added, because figure, class and good-evil value are
  // copied during AddNpc. In a signed 16-bit field 44091 would turn into -21445.
  w.Record(30001, 44091, 20, -400);
  Tvr_NPC& n = *w.npcs.NpcAt(w.npcs.AddNpc(5, 30001, "guard"));
  EXPECT_EQ(n.FFigure, 44091) << "figure codes past 32767 stay whole";
  EXPECT_EQ(n.FShownFigure, 44091);
  EXPECT_EQ(n.FNpcClass, 20);
  EXPECT_EQ(n.FGoodEvil, -400);
  Tvr_NPC& none = *w.npcs.NpcAt(w.npcs.AddNpc(6, 30002, "none"));
  EXPECT_EQ(none.FFigure, 0) << "a kind without a record copies nothing";
  EXPECT_EQ(w.npcs.KindOfNumber(6), 30002);
  // -1 cannot be confused with a kind, since kinds are unsigned 16-bit values.
  EXPECT_EQ(w.npcs.KindOfNumber(7), -1);
  EXPECT_EQ(w.npcs.FindByNumber(5), &n);
}

TEST(NpcTable, SkippedNpcs) {
  NpcWorld w;
  struct Row {
    uint16_t map;
    uint16_t kind;
    uint8_t hour;
    bool skipped;
  };
  for (const Row& r : std::vector<Row>{{3501, 58021, 1, true},
                                       {3501, 58021, 0, false},
                                       {3502, 58021, 1, false},
                                       {8206, 60441, 0, true},
                                       {8206, 60442, 0, false}}) {
    // SkipsNpc is static and takes neither map nor hour, so both are set in the scene before it is
    // asked.
    w.scene.FMapId = r.map;
    w.scene.FHour = r.hour;
    EXPECT_EQ(Tvr_NPCManager::SkipsNpc(1, r.kind, ""), r.skipped) << r.map << " " << r.kind;
  }
}

TEST(NpcTable, LoadingScalesByTheSceneKindAndReadsTheWholeEntry) {
  NpcWorld w({{500, GBK("一")}, {501, GBK("二")}, {509, GBK("十")}});
  w.Entry({.number = 3,
           .kind = 39010,
           .name = "abcdefghijklmnopqrstuvwxyz",
           .x = 10,
           .y = 4,
           .dir = 6,
           .move = 1,
           .x2 = 12,
           .y2 = 5,
           .from = {1, 2, 3, 4, 5},
           .to = {5, 4, 3, 9, 1},
           .textId = 500});
  // The scale is the number of pixels per list unit: x 10 becomes 480 in scene kind 0 and 200 in
  // kind 1. With kind 2 the NPC is still loaded, but with all coordinates 0.
  struct Row {
    uint8_t sceneKind;
    int32_t scale;  // -1: nothing loaded
  };
  for (const Row& r : std::vector<Row>{{0, 48}, {1, 20}, {2, 0}, {6, -1}, {8, -1}}) {
    SCOPED_TRACE(r.sceneKind);
    // Loading appends to the table, so the NPC of the previous round has to go first.
    w.npcs.Clear();
    w.scene.FSceneKind = r.sceneKind;
    w.npcs.LoadMapNpcs();
    if (r.scale < 0) {
      EXPECT_EQ(w.npcs.Count(), 0);
      continue;
    }
    ASSERT_EQ(w.npcs.Count(), 1);
    const Tvr_NPC& n = *w.npcs.NpcAt(0);
    EXPECT_EQ(n.FNumber, 3);
    EXPECT_EQ(n.FName, "abcdefghijklmnopqrst") << "cut to 20 bytes";
    EXPECT_EQ(n.FX, 10 * r.scale);
    EXPECT_EQ(n.FHomeY, 4 * r.scale);
    EXPECT_EQ(n.FStepX, 10 * r.scale);
    EXPECT_EQ(n.FPatrolX, 12 * r.scale);
    EXPECT_EQ(n.FPatrolY, 5 * r.scale);
    EXPECT_EQ(n.FDir, 6);
    EXPECT_EQ(n.FMoveKind, 1);
    EXPECT_EQ(n.FShowTo[3], 9);
    EXPECT_EQ(n.FChatter, GBK("一"));
    EXPECT_EQ(n.FChatterLines[1], GBK("二"));
    EXPECT_EQ(n.FChatterLines[9], GBK("十"));
    EXPECT_TRUE(n.FChatterLines[2].empty());
  }
}

TEST(NpcTable, TheListIsReadWithinItsCount) {
  NpcWorld w;
  for (uint16_t i = 0; i < 3; ++i) w.Entry({.number = i, .kind = 39010});
  // The count decides, not the entries present: the third one is left unread.
  w.pack->NpcCount = 2;
  w.npcs.LoadMapNpcs();
  EXPECT_EQ(w.npcs.Count(), 2);
  w.npcs.Clear();
  w.pack->NpcCount = 5000;  // a damaged count: never past the 801 entries
  w.npcs.LoadMapNpcs();
  EXPECT_EQ(w.npcs.Count(), 801);
  w.npcs.Clear();
  // 50000000 * 48 is 2400000000, more than the 2147483647 an int32_t can hold. Such an entry is
  // dropped instead of being placed at a wrapped coordinate.
  w.pack->NpcList[0].X = 50000000;  // overflows at 48 pixels a unit
  w.pack->NpcCount = 1;
  w.npcs.LoadMapNpcs();
  EXPECT_EQ(w.npcs.Count(), 0);
}

TEST(NpcTable, MapSpecialPlacings) {
  NpcWorld w;
  // Map 8206 renames two NPCs.
  w.OnMap(8206);
  w.Entry({.number = 1, .kind = 39003});
  w.Entry({.number = 2, .kind = 39007});
  w.npcs.LoadMapNpcs();
  EXPECT_EQ(w.npcs.NpcAt(0)->FName, GBK("对对碰特使"));
  EXPECT_EQ(w.npcs.NpcAt(1)->FName, GBK("兑换商人"));

  // The stage NPCs take their slots; a slot the bar does not show hides.
  w.npcs.Clear();
  // Setting the count to 0 empties the source list; Clear only emptied the loaded table.
  w.pack->NpcCount = 0;
  w.OnMap(17220);
  // Stage step 13 shows the first 60777 and the NPCs' first slot.
  w.stage.DispatchMessage(169, std::string{static_cast<char>(174), 1});
  w.stage.DispatchMessage(169, std::string{static_cast<char>(173), 13});
  for (uint16_t k : {60777, 60777, 60780, 60781}) w.Entry({.number = 1, .kind = k});
  w.npcs.LoadMapNpcs();
  // The first 60777 takes slot 0 and the second slot 1, while 60780 and 60781 go to slots 4 and 6.
  // Unused slots stay 0.
  EXPECT_EQ(w.npcs.FStageSlotKinds, (std::array<int32_t, 8>{60777, 60777, 0, 0, 60780, 0, 60781, 0}));
  EXPECT_EQ(w.npcs.NpcAt(0)->FVisible, 1);
  EXPECT_EQ(w.npcs.NpcAt(1)->FVisible, 0);

  // After the loop the marker NPCs of map 15195 exchange their places; the
  // places stay the same set and each NPC's home follows it.
  w.npcs.Clear();
  w.pack->NpcCount = 0;
  // Kinds 41073, 41074, 41073 and 41231 at the units (2,9), (3,8), (4,7) and (5,6). No two places
  // are alike, so a lost or doubled place would show.
  for (int32_t k = 0; k < 4; ++k)
    w.Entry({.number = 1, .kind = static_cast<uint16_t>(k == 3 ? 41231 : 41073 + k % 2), .x = 2 + k, .y = 9 - k});
  // Collects the current places; with markersOnly the NPC of kind 41231 is left out, as it takes
  // no part in the exchange.
  const auto places = [&w](bool markersOnly) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < w.npcs.Top(); ++i) {
      const Tvr_NPC* n = w.npcs.NpcAt(i);
      if (n && (!markersOnly || n->FKind != 41231)) out.push_back({n->FX, n->FY});
    }
    return out;
  };
  // The same list is loaded on map 15194 first, where nothing is exchanged, to get the places as
  // listed.
  w.OnMap(15194);
  w.npcs.LoadMapNpcs();
  auto before = places(true);
  const auto other = w.npcs.NpcAt(3) ? std::make_pair(w.npcs.NpcAt(3)->FX, w.npcs.NpcAt(3)->FY) : std::make_pair(0, 0);
  w.npcs.Clear();
  w.OnMap(15195);
  w.npcs.LoadMapNpcs();
  auto after = places(true);
  // Which marker ends up where is not fixed, so both lists are sorted and compared as sets.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  for (int32_t i = 0; i < w.npcs.Top(); ++i) {
    EXPECT_EQ(w.npcs.NpcAt(i)->FHomeX, w.npcs.NpcAt(i)->FX);
    EXPECT_EQ(w.npcs.NpcAt(i)->FHomeY, w.npcs.NpcAt(i)->FY);
  }
  ASSERT_NE(w.npcs.NpcAt(3), nullptr);
  EXPECT_EQ(std::make_pair(w.npcs.NpcAt(3)->FX, w.npcs.NpcAt(3)->FY), other) << "41231 is not one of map 15195's";
}

TEST(NpcTable, StatuesTakeTheirFiguresAndTheRankUnionKeepsThePlace) {
  NpcWorld w;
  w.Record(41288, 41378);
  w.OnMap(2800);
  w.stage.FStatueRecords[0].State = 2;  // statue 38
  w.stage.FStatueRecords[1].State = 1;  // statue 39
  w.stage.FStatueRecords[2].State = 0;  // statue 36
  w.rankUnion.FHolderState = 1;
  // The x of each statue equals its number, so the stored place tells which statue was used.
  // Number 37 comes last, and 37 * 48 is 1776.
  for (uint16_t n : {36, 38, 39, 37}) w.Entry({.number = n, .kind = 41288, .x = n, .y = 2});
  w.npcs.LoadMapNpcs();
  EXPECT_EQ(w.npcs.FindByNumber(36)->FFigure, 41378) << "state 0 keeps the record's figure";
  EXPECT_EQ(w.npcs.FindByNumber(38)->FFigure, 41388);
  EXPECT_EQ(w.npcs.FindByNumber(39)->FFigure, 41386);
  // Statue 37 takes its figure from the rank union's holder state, not from the stage records:
  // state 1 gives 41387.
  EXPECT_EQ(w.npcs.FindByNumber(37)->FFigure, 41387);
  EXPECT_EQ(w.rankUnion.FStatueX, 37 * 48) << "the last statue loaded wins";
  EXPECT_EQ(w.rankUnion.FStatueFigure, 41387);
}

TEST(NpcTable, EventKind4MapsDressTheNpcs) {
  NpcWorld w;
  w.Record(39010, 1234);
  w.Record(55001, 1234);
  w.OnMap(3301);
  w.controlBar.FEventKind = 4;
  w.Entry({.number = 1, .kind = 39010});
  w.Entry({.number = 2, .kind = 55001});
  w.npcs.LoadMapNpcs();
  // Any of the four figures 10664 to 10667 will do, so the test does not depend on which is
  // picked. Kind 55001 keeps the figure of its record.
  EXPECT_GE(w.npcs.NpcAt(0)->FShownFigure, 10664);
  EXPECT_LE(w.npcs.NpcAt(0)->FShownFigure, 10667);
  EXPECT_EQ(w.npcs.NpcAt(1)->FShownFigure, 1234);
}

}  // namespace
