// The man table's frame pass in 20 ms frames of the scripted clock, and the
// ids of the men near the own man.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "features/sea/boat_manager.h"
#include "platform/range_error.h"
#include "support/allocation_probe.h"
#include "support/people_world.h"

namespace {

// Installs a step probe for the test's lifetime.
struct ScopedStepProbe {
  // ManStepProbe is a global hook. The destructor sets it to null and does not put back an earlier
  // probe, so two of these must not be nested.
  explicit ScopedStepProbe(std::function<void(Tvr_Man&)> probe) { ManStepProbe = std::move(probe); }
  ~ScopedStepProbe() { ManStepProbe = nullptr; }
};

// Runs Frames frames, the table's pass in each, and collects the values a
// counter takes.
template <class Read>
std::vector<int> CounterValues(vdtest::PeopleWorld& w, int frames, Read read) {
  std::vector<int> values;
  for (int i = 0; i < frames; ++i) {
    // The clock moves before the pass, so the value at index i is the one after (i + 1) * 20 ms.
    w.Frame();
    w.men.Update();
    values.push_back(read());
  }
  return values;
}

TEST(ManUpdate, CounterAStepsWhenMoreThan200MsHavePassed) {
  vdtest::PeopleWorld w;
  w.men.Update();  // the first pass: every counter is due
  EXPECT_EQ(w.men.FCounterA, 1);
  EXPECT_EQ(w.men.FCounterF, 1);
  const std::vector<int> a = CounterValues(w, 11, [&] { return int(w.men.FCounterA); });
  // 200 ms later it is not yet due; after the eleventh frame (220 ms) it is.
  EXPECT_EQ(a, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
}

TEST(ManUpdate, CounterRangesAndWraps) {
  struct Case {
    const char* what;
    uint8_t Tvr_ManManager::*counter;
    bool honours, leader;
    int low, high;
    int steps;  // advances seen in the run
  };
  // 660 frames of 20 ms: 60 advances of a 200 ms counter (one per 220 ms),
  // 110 of the 100 ms counter (one per 120 ms).
  const Case cases[] = {
      {"A", &Tvr_ManManager::FCounterA, false, false, 0, 5, 60},
      {"B", &Tvr_ManManager::FCounterB, true, false, 5, 12, 60},
      {"C", &Tvr_ManManager::FCounterC, true, false, 5, 12, 60},
      {"D", &Tvr_ManManager::FCounterD, true, false, 5, 12, 60},
      {"E", &Tvr_ManManager::FCounterE, false, true, 1, 16, 110},
      {"F", &Tvr_ManManager::FCounterF, false, false, 0, 3, 60},
  };
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    // The three honours switch on counters B, C and D in that order, and the leader id switches on
    // E. Without them these counters would stand still.
    if (c.honours) w.players.FThirdHonours = {11, 12, 13};
    if (c.leader) w.rankUnion.FLeaderId = 77;
    w.men.Update();
    int previous = w.men.*c.counter, advances = 0;
    std::set<int> seen{previous};
    for (int v : CounterValues(w, 660, [&] { return int(w.men.*c.counter); })) {
      if (v != previous) {
        ++advances;
        // A counter may only go up by one or fall from its highest value to its lowest; a skipped
        // value or a wrap at the wrong place fails here.
        EXPECT_TRUE(v == previous + 1 || (previous == c.high && v == c.low)) << c.what << " " << previous << "->" << v;
      }
      previous = v;
      seen.insert(v);
    }
    EXPECT_EQ(advances, c.steps) << c.what;
    // A already stands at 1 after the first pass, so its low value 0 can be seen only if the
    // counter wraps from 5. The run is long enough for that: 60 advances take it around its six
    // values ten times.
    EXPECT_EQ(*seen.begin(), c.low) << c.what;
    EXPECT_EQ(*seen.rbegin(), c.high) << c.what;
  }
}

TEST(ManUpdate, CountersWaitForTheirFlags) {
  vdtest::PeopleWorld w;
  // Only the middle honour is set, so only C may move. It advances in frames 1, 12, 23, 34 and 45,
  // going from 5 to 10. Eight advances would bring it back to 5 and make the check below fail, so
  // the run must stay short.
  w.players.FThirdHonours = {0, 9, 0};
  w.rankUnion.FLeaderId = 0;
  for (int i = 0; i < 50; ++i) {
    w.Frame();
    w.men.Update();
  }
  EXPECT_EQ(w.men.FCounterB, 5);
  EXPECT_NE(w.men.FCounterC, 5);
  EXPECT_EQ(w.men.FCounterD, 5);
  EXPECT_EQ(w.men.FCounterE, 1);
}

TEST(ManUpdate, AManWhoseStepFailsIsSkippedAndTheNextSteps) {
  vdtest::PeopleWorld w;
  for (int32_t id : {5, 6, 7, 8}) w.AddManAt(id, 0, 0).WalkTo(100, 0);
  // The probe throws a different kind of exception for each of the two men. The pass has to catch
  // both around the single man, or man 8, who comes after them, would not be stepped.
  ScopedStepProbe probe([](Tvr_Man& m) {
    if (m.FId == 6) throw vd::RangeError("leg out of range");
    if (m.FId == 7) throw 7;  // not even a std::exception
  });
  w.men.Update();
  w.Frame();
  w.men.Update();
  for (int32_t id : {5, 8}) {
    const Tvr_Man& m = *w.men.ManAt(w.men.IndexOfId(id));
    EXPECT_GT(m.FX, 0) << id << ": walked";
    EXPECT_EQ(m.FTitleFxSteps, 2u) << id;
  }
  for (int32_t id : {6, 7}) {
    const Tvr_Man& m = *w.men.ManAt(w.men.IndexOfId(id));
    EXPECT_EQ(m.FX, 0) << id;
    EXPECT_EQ(m.FTitleFxSteps, 0u) << id << ": the step ended before the decorations";
  }
  EXPECT_EQ(w.men.FFaults.Count("man step", nullptr), 2u);
}

TEST(ManUpdate, AtSeaTheMenTakeTheirSeaStep) {
  vdtest::PeopleWorld w;
  Tvr_Man& man = w.AddManAt(5, 0, 0);
  TMarn_BoatManager boats;
  // The global points at a local object, so it must be null again before this function returns;
  // that is done right after the last pass.
  vr_BoatManager = &boats;
  man.WalkTo(100, 0);
  w.Frame();
  w.men.Update();
  EXPECT_GT(man.FX, 0) << "on land";
  const int32_t landX = man.FX;
  // The walk on land is still unfinished, so an unchanged FX after the next pass proves that the
  // sea step replaced the land step and did not run beside it. The decorations step in both modes,
  // which gives 2.
  man.SeaWalkTo(100, 0);
  boats.FDeckView = 1;
  w.Frame();
  w.men.Update();
  vr_BoatManager = nullptr;
  EXPECT_GT(man.FSeaX, 0) << "at sea";
  EXPECT_EQ(man.FX, landX);
  EXPECT_EQ(man.FTitleFxSteps, 2u);
}

TEST(ManUpdate, TheRouteGoesOnOnlyWhileTheOwnManStands) {
  struct Case {
    int32_t leg;
    bool walking;
    bool continued;
  };
  // A leg above 0 is a pending route, and it goes on only when the man is not walking. With leg 1
  // or 4 he is sent to 300 and the index becomes -1; a walking man keeps his target 500 and his
  // leg 2, to be taken up later.
  const Case cases[] = {{1, false, true}, {4, false, true}, {-1, false, false}, {0, false, false}, {2, true, false}};
  for (const Case& c : cases) {
    vdtest::PeopleWorld w;
    Tvr_Man& own = w.AddOwnMan(5);
    if (c.walking) own.WalkTo(500, 0);
    w.men.FLegIndex = c.leg;
    w.men.FRouteGoalX = 300;
    w.men.FRouteGoalY = 200;
    w.men.Update();
    // Without a path finder the next leg is the goal itself.
    EXPECT_EQ(w.men.FLegIndex, c.continued ? -1 : c.leg) << c.leg;
    EXPECT_EQ(own.FTargetX, c.continued ? 300 : (c.walking ? 500 : 0)) << c.leg;
  }
}

TEST(ManUpdate, LookupsAndTheFramePassAllocateNothing) {
  if (!vdtest::AllocationProbe::Available()) GTEST_SKIP() << "allocations are seen only in sanitized builds";
  vdtest::PeopleWorld w;
  w.AddOwnMan(1);
  for (int32_t id = 2; id < 300; ++id) w.AddManAt(id, id, id);
  // Leaves a hole at slot 149, so the passes, the lookups and FindSlot(1000) all have to deal with
  // an empty slot inside the range in use.
  w.men.RemoveMan(150);
  // Switches on counters B to E, so that their code is measured too.
  w.players.FThirdHonours = {1, 1, 1};
  w.rankUnion.FLeaderId = 1;
  w.Camera();
  std::array<int32_t, 256> ids{};
  uint8_t count = 0;
  int32_t slot = 0, found = 0;
  size_t largest = 0;
  {
    vdtest::AllocationProbe probe;
    for (int i = 0; i < 5; ++i) {
      w.Frame();
      w.men.Update();
      found += w.men.IndexOfId(299);
      found += w.men.ManAt(10) ? 1 : 0;
      w.men.FindSlot(1000, slot);
      w.men.CollectNearbyIds(ids, count);
    }
    // The result is read while the probe is still alive, and the checks come after the block
    // because they may allocate themselves.
    largest = probe.Largest();
  }
  EXPECT_EQ(largest, 0u);
  EXPECT_GT(found, 0);
}

// -- Men near the own man -----------------------------------------------------------

TEST(NearbyIds, InBattleKindsTheBoxAroundTheOwnMan) {
  struct Case {
    const char* what;
    int32_t x, y;
    uint16_t map;
    int32_t publicCart;
    bool taken;
  };
  const Case cases[] = {
      {"left and top edges belong to the box", 600, 700, 1000, 0, true},
      {"last pixel inside", 1399, 1299, 1000, 0, true},
      {"right edge excluded", 1400, 1000, 1000, 0, false},
      {"bottom edge excluded", 1000, 1300, 1000, 0, false},
      {"left of the box", 599, 1000, 1000, 0, false},
      {"another map", 1000, 1000, 1001, 0, false},
      {"in a public cart", 1000, 1000, 1000, 12, false},
  };
  // The box is 800 by 600 around the own man at (1000, 1000): x from 600 up to but not including
  // 1400, and y from 700 up to but not including 1300. The own man is inside it but is not listed.
  for (uint8_t kind : {2, 3, 5}) {
    vdtest::PeopleWorld w;
    w.scene.FSceneKind = kind;
    Tvr_Man& own = w.AddOwnMan(1);
    own.SetX(1000);
    own.SetY(1000);
    own.NowMap = 1000;
    int32_t id = 10;
    std::vector<int32_t> expected;
    for (const Case& c : cases) {
      // Ids rise in the order of the cases and the men are added in that order, so the expected
      // list also fixes the order of the result.
      w.AddManAt(id, c.x, c.y, c.map).FPublicCart = c.publicCart;
      if (c.taken) expected.push_back(id);
      ++id;
    }
    std::array<int32_t, 256> ids{};
    uint8_t count = 0;
    w.men.CollectNearbyIds(ids, count);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + count), expected) << int(kind);
  }
}

TEST(NearbyIds, CapsOf250And251) {
  struct Case {
    uint8_t kind;
    int expected;
  };
  for (const Case& c : {Case{2, 250}, Case{0, 251}, Case{1, 251}, Case{8, 251}}) {
    vdtest::PeopleWorld w;
    w.scene.FSceneKind = c.kind;
    Tvr_Man& own = w.AddOwnMan(1);
    own.NowMap = 1000;
    own.SetX(500);
    own.SetY(500);
    Tvr_MapCtrl& camera = w.Camera();
    // These 300 men stand within the box and are in the draw list as well, so whichever source the
    // scene kind uses offers more than the cap.
    for (int32_t id = 2; id < 302; ++id) {
      Tvr_Man& m = w.AddManAt(id, 500, 500);
      // The id is added to the depth, so drawing order equals id order and the first id must be 2
      // in both ways of collecting.
      camera.AddToDrawList(&m, 0, m.GetX(), m.GetY() + id);
    }
    std::array<int32_t, 256> ids{};
    uint8_t count = 0;
    w.men.CollectNearbyIds(ids, count);
    EXPECT_EQ(count, c.expected) << int(c.kind);
    EXPECT_EQ(ids[0], 2) << int(c.kind);
  }
}

TEST(NearbyIds, ElsewhereTheMenOfTheDrawListInDepthOrder) {
  vdtest::PeopleWorld w;
  Tvr_Man& own = w.AddOwnMan(1);
  Tvr_Man& near = w.AddManAt(2, 0, 0, 2000);  // the map does not matter here
  // Riding in a public cart keeps a man out of this list too.
  Tvr_Man& riding = w.AddManAt(3, 0, 0);
  riding.FPublicCart = 4;
  // Distance does not count here: a man far away is taken because he is in the draw list, while
  // man 5, close by but not in it, is left out.
  Tvr_Man& far = w.AddManAt(4, 9000, 9000);
  Tvr_Man& unlisted = w.AddManAt(5, 0, 0);
  (void)unlisted;
  Tvr_Man stranger;  // not a man of the table
  int notAMan = 0;
  Tvr_MapCtrl& camera = w.Camera();
  // The last argument is the depth. This man is entered first but lies deepest at 300, so he has
  // to come after man 2 at depth 200.
  camera.AddToDrawList(&far, 0, 0, 300);
  camera.AddToDrawList(&own, 0, 0, 100);
  // The draw list also takes pointers to things that are not men. An entry has to be matched with
  // the men of the table before it is used as one, which also rules out the null entry and the
  // stranger.
  camera.AddToDrawList(&notAMan, 0, 0, 150);
  camera.AddToDrawList(nullptr, 17, 0, 160);
  camera.AddToDrawList(&stranger, 0, 0, 170);
  camera.AddToDrawList(&riding, 0, 0, 180);
  camera.AddToDrawList(&near, 0, 0, 200);
  std::array<int32_t, 256> ids{};
  uint8_t count = 0;
  w.men.CollectNearbyIds(ids, count);
  EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + count), (std::vector<int32_t>{2, 4}));
}

}  // namespace
