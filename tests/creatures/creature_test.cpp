// Roaming creatures: the table and its map list, the daily show window,
// noticing the own man (calm times, the cart, figures), roaming, chasing and
// giving up (801 pixels, every 4 s), taking the own man and releasing the
// others, strikes, the server's states, and the chases of freed men.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cart_riding.h"
#include "support/creature_world.h"
#include "support/own_value_messages.h"
#include "support/ship_writers.h"
#include "ui/now_time.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/scene/keld_obj_array.h"

namespace {

using vdtest::CreatureWorld;
using vdtest::Request130;
using vdtest::Request131;

// Drives roaming creatures in a CreatureWorld without a server: a test places creatures and the
// own man, moves the clock with Tick or Advance, then compares states, positions and request
// bytes. The own man has id 500, so SetState(1, 500) starts a chase of him. The states are 0
// resting, 1 given up, 2 roaming, 3 noticing, 4 chasing, 5 taking or struck, 6 taken and 7 gone.
// One Tick is 20 ms. Reading CreatureRequests empties the list, so a second read shows just what
// was sent in between.
class Creatures : public ::testing::Test {
 protected:
  Creatures() {
    w.UseTileMap(60, 60);
    // Well past the start: the notice and calm clocks begin at 0.
    w.ui.Advance(60000);
    w.ui.Frame();
  }
  // A creature at home (X, Y) that may notice at once.
  Tvr_Hunter& Calm(int32_t x, int32_t y, int16_t number = 0, int16_t object = 0) {
    Tvr_Hunter& h = w.AddAt(x, y, 39100, number, object);
    // A new creature's calm clock lies just 3 s back, short of the 10 s an ordinary map asks for.
    // Setting it 20 s back passes that wait, so the other conditions decide whether it notices.
    h.FCalmTime = vr_NowTime - 20000;
    return h;
  }
  // The map object of slot Slot runs test event Event when it happens.
  void ObjectRuns(int32_t slot, int32_t event) {
    // The slot must equal the object number given to the creature: the tests pair slot 7 with a
    // creature made with object 7.
    TKeld_Object& o = *Keld_ObjArray->At(slot);
    o.RecordId = 39100;
    o.objType = 3;
    o.Events = {event};
  }
  std::vector<int32_t> RanEventNumbers() const {
    std::vector<int32_t> out;
    for (const auto& [event, source] : w.RanEvents()) out.push_back(event);
    return out;
  }

  CreatureWorld w;
};

// The calm clock starts 3000 ms in the past and an ordinary map asks for 10000 ms, which leaves
// the seven seconds. The rest length can differ between creatures, so it is checked against a
// range.
TEST_F(Creatures, MadeRestingAndCalmForSevenSecondsLateInASession) {
  const Tvr_Hunter& h = w.AddAt(0, 0);
  EXPECT_EQ(h.FState, 0);
  EXPECT_EQ(h.FDir, 4);
  EXPECT_EQ(h.FFrameCount, 8);
  EXPECT_EQ(h.FFrameGap, 120);
  EXPECT_EQ(h.FRoamSpeed, 200);
  EXPECT_EQ(h.FChaseSpeed, 330);
  EXPECT_EQ(h.FCalmTime, vr_NowTime - 3000);
  Tvr_Hunter fresh;
  EXPECT_GE(fresh.FRestTime, 900);
  EXPECT_LE(fresh.FRestTime, 1199);
}

TEST_F(Creatures, TheMapListMakesOneCreaturePerEntryAtTheSceneKindsScale) {
  w.Record(39100, 20100, 12, 400);
  std::array<uint8_t, 5> always{};
  // A from-hour of 255 shows the creature at every double-hour, whatever the to-hour says.
  always[3] = 255;
  w.Creature({.object = 7, .kind = 39100, .name = "wolf", .x = 6, .y = 5, .dir = 2, .from = always});
  w.Creature({.object = 9, .kind = 39101, .name = "boar", .x = 1, .y = 1});
  w.hunters.LoadMapHunters();
  ASSERT_EQ(w.hunters.Count(), 2);
  const Tvr_Hunter& h = *w.hunters.HunterAt(0);
  EXPECT_EQ(h.FNumber, 0);
  EXPECT_EQ(h.FObjectNumber, 7);
  EXPECT_EQ(h.FKind, 39100);
  EXPECT_EQ(h.FName, "wolf");
  EXPECT_EQ(h.FX, 6 * 48);
  EXPECT_EQ(h.FY, 5 * 48);
  EXPECT_EQ(h.FHomeX, 6 * 48);
  EXPECT_EQ(h.FLegY, 5 * 48);
  EXPECT_EQ(h.FDir, 2);
  EXPECT_EQ(h.FFigure, 20100);
  EXPECT_EQ(h.FShownFigure, 20100);
  EXPECT_EQ(h.FNpcClass, 12);
  EXPECT_EQ(h.FGoodEvil, 400);
  EXPECT_EQ(w.hunters.HunterAt(1)->FNumber, 1);
  EXPECT_EQ(w.hunters.IndexOfNumber(1), 1);
  EXPECT_EQ(w.hunters.IndexOfNumber(2), -1);

  // The cell scale is applied while the list is loaded, so the table is emptied and filled again
  // for each scene kind. Cell 6 lands at 288 on the tile map, at 120 in kind 1 and at 0 in kind 3.
  w.hunters.Clear();
  w.scene.FSceneKind = 1;
  w.hunters.LoadMapHunters();
  EXPECT_EQ(w.hunters.HunterAt(0)->FX, 6 * 20) << "scenes count 20-pixel cells";
  w.hunters.Clear();
  w.scene.FSceneKind = 3;
  w.hunters.LoadMapHunters();
  EXPECT_EQ(w.hunters.HunterAt(0)->FX, 0);
}

// The upper bound is the current top, not the size of the table: with one creature, index 1
// already gives null. When all 3200 slots are used, 3199 is the last valid index and AddHunter
// answers -1 instead of an index.
TEST_F(Creatures, HunterAtGivesNothingAtOrPastTheTopEvenWhenTheTableIsFull) {
  EXPECT_EQ(w.hunters.HunterAt(0), nullptr);
  w.AddAt(0, 0);
  EXPECT_NE(w.hunters.HunterAt(0), nullptr);
  EXPECT_EQ(w.hunters.HunterAt(1), nullptr);
  EXPECT_EQ(w.hunters.HunterAt(-1), nullptr);
  while (w.hunters.Top() < Tvr_HunterManager::kSlots) w.hunters.AddHunter(1, 0, 0);
  EXPECT_EQ(w.hunters.AddHunter(2, 0, 0), -1);
  EXPECT_NE(w.hunters.HunterAt(3199), nullptr);
  EXPECT_EQ(w.hunters.HunterAt(3200), nullptr);
}

// Both ends of the window belong to it, so 3 to 3 means hour 3 alone. A from-hour above the
// to-hour runs over midnight: 10 to 2 covers 10, 11, 0, 1 and 2, listed in ascending order below
// because the hours are tried from 0 to 11.
TEST_F(Creatures, TheShowWindowByDoubleHour) {
  struct Row {
    uint8_t from, to;
    std::vector<int> visibleHours;
  };
  for (const Row& r : std::vector<Row>{{3, 3, {3}},
                                       {2, 5, {2, 3, 4, 5}},
                                       {10, 2, {0, 1, 2, 10, 11}},
                                       {255, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}) {
    Tvr_Hunter& h = w.AddAt(0, 0);
    h.FShowFrom[3] = r.from;
    h.FShowTo[3] = r.to;
    std::vector<int> visible;
    for (uint8_t hour = 0; hour < 12; ++hour) {
      w.scene.FHour = hour;
      h.UpdateVisibility();
      if (h.FVisible) visible.push_back(hour);
    }
    EXPECT_EQ(visible, r.visibleHours) << int(r.from) << " to " << int(r.to);
  }
}

// The wait is met at exactly its length: 9999 ms is too early and 10000 ms is enough. Maps 10611
// to 10643, both ends tried here, need just 300 ms, and 10644 is back to the long wait.
TEST_F(Creatures, CalmTimesBeforeTheNextNotice) {
  struct Row {
    uint16_t map;
    uint32_t early, enough;
  };
  for (const Row& r :
       std::vector<Row>{{1000, 9999, 10000}, {10611, 299, 300}, {10643, 299, 300}, {10644, 9999, 10000}}) {
    w.Own().NowMap = r.map;
    Tvr_Hunter& early = w.AddAt(400, 300);
    early.FCalmTime = vr_NowTime - r.early;
    EXPECT_FALSE(early.ShouldNotice()) << r.map;
    // A second creature keeps the two checks apart, since a test that gets through starts a
    // two-second pause on the creature that made it.
    Tvr_Hunter& late = w.AddAt(400, 300);
    late.FCalmTime = vr_NowTime - r.enough;
    EXPECT_TRUE(late.ShouldNotice()) << r.map;
  }
  // An item in continuous use, as the server announces it, shortens it as well.
  w.Own().NowMap = 1000;
  ASSERT_NE(vr_NowTime, 0u) << "the announcement keeps the tick";
  {
    vdtest::ScopedMessageStage stage;
    vdtest::ReceiveItemInUse(58372);
  }
  // Map 1000 would ask for 10000 ms, so a yes after 300 ms can come only from the item announced
  // above.
  Tvr_Hunter& h = w.AddAt(400, 300);
  h.FCalmTime = vr_NowTime - 300;
  EXPECT_TRUE(h.ShouldNotice());
}

// Every row builds its own world, because the setups board vehicles, hand out boats and change the
// scene, and one row's state must not reach the next. The creature's home is (400, 300). At 600
// pixels aside the man is within noticing range but beyond the tile map's leash of 450 around
// home; the scene row puts him at the same distance under a wider leash and he is noticed. At 601
// he is out of range.
TEST(CreatureNotice, WhatHidesTheOwnMan) {
  struct Row {
    const char* what;
    void (*set)(CreatureWorld&);
    bool noticed;
  };
  const std::vector<Row> rows = {
      {"nothing", [](CreatureWorld&) {}, true},
      {"the cart", [](CreatureWorld&) { vdtest::BoardPublicVehicle(107); }, false},
      {"the ghost speedboat",
       [](CreatureWorld& w) {
         w.role.FShip = 500;
         vdtest::GiveOwnShip(w.boats, 900, 7);
       },
       false},
      {"another boat",
       [](CreatureWorld& w) {
         w.role.FShip = 500;
         vdtest::GiveOwnShip(w.boats, 900, 3);
       },
       true},
      {"the cloak at hour 2",
       [](CreatureWorld& w) {
         w.Own().FLooks[1].ItemId = 27068;
         w.scene.FHour = 2;
       },
       false},
      {"the cloak at hour 3",
       [](CreatureWorld& w) {
         w.Own().FLooks[1].ItemId = 27068;
         w.scene.FHour = 3;
       },
       true},
      {"601 pixels aside", [](CreatureWorld& w) { w.PlaceOwn(400 + 601, 300); }, false},
      {"600 pixels aside, outside the leash", [](CreatureWorld& w) { w.PlaceOwn(400 + 600, 300); }, false},
      {"451 pixels down", [](CreatureWorld& w) { w.PlaceOwn(400, 300 + 451); }, false},
      {"a scene's leash",
       [](CreatureWorld& w) {
         w.UseScene(100, 100);
         w.PlaceOwn(400 + 600, 300);
       },
       true},
      {"headquarters", [](CreatureWorld& w) { w.scene.FSceneKind = 6; }, false},
  };
  for (const Row& r : rows) {
    CreatureWorld v;
    v.UseTileMap(60, 60);
    v.ui.Advance(60000);
    v.ui.Frame();
    Tvr_Hunter& h = v.AddAt(400, 300);
    h.FCalmTime = vr_NowTime - 20000;
    // The setup runs after the creature is placed and calmed, so its changes meet a creature that
    // would otherwise notice the man, as the first row proves.
    r.set(v);
    EXPECT_EQ(h.ShouldNotice(), r.noticed) << r.what;
  }
}

// The pause must be exceeded, not just reached: 2000 ms after the first test the answer is still
// no, and one millisecond later it is yes.
TEST_F(Creatures, OneTestEveryTwoSecondsOnceInRange) {
  Tvr_Hunter& h = Calm(400, 300);
  EXPECT_TRUE(h.ShouldNotice());
  w.ui.Advance(2000);
  EXPECT_FALSE(h.ShouldNotice());
  w.ui.Advance(1);
  EXPECT_TRUE(h.ShouldNotice());
  // A map object whose requirements fail stamps the time and says no.
  w.Own().FArtKind = 1;
  // 2001 ms clears the pause, so the no that follows comes from the map object's requirements. The
  // stamp checked below shows that such a refusal also starts a new pause.
  w.ui.Advance(2001);
  EXPECT_FALSE(h.ShouldNotice());
  EXPECT_EQ(h.FNoticeTime, vr_NowTime);
}

// The figures sit on both sides of the quiet ranges 11 to 18 and 138 to 145. A quiet figure stops
// just the request: the creature still goes to state 3.
TEST_F(Creatures, ARestedCreatureNoticesTheOwnManAndTellsTheServerUnlessHisFigureIsQuiet) {
  for (uint8_t figure : {0, 10, 11, 18, 19, 137, 138, 145, 146}) {
    w.ownPlayer.FFigureCode = figure;
    w.hunters.Clear();
    Tvr_Hunter& h = Calm(400, 300, 5);
    // The rest has to be exceeded: after 45 ticks, 900 ms, it still holds, and the 46th tick at
    // 920 ms ends it.
    w.Tick(45);  // 900 ms: still resting
    EXPECT_EQ(h.FState, 0);
    w.Tick(1);
    EXPECT_EQ(h.FState, 3) << "noticed on leaving its rest";
    const bool quiet = (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145);
    EXPECT_EQ(w.CreatureRequests(), quiet ? std::vector<std::string>{} : std::vector<std::string>{Request130(5)})
        << int(figure);
    // 200 ticks make exactly 4000 ms, which still counts as noticing; the next tick passes the
    // limit.
    w.Tick(200);
    EXPECT_EQ(h.FState, 3);
    w.Tick(1);
    EXPECT_EQ(h.FState, 0) << "back to rest after 4 s";
  }
}

TEST_F(Creatures, RoamingStepsAtTwoHundredPixelsAndRestsOnABlockedCell) {
  Tvr_Hunter& h = w.AddAt(400, 304);
  h.FCalmTime = vr_NowTime;  // never notices here
  h.FState = 2;
  h.FTargetX = 600;
  h.FTargetY = 304;
  // The position is worked out from the time walked, so the walk clock has to start now, together
  // with the roaming state.
  h.FWalkTime = vr_NowTime;
  w.Tick(50);  // 1000 ms: 100 pixels
  EXPECT_EQ(h.FX, 500);
  EXPECT_EQ(h.FY, 304);
  // Block 16-pixel cell 32 (512..527): the next step into it rests.
  w.UseTileMap(60, 60, {{32, 19}});
  // The creature gains 2 pixels a tick. From 500 it reaches 510 after five ticks; the sixth would
  // put it at 512, the first pixel of the blocked cell, so it stays at 510 and rests. Row 19 is
  // its own row, as 304 / 16 = 19.
  w.Tick(10);
  EXPECT_EQ(h.FState, 0);
  EXPECT_EQ(h.FX, 510);
  EXPECT_EQ(h.FLegX, h.FX) << "the next leg starts where it stopped";
}

// The limit lies between the two gaps: at 800 pixels the chase goes on and nothing is sent, at 801
// the creature goes to state 1 and sends request 131.
TEST_F(Creatures, AChasedOwnManWhoGets801PixelsAwayIsGivenUp) {
  for (int32_t gap : {800, 801}) {
    w.hunters.Clear();
    w.PlaceOwn(1000, 1000);
    Tvr_Hunter& h = w.AddAt(1000, 1000, 39100, 3);
    h.SetState(1, 500);
    ASSERT_EQ(h.FState, 4);
    EXPECT_EQ(h.FChased, &w.Own());
    EXPECT_EQ(h.FFrameGap, 90);
    EXPECT_EQ(h.FCalmTime, vr_NowTime);
    // The man moves after the chase has begun, so it is the tick and not SetState that meets the
    // distance.
    w.PlaceOwn(1000 + gap, 1000);
    w.Tick();
    if (gap == 800) {
      EXPECT_EQ(h.FState, 4);
      EXPECT_TRUE(w.CreatureRequests().empty());
    } else {
      EXPECT_EQ(h.FState, 1);
      EXPECT_EQ(w.CreatureRequests(), std::vector<std::string>{Request131(3)});
      // Request 131 again every 4 s while the server sends no new state.
      w.Tick(200);
      EXPECT_TRUE(w.CreatureRequests().empty());
      w.Tick(1);
      EXPECT_EQ(w.CreatureRequests(), std::vector<std::string>{Request131(3)});
    }
  }
}

TEST_F(Creatures, AChaseEndsAtTheLeash) {
  Tvr_Hunter& h = w.AddAt(1000, 1000, 39100, 4);
  w.PlaceOwn(1560, 1000);
  // 1460 is 460 pixels from the home at 1000, past the leash of 450. The man at 1560 is just 100
  // pixels from the creature, so the 801-pixel rule cannot be what ends the chase.
  h.FX = 1460;
  h.SetState(1, 500);
  w.Tick();
  EXPECT_EQ(h.FState, 1) << "outside home +- 450";
  EXPECT_EQ(w.CreatureRequests(), std::vector<std::string>{Request131(4)});
}

TEST_F(Creatures, AChaseHeadsForTheFirstTurnOfTheSearchedPath) {
  Tvr_Hunter& h = w.AddAt(168, 168);
  w.PlaceOwn(330, 170);
  h.SetState(1, 500);
  // The man at (330, 170) stands in 16-pixel cell (20, 10), whose centre is (328, 168). The
  // creature starts in cell (10, 10), so the path is one straight leg along the row.
  EXPECT_EQ(h.FTargetX, 20 * 16 + 8) << "a straight path: the centre of the man's cell";
  EXPECT_EQ(h.FTargetY, 10 * 16 + 8);
  EXPECT_EQ(h.FDir, 6);
  EXPECT_EQ(h.FChaseX, 330);
  // A wall across the way: the path turns before it.
  std::vector<std::pair<int, int>> wall;
  // The wall fills column 15 from row 2 to row 10 and so cuts the row that both stand in. The
  // search has to go round one of its ends.
  for (int row = 2; row <= 10; ++row) wall.emplace_back(15, row);
  w.UseTileMap(60, 60, wall);
  // SetState planned the path on the open map, so the plan is made again now that the wall is
  // there.
  h.PlanChase();
  EXPECT_NE(h.FTargetX, 20 * 16 + 8);
  EXPECT_EQ(h.FTargetX % 16, 8);
  EXPECT_EQ(h.FTargetY % 16, 8);
  EXPECT_LT(h.FTargetX, 15 * 16) << "it turns before the wall";
  // In the man's own cell the target is the man.
  h.FX = 325;
  h.FY = 165;
  h.PlanChase();
  EXPECT_EQ(h.FTargetX, 330);
  EXPECT_EQ(h.FTargetY, 170);
}

TEST_F(Creatures, ReachingTheOwnManRunsTheEventAndReleasesTheOtherChasers) {
  ObjectRuns(7, 3);
  Tvr_Hunter& taker = w.AddAt(330, 240, 39100, 1, 7);
  Tvr_Hunter& other = w.AddAt(600, 400, 39100, 2, 8);
  other.SetState(1, 500);
  // Moved off its home at 600 so that being sent back there can be seen.
  other.FX = 500;
  taker.SetState(1, 500);
  // One tick does it all: the first creature reaches the man, goes to state 5, becomes the
  // selected one and runs event 3 of its object, while the other is released with a request 131.
  // The taker itself sends nothing yet.
  w.Tick();
  EXPECT_EQ(taker.FState, 5);
  EXPECT_EQ(w.hunters.FSelectedId, 1);
  EXPECT_EQ(RanEventNumbers(), std::vector<int32_t>{3});
  EXPECT_EQ(other.FState, 1);
  EXPECT_EQ(other.FX, 600) << "sent home";
  EXPECT_EQ(w.CreatureRequests(), std::vector<std::string>{Request131(2)});
  // No new state within 4 s: the taker gives up too.
  w.Tick(200);
  EXPECT_TRUE(w.CreatureRequests().empty());
  // Both pass 4000 ms on this tick: the taker gives up with its first request 131 and the other
  // repeats its own.
  w.Tick(1);
  EXPECT_EQ(w.CreatureRequests(), (std::vector<std::string>{Request131(1), Request131(2)}));
}

TEST_F(Creatures, ReachingTheOwnManWhenTheObjectRefusesGivesUp) {
  ObjectRuns(7, 3);
  // This makes the object's requirements fail, so reaching the man runs no event and the creature
  // goes straight to state 1.
  w.Own().FArtKind = 1;
  Tvr_Hunter& h = w.AddAt(330, 240, 39100, 1, 7);
  h.SetState(1, 500);
  w.Tick();
  EXPECT_EQ(h.FState, 1);
  EXPECT_TRUE(RanEventNumbers().empty());
  EXPECT_EQ(w.CreatureRequests(), std::vector<std::string>{Request131(1)});
}

TEST_F(Creatures, StrikesInStatesFiveToSevenDoNothing) {
  ObjectRuns(7, 4);
  for (uint8_t state = 0; state <= 7; ++state) {
    // Creatures, pending effects and the selection are reset in each round; otherwise event 4 from
    // an earlier strike would be counted again and the selection of 9 would hide a strike that did
    // nothing.
    w.hunters.Clear();
    w.scene.ClearPendingEffects();
    w.hunters.FSelectedId = -1;
    Tvr_Hunter& h = w.AddAt(600, 400, 39100, 9, 7);
    h.FState = state;
    w.ui.cursor().Kind = 2;
    h.Strike(w.hunters);
    const bool struck = state < 5;
    EXPECT_EQ(h.FState, struck ? 5 : state) << int(state);
    EXPECT_EQ(w.hunters.FSelectedId, struck ? 9 : -1) << int(state);
    EXPECT_EQ(RanEventNumbers(), struck ? std::vector<int32_t>{4} : std::vector<int32_t>{}) << int(state);
    EXPECT_EQ(w.ui.cursor().Kind, struck ? 0 : 2) << "the cursor is reset by a strike";
  }
  // Only the attack cursors strike.
  w.hunters.Clear();
  // One creature serves all the cursors: 0, 1, 3 and 11 must leave it in state 0, so that the last
  // strike with cursor 10 still finds it able to be struck. Cursor 2 was covered in the loop
  // above.
  Tvr_Hunter& h = w.AddAt(600, 400, 39100, 9, 7);
  for (int32_t kind : {0, 1, 3, 11}) {
    w.ui.cursor().Kind = kind;
    h.Strike(w.hunters);
    EXPECT_EQ(h.FState, 0) << kind;
  }
  w.ui.cursor().Kind = 10;
  h.Strike(w.hunters);
  EXPECT_EQ(h.FState, 5);
}

// The first argument is the kind of state the server sends: 1 chases the man with the given id, 2
// takes, 3 releases, 4 sends home and 0 removes. The steps build on each other, so their order
// matters.
TEST_F(Creatures, TheServersStates) {
  Tvr_Hunter& h = w.AddAt(600, 400, 39100, 6);
  h.FX = 650;
  h.SetState(1, 4242);
  EXPECT_EQ(h.FState, 0) << "an unknown man id changes nothing";
  h.SetState(2, 0);
  EXPECT_EQ(h.FState, 6);
  h.SetState(9, 0);
  EXPECT_EQ(h.FState, 6) << "unknown kinds do nothing";
  h.SetState(1, 500);
  EXPECT_EQ(h.FState, 4);
  // Starting the chase also set the calm time. Half a second later the two moments differ, so the
  // check below can see that the release sets it anew.
  w.ui.Advance(500);
  h.SetState(3, 0);
  EXPECT_EQ(h.FState, 0);
  EXPECT_EQ(h.FChased, nullptr);
  EXPECT_EQ(h.FCalmTime, vr_NowTime) << "releasing the own man calms the creature";
  EXPECT_EQ(h.FFrameGap, 120);
  h.SetState(4, 0);
  EXPECT_EQ(h.FX, 600);
  EXPECT_EQ(h.FTargetX, 600);
  h.SetState(0, 0);
  EXPECT_EQ(h.FState, 7);
  EXPECT_EQ(h.FVisible, 0);
  // ResetAll treats the two absent states differently: 7 returns to rest and is visible again,
  // while 6 is left as it is.
  w.hunters.ResetAll();
  EXPECT_EQ(h.FState, 0);
  EXPECT_EQ(h.FVisible, 1) << "the gone come back home";
  h.FState = 6;
  w.ui.Advance(100);
  w.hunters.SetStateByNumber(6, 2, 0);
  w.hunters.ResetAll();
  EXPECT_EQ(h.FState, 6) << "the taken stay taken";
  EXPECT_EQ(h.FCalmTime, vr_NowTime);
}

// FChased is a plain pointer to the man, so it must be cleared before his memory goes. The
// creatures that chased him fall back to rest, state 0, not to the given-up state 1, and a
// creature chasing another man is left alone.
TEST_F(Creatures, FreeingAManReleasesEveryChaseOfHim) {
  const int32_t slot = w.men.AddMan(77);
  Tvr_Man& bob = *w.men.ManAt(slot);
  bob.SetX(700);
  bob.SetY(400);
  Tvr_Hunter& a = w.AddAt(600, 400, 39100, 1);
  Tvr_Hunter& b = w.AddAt(650, 400, 39100, 2);
  Tvr_Hunter& c = w.AddAt(650, 450, 39100, 3);
  a.SetState(1, 77);
  b.SetState(1, 77);
  c.SetState(1, 500);
  w.men.RemoveMan(77);
  EXPECT_EQ(a.FChased, nullptr);
  EXPECT_EQ(b.FChased, nullptr);
  EXPECT_EQ(a.FState, 0);
  EXPECT_EQ(c.FChased, &w.Own()) << "other chases go on";
  w.Tick(3);  // a freed man would be read here
  EXPECT_EQ(a.FState, 0);
  // A change of map frees everybody, the own man too.
  w.men.ClearForMapChange();
  w.men.MyRole = &w.ownMan;
  EXPECT_EQ(c.FChased, nullptr);
  EXPECT_EQ(c.FState, 0);
}

// 100 ticks are 2000 ms, well past the 900 ms rest, so a creature that was stepped would have
// noticed the man by then. The last part, with scene kind 0, proves that the same creature does
// move on once ticks count.
TEST_F(Creatures, NoTicksInHeadquartersAndHouses) {
  Tvr_Hunter& h = Calm(400, 300);
  for (uint8_t kind : {6, 8}) {
    w.scene.FSceneKind = kind;
    w.Tick(100);
    EXPECT_EQ(h.FState, 0);
  }
  w.scene.FSceneKind = 0;
  w.Tick(100);
  EXPECT_NE(h.FState, 0);
}

}  // namespace
