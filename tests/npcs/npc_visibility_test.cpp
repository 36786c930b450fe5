// Which NPCs show: the full recomputation in rule order against the
// incremental handlers of the game clock, the server-fed event lists, the
// counters of map 2885 and the game master's switch.
#include <gtest/gtest.h>

#include <vector>

#include "support/npc_world.h"
#include "world/own/npc_show_flags.h"

namespace {

using vdtest::NpcWorld;

// Adds an NPC without a home or a show window, so that only the rule under test can hide it.
Tvr_NPC& VisNpc(NpcWorld& w, uint16_t kind, int16_t number = 1) {
  return *w.npcs.NpcAt(w.npcs.AddNpc(number, kind, "n"));
}

TEST(NpcVisibility, HideNpc41TakesEffectAtTheNextPass) {
  NpcWorld w;
  Tvr_NPC& a = VisNpc(w, 41000);
  // 41999 is the last kind the switch covers and 42000 the first beyond it.
  Tvr_NPC& b = VisNpc(w, 41999);
  Tvr_NPC& c = VisNpc(w, 42000);
  vr_HideNPC41 = 1;
  EXPECT_EQ(a.FVisible, 1) << "not before the pass";
  w.npcs.RefreshVisibility();
  EXPECT_EQ(a.FVisible, 0);
  EXPECT_EQ(b.FVisible, 0);
  EXPECT_EQ(c.FVisible, 1);
  // The switch is a global that outlives this world, so putting it back also protects the tests
  // that follow.
  vr_HideNPC41 = 0;
  w.npcs.RefreshVisibility();
  EXPECT_EQ(a.FVisible, 1);
}

TEST(NpcVisibility, RefreshInsideAnInteriorChangesNothing) {
  NpcWorld w;
  Tvr_NPC& a = VisNpc(w, 41000);
  vr_HideNPC41 = 1;
  // In scene kind 8 the pass returns without judging any NPC, so the hide switch that is already
  // set has no effect.
  w.scene.FSceneKind = 8;
  w.npcs.RefreshVisibility();
  EXPECT_EQ(a.FVisible, 1);
  vr_HideNPC41 = 0;
}

TEST(NpcVisibility, AShowWindowFromEqualToIsAlwaysOpenButItsEdgesCloseIt) {
  NpcWorld w;
  Tvr_NPC& n = VisNpc(w, 13009);
  // Element 3 of the window holds the hour. The clock counts double hours from 0 to 11.
  n.FShowFrom[3] = 5;
  n.FShowTo[3] = 5;
  // The full computation treats equal ends as no limit and shows the NPC at all twelve hours.
  for (uint8_t h = 0; h < 12; ++h) {
    w.scene.FHour = h;
    n.UpdateVisibility();
    EXPECT_EQ(n.FVisible, 1) << int{h};
  }
  w.npcs.OnDoubleHourChanged(5);
  EXPECT_EQ(n.FVisible, 1);
  // The handler knows only the edges: it shows at From and hides at To + 1. For 5..5 that is 5 and
  // 6, so it hides an NPC that the full computation would show.
  w.npcs.OnDoubleHourChanged(6);
  EXPECT_EQ(n.FVisible, 0) << "hidden the hour after the window";
  w.npcs.OnDoubleHourChanged(5);
  EXPECT_EQ(n.FVisible, 1);
  // A window 9..2 (over midnight) and one 3..7; 11 + 1 wraps to 0.
  struct Row {
    // Both ends belong to the window: 3..7 still shows at 7 and hides at 8. When From is greater
    // than To it runs over midnight, so 9..2 shows at 10 and at 1 but not at 3.
    uint8_t from, to, hour;
    bool shown;
  };
  for (const Row& r : std::vector<Row>{{3, 7, 2, false},
                                       {3, 7, 3, true},
                                       {3, 7, 7, true},
                                       {3, 7, 8, false},
                                       {9, 2, 8, false},
                                       {9, 2, 10, true},
                                       {9, 2, 1, true},
                                       {9, 2, 3, false}}) {
    n.FShowFrom[3] = r.from;
    n.FShowTo[3] = r.to;
    w.scene.FHour = r.hour;
    n.UpdateVisibility();
    EXPECT_EQ(n.FVisible, r.shown ? 1 : 0) << int{r.from} << ".." << int{r.to} << " at " << int{r.hour};
  }
  n.FShowTo[3] = 11;
  // Shown by hand so that the hiding becomes visible. To is 11, and (11 + 1) modulo 12 makes hour
  // 0 the closing edge.
  n.FVisible = 1;
  w.npcs.OnDoubleHourChanged(0);
  EXPECT_EQ(n.FVisible, 0);
}

TEST(NpcVisibility, Kind56483OnMap5000AtHoursZeroAndOneButTheChangeToOneHides) {
  NpcWorld w;
  w.OnMap(5000);
  Tvr_NPC& n = VisNpc(w, 56483);
  // The full computation shows this kind at hours 0 and 1, while the handler below hides it on the
  // change to 1. The two paths differ here, and both results are held fast.
  for (uint8_t h : {0, 1}) {
    w.scene.FHour = h;
    n.UpdateVisibility();
    EXPECT_EQ(n.FVisible, 1);
  }
  w.scene.FHour = 2;
  n.UpdateVisibility();
  EXPECT_EQ(n.FVisible, 0);
  w.npcs.OnDoubleHourChanged(0);
  EXPECT_EQ(n.FVisible, 1);
  w.npcs.OnDoubleHourChanged(1);
  EXPECT_EQ(n.FVisible, 0);
}

TEST(NpcVisibility, EventListNpcsJumpToTheirAnnouncedPlace) {
  NpcWorld w;
  w.OnMap(3000);
  Tvr_NPC& n = VisNpc(w, 59002);
  // An entry holds kind, map, x and y. It is found by its kind wherever it stands in the list;
  // here index 2, for the second NPC index 5.
  w.players.EventNpcPlaces[2] = {59002, 4000, 700, 800};
  n.UpdateVisibility();
  EXPECT_EQ(n.FVisible, 0) << "the entry names another map";
  // Once the map matches, the update does more than show the NPC: it also moves both its position
  // and its home to the announced place.
  w.players.EventNpcPlaces[2].MapId = 3000;
  n.UpdateVisibility();
  EXPECT_EQ(n.FVisible, 1);
  EXPECT_EQ(n.FX, 700);
  EXPECT_EQ(n.FHomeY, 800);
  Tvr_NPC& second = VisNpc(w, 59011);
  w.players.EventNpcPlaces[5] = {59011, 3000, 1, 2};
  second.UpdateVisibility();
  EXPECT_EQ(second.FHomeX, 1);
  w.OnMap(3001);
  n.UpdateVisibility();
  EXPECT_EQ(n.FVisible, 0) << "only the world's city maps";
  Tvr_NPC& two = VisNpc(w, 60235);
  w.OnMap(9351);
  // Kind 60235 on map 9351 is looked up in the second event list, not in the one used above.
  w.players.FEventNpcs2[1] = {60235, 9351, 5, 6};
  two.UpdateVisibility();
  EXPECT_EQ(two.FVisible, 1);
  EXPECT_EQ(two.FX, 5);
}

TEST(NpcVisibility, Map2806ShowsOneGuidePerStep) {
  NpcWorld w;
  w.OnMap(2806);
  // Entry i is the number that kind 41269 + i must have, and that guide belongs to step i + 1:
  // step 2 shows kind 41270 with number 9.
  const int16_t numbers[7] = {6, 9, 7, 10, 11, 12, 8};
  std::vector<Tvr_NPC*> guides;
  for (int i = 0; i < 7; ++i) guides.push_back(&VisNpc(w, static_cast<uint16_t>(41269 + i), numbers[i]));
  // The right kind for step 1 but the number of another guide, so it must stay hidden at every
  // step.
  Tvr_NPC& wrongNumber = VisNpc(w, 41269, 7);
  // Steps 0 and 8 lie just outside the seven guides and show nobody.
  for (uint8_t step = 0; step <= 8; ++step) {
    w.controlBar.FEventStep = step;
    int shown = 0;
    for (size_t i = 0; i < 7; ++i) {
      guides[i]->UpdateVisibility();
      shown += guides[i]->FVisible;
      if (guides[i]->FVisible) {
        EXPECT_EQ(i + 1, step);
      }
    }
    EXPECT_EQ(shown, step >= 1 && step <= 7 ? 1 : 0) << int{step};
    wrongNumber.UpdateVisibility();
    EXPECT_EQ(wrongNumber.FVisible, 0);
  }
}

TEST(NpcVisibility, KindRules) {
  NpcWorld w;
  struct Row {
    uint16_t map;
    uint16_t kind;
    uint8_t hour;
    bool shown;
  };
  // The flag opens one event kind only: 60935 shows, while 60913 stays hidden in the same world.
  w.commandForm.FEventNpcFlags[2] = 1;  // 60935
  for (const Row& r : std::vector<Row>{{8000, 39003, 3, false},
                                       {8001, 39003, 3, true},
                                       {2801, 39003, 3, false},
                                       {1304, 39035, 3, false},
                                       {1000, 39035, 3, true},
                                       {2807, 38708, 3, false},
                                       {1000, 60913, 3, false},
                                       {1000, 60935, 3, true},
                                       {1000, 55002, 3, false},
                                       {1000, 60030, 3, false},
                                       {1000, 39001, 0, false},
                                       {1000, 39009, 0, true},
                                       {1000, 39030, 1, true},
                                       {15, 26049, 8, true},
                                       {15, 26049, 7, false},
                                       {3313, 38536, 0, false}}) {
    w.OnMap(r.map);
    w.scene.FHour = r.hour;
    w.scene.FQuarter = 0;
    // Each row adds an NPC of its own. Earlier ones stay in the table, but UpdateVisibility is
    // called on the new one alone.
    Tvr_NPC& n = VisNpc(w, r.kind);
    n.UpdateVisibility();
    EXPECT_EQ(n.FVisible, r.shown ? 1 : 0) << r.map << " " << r.kind << " h" << int{r.hour};
  }
}

TEST(NpcVisibility, TheEventPlaceNpcAndTheTownEventNpcs) {
  NpcWorld w;
  w.OnMap(8104);
  Tvr_NPC& place = VisNpc(w, 60375);
  place.UpdateVisibility();
  EXPECT_EQ(place.FVisible, 0);
  // The NPC shows only when the event's map is the current one. The same update gives it the place
  // 1003, 513, which it did not have before.
  w.controlBar.FEventMapId = 8104;
  place.UpdateVisibility();
  EXPECT_EQ(place.FVisible, 1);
  EXPECT_EQ(place.FHomeX, 1003);
  EXPECT_EQ(place.FY, 513);

  w.OnMap(2800);
  Tvr_NPC& stand = VisNpc(w, 60007);
  // The home is set before the update because this place belongs to the case; the event being
  // active then decides whether the NPC shows.
  stand.FHomeX = 540;
  stand.FHomeY = 1420;
  stand.UpdateVisibility();
  EXPECT_EQ(stand.FVisible, 0);
  w.controlBar.FEventActive = 1;
  stand.UpdateVisibility();
  EXPECT_EQ(stand.FVisible, 1);
}

TEST(NpcVisibility, CounterNpcsTakeTheirSlotAndShowWithTheirCounter) {
  NpcWorld w;
  w.OnMap(2885);
  Tvr_NPC& n = VisNpc(w, 56662);
  // The call has two results: it returns 4 and stores slot 14 in the NPC. Without a match it
  // returns 0 and leaves the stored slot alone.
  EXPECT_EQ(n.FindCounterSlot(700, 860, 56662), 4);
  EXPECT_EQ(n.FCounterSlot, 14);
  EXPECT_EQ(n.FindCounterSlot(1, 1, 56662), 0);
  EXPECT_EQ(n.FCounterSlot, 14) << "no match keeps the slot";
  n.UpdateVisibility();
  EXPECT_EQ(n.FVisible, 0);
  // Slots count from 1 and the values from 0, so slot 14 reads SpotValues[13]. A value of 0 keeps
  // the NPC hidden.
  w.controlBar.SpotValues[13] = 3;
  n.UpdateVisibility();
  EXPECT_EQ(n.FVisible, 1);
  w.OnMap(2886);
  Tvr_NPC& other = VisNpc(w, 56662);
  // The same place and kind find nothing here, because the counters belong to map 2885.
  EXPECT_EQ(other.FindCounterSlot(700, 860, 56662), 0);
}

TEST(NpcVisibility, QuarterRules) {
  NpcWorld w;
  w.OnMap(9113);
  Tvr_NPC& n = VisNpc(w, 22085);
  w.scene.FHour = 0;
  // OnQuarterChanged takes no argument and reads hour and quarter from the scene, so both must be
  // set before the call.
  w.scene.FQuarter = 1;
  w.npcs.OnQuarterChanged();
  EXPECT_EQ(n.FVisible, 0);
  w.scene.FQuarter = 0;
  w.npcs.OnQuarterChanged();
  EXPECT_EQ(n.FVisible, 1);
}

TEST(NpcVisibility, TheDailyGuardsGoAtMidnightAndComeBackAtOne) {
  NpcWorld w;
  w.OnMap(8000);
  Tvr_NPC& guard = VisNpc(w, 39010);
  Tvr_NPC& token = VisNpc(w, 39003);
  w.npcs.OnDoubleHourChanged(0);
  EXPECT_EQ(guard.FVisible, 0);
  w.npcs.OnDoubleHourChanged(1);
  EXPECT_EQ(guard.FVisible, 1);
  EXPECT_EQ(token.FVisible, 0) << "map 8000 keeps its token NPC hidden";
  // Even an explicit request to show does not override the rule of map 8000.
  SetNpcShowFlag(token, 1);
  EXPECT_EQ(token.FVisible, 0);
}

}  // namespace
