// The camera: the view placed on and following a point inside the map's
// bounds, and the depth-ordered draw list.
#include <gtest/gtest.h>

#include <random>

#include "app/game_set.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"

namespace {

// The camera with the own man (his walking direction), the options (the
// view-lead byte), the window manager (the mouse) and the frame tick.
class MapViewTest : public ::testing::Test {
 protected:
  // The globals are pointed at the fixture's own members. The mouse starts at the middle of the
  // 800 x 600 screen, so it pushes the view only in tests that move it to an edge.
  void SetUp() override {
    savedTick_ = vr_NowTime;
    vr_NowTime = 1000;
    men_.MyRole = &ownMan_;
    vr_Mans = &men_;
    vr_GameSet = &options_;
    MenuHandler = &menus_;
    menus_.FMouseX = 400;
    menus_.FMouseY = 300;
  }
  // The members die with the fixture, so the globals must let go of them here, and the shared tick
  // gets its old value back for the tests that follow.
  void TearDown() override {
    vr_Mans = nullptr;
    vr_GameSet = nullptr;
    MenuHandler = nullptr;
    vr_NowTime = savedTick_;
  }
  void SetViewLead(bool on) { options_.SetSpecial(TSpecialOption::CenterOwnMan, on ? 1 : 0); }
  // A negative direction means standing (action 0). The rows below use 0 for up, 1 for up-left, 2
  // for left, 4 for down and 6 for right.
  void Walk(int32_t dir) {
    ownMan_.FAction = dir < 0 ? 0 : 1;
    ownMan_.FDir = static_cast<uint8_t>(dir < 0 ? 0 : dir);
  }

  Tvr_MapCtrl camera_;
  Tvr_Man ownMan_;
  Tvr_ManManager men_;
  Tvr_GameSet options_;
  Tvr_MenuHandler menus_;
  uint32_t savedTick_ = 0;
};

TEST_F(MapViewTest, APlacementRow) {
  struct PlaceRow {
    const char* name;
    int32_t mapW, mapH, x, y;
    int32_t viewX, viewY, minX, maxX, minY, maxY;
  };
  // The view is the point minus half a screen (400, 300), held within the bounds: on the 801-wide
  // map 790 - 400 = 390 is cut to the maximum, 801 - 800 = 1. A map smaller than the screen gets
  // equal bounds at half the difference: (600 - 800) / 2 = -100, and (601 - 800) / 2 = -99.5
  // becomes -99.
  const std::vector<PlaceRow> rows = {
      {"a 600 x 400 map is centred on the screen", 600, 400, 300, 200, -100, -100, -100, -100, -100, -100},
      {"an 801-wide map at x = 790", 801, 1000, 790, 500, 1, 200, 0, 1, 0, 400},
      {"x = 30 on a wide map", 2000, 2000, 30, 1000, 0, 700, 0, 1200, 0, 1400},
      {"the centring offset truncates towards zero", 601, 401, 10, 10, -99, -99, -99, -99, -99, -99},
      {"the bottom-right corner", 2000, 1500, 1990, 1490, 1200, 900, 0, 1200, 0, 900},
      {"a point exactly half a screen from the edges", 1600, 1200, 1200, 900, 800, 600, 0, 800, 0, 600},
      {"a map exactly the screen's size", 800, 600, 100, 500, 0, 0, 0, 0, 0, 0},
  };
  for (const PlaceRow& r : rows) {
    SCOPED_TRACE(r.name);
    camera_.SetMapSize(r.mapW, r.mapH);
    camera_.CenterViewOn(r.x, r.y);
    EXPECT_EQ(camera_.FViewX, r.viewX);
    EXPECT_EQ(camera_.FViewY, r.viewY);
    EXPECT_EQ(camera_.FMinViewX, r.minX);
    EXPECT_EQ(camera_.FMaxViewX, r.maxX);
    EXPECT_EQ(camera_.FMinViewY, r.minY);
    EXPECT_EQ(camera_.FMaxViewY, r.maxY);
  }
}

TEST_F(MapViewTest, TheCentreIsThePointPlusFixedSinglePrecisionOffsets) {
  camera_.SetMapSize(2000, 2000);
  camera_.CenterViewOn(790, 1);
  // The offsets are 0.3 across and 0.6 down, compared exactly. Near 65535 a float moves in steps
  // of 1/256, so the value checked further down is the step nearest to 65535.6, and a sum kept in
  // double precision would not equal it.
  EXPECT_EQ(camera_.GetCenterX(), 790.3f);
  EXPECT_EQ(camera_.GetCenterY(), 1.6f);
  EXPECT_EQ(camera_.FCenterTime, 1000u);

  // CenterOn moves the centre only.
  vr_NowTime = 5000;
  camera_.CenterOn(1, 65535);
  EXPECT_EQ(camera_.GetCenterX(), 1.3f);
  EXPECT_EQ(camera_.GetCenterY(), 65535.6f);
  EXPECT_EQ(camera_.FCenterTime, 1000u);
  // This is still the view from CenterViewOn: 790 - 400 = 390, and 1 - 300 is held at 0.
  EXPECT_EQ(camera_.FViewX, 390);
  EXPECT_EQ(camera_.FViewY, 0);

  // Follow sets the centre and its time.
  camera_.Follow(1000, 1000);
  EXPECT_EQ(camera_.GetCenterX(), 1000.3f);
  EXPECT_EQ(camera_.GetCenterY(), 1000.6f);
  EXPECT_EQ(camera_.FCenterTime, 5000u);
}

TEST_F(MapViewTest, ASmallMapStaysCentredWhateverFollowIsAsked) {
  camera_.SetMapSize(600, 400);
  camera_.CenterViewOn(300, 200);
  // Lead, walking, mouse and scroll key all ask for movement at once, yet the lower and upper
  // bounds are both -100 on each axis and leave no room for it.
  SetViewLead(true);
  Walk(2);
  menus_.FMouseX = 0;
  camera_.FScrollDir = 3;
  camera_.Follow(10, 390);
  EXPECT_EQ(camera_.FViewX, -100);
  EXPECT_EQ(camera_.FViewY, -100);
}

TEST_F(MapViewTest, WithTheOptionOffThePointStaysAtTheScreensCentre) {
  camera_.SetMapSize(3000, 2000);
  camera_.CenterViewOn(1500, 1000);
  SetViewLead(false);
  // Walking, scroll key and mouse are all set to move the view, and none may count with the option
  // off: the result is plainly 1000 - 400 = 600 and 700 - 300 = 400.
  Walk(2);
  camera_.FScrollDir = 4;
  menus_.FMouseX = 0;
  menus_.FMouseY = 599;
  camera_.Follow(1000, 700);
  EXPECT_EQ(camera_.FViewX, 600);
  EXPECT_EQ(camera_.FViewY, 400);
  // Near the edges the bounds hold.
  camera_.Follow(100, 1900);
  // 100 - 400 is held at 0, and 1900 - 300 = 1600 is cut to 2000 - 600 = 1400.
  EXPECT_EQ(camera_.FViewX, 0);
  EXPECT_EQ(camera_.FViewY, 1400);
}

// The view leads in the walking direction: a man near the left edge walking
// left is given room ahead of him; walking right, he may stay near it.
TEST_F(MapViewTest, TheViewLeadsByTheWalkingDirection) {
  struct LeadRow {
    const char* name;
    int32_t dir;
    int32_t screenX, screenY;  // the man's point on the screen before
    int32_t afterX, afterY;    // and after
  };
  // At the sides a man walking towards the edge is brought to 100 pixels from it, otherwise to 40.
  // Near the top he is brought to y = 160 when walking up and 100 when walking down; near the
  // bottom to 380 when walking down and 440 when walking up. The two axes work independently, as
  // the up-left row shows.
  const std::vector<LeadRow> rows = {
      {"walking left 30 from the left edge", 2, 30, 300, 100, 300},
      {"walking right 30 from the left edge", 6, 30, 300, 40, 300},
      {"standing 30 from the left edge", -1, 30, 300, 40, 300},
      {"walking up-left near the top-left corner", 1, 10, 50, 100, 160},
      {"walking right near the right edge", 6, 780, 300, 700, 300},
      {"walking left near the right edge", 2, 780, 300, 760, 300},
      {"standing near the right edge", -1, 780, 300, 760, 300},
      {"walking up near the top", 0, 400, 50, 400, 160},
      {"walking down near the top", 4, 400, 50, 400, 100},
      {"walking down near the bottom", 4, 400, 500, 400, 380},
      {"walking up near the bottom", 0, 400, 500, 400, 440},
      {"inside the dead zones nothing moves", 6, 400, 300, 400, 300},
  };
  SetViewLead(true);
  for (const LeadRow& r : rows) {
    SCOPED_TRACE(r.name);
    camera_.SetMapSize(4000, 3000);
    camera_.CenterViewOn(2000, 1500);
    Walk(r.dir);
    // The map point is taken before Follow moves the view. In the first row it is 1600 + 30 =
    // 1630, and the view must end at 1530 to show it at 100.
    const int32_t x = camera_.FViewX + r.screenX, y = camera_.FViewY + r.screenY;
    camera_.Follow(x, y);
    EXPECT_EQ(x - camera_.FViewX, r.afterX);
    EXPECT_EQ(y - camera_.FViewY, r.afterY);
  }
}

TEST_F(MapViewTest, KeysAndTheMouseAtTheEdgePushTheView) {
  struct PushRow {
    const char* name;
    int32_t mouseX, mouseY, scrollDir;
    int32_t dx, dy;  // view movement
  };
  // One push is 32 pixels. The mouse pushes at 5 but not at 6 from the left, and at 595 but not at
  // 594 down the screen. Scroll directions are 1 down, 2 right, 3 up and 4 left.
  const std::vector<PushRow> rows = {
      {"mouse at the left edge", 5, 300, 0, -32, 0},
      {"mouse at the right edge", 795, 300, 0, 32, 0},
      {"left arrow", 400, 300, 4, -32, 0},
      {"right arrow", 400, 300, 2, 32, 0},
      {"mouse at the top edge", 400, 0, 0, 0, -32},
      {"mouse at the bottom edge", 400, 595, 0, 0, 32},
      {"up arrow", 400, 300, 3, 0, -32},
      {"down arrow", 400, 300, 1, 0, 32},
      {"mouse in a corner pushes both ways", 0, 600, 0, -32, 32},
      {"mouse just inside the edges", 6, 594, 0, 0, 0},
  };
  SetViewLead(true);
  Walk(-1);
  for (const PushRow& r : rows) {
    SCOPED_TRACE(r.name);
    // Follow moves the view, so each row places it afresh at (1600, 1200), the values subtracted
    // below.
    camera_.SetMapSize(4000, 3000);
    camera_.CenterViewOn(2000, 1500);
    menus_.FMouseX = r.mouseX;
    menus_.FMouseY = r.mouseY;
    camera_.FScrollDir = r.scrollDir;
    // The followed point is at the screen's centre, inside the dead zones, so whatever movement is
    // seen comes from the push alone.
    camera_.Follow(2000, 1500);
    EXPECT_EQ(camera_.FViewX - 1600, r.dx);
    EXPECT_EQ(camera_.FViewY - 1200, r.dy);
  }
}

TEST_F(MapViewTest, APushStopsShortOfThePointAndAtTheBounds) {
  SetViewLead(true);
  Walk(-1);
  camera_.SetMapSize(4000, 3000);
  // The point 730 from the left edge: pushing left would leave it past 720.
  camera_.CenterViewOn(2000, 1500);
  camera_.FScrollDir = 4;
  // For a standing man 730 is still within the limit of 760, so the lead asks for no shift here. A
  // push would have put the point at 730 + 32 = 762.
  camera_.Follow(camera_.FViewX + 730, 1500);
  EXPECT_EQ(camera_.FViewX, 1600);
  // At the map's left edge the clamp holds the view at 0.
  camera_.CenterViewOn(400, 1500);
  // The scroll direction is still 4, so the push asks for 0 - 32 = -32 and the lower bound brings
  // it back to 0.
  camera_.Follow(400, 1500);
  EXPECT_EQ(camera_.FViewX, 0);
  // Right arrow with the point 80 from the left edge: no push.
  camera_.CenterViewOn(2000, 1500);
  camera_.FScrollDir = 2;
  // A push would leave the point at 80 - 32 = 48, which the standing limit of 40 allows, so it is
  // the push's own condition that keeps the view at 1600.
  camera_.Follow(camera_.FViewX + 80, 1500);
  EXPECT_EQ(camera_.FViewX, 1600);
}

// The pairs hold KeyY first, as the list compares them, whereas AddToDrawList takes KeyX before
// KeyY.
std::vector<std::pair<int32_t, int32_t>> KeysOf(const Tvr_MapCtrl& camera) {
  std::vector<std::pair<int32_t, int32_t>> keys;
  for (int32_t i = 0; i < camera.FDrawCount; ++i) keys.emplace_back(camera.DrawEntry(i).KeyY, camera.DrawEntry(i).KeyX);
  return keys;
}

TEST_F(MapViewTest, EqualKeysGoBeforeTheirEqualsExceptAtTheFront) {
  int marks[3] = {};
  struct InsertRow {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> before;  // (KeyY, KeyX)
    int32_t at;                                       // where the new (100, 5) lands
  };
  // The third row shows the exception: the new entry is not smaller than entry 0, so it can't go
  // first, and the search then narrows to the gap between entries 0 and 1 without comparing entry
  // 0 again. It lands at 1, behind one equal and before the other.
  const std::vector<InsertRow> rows = {
      {"after the one equal entry", {{100, 5}}, 1},
      {"before the equal entry in the middle", {{50, 0}, {100, 5}, {200, 0}}, 1},
      {"right after entry 0 when the equal run starts the list", {{100, 5}, {100, 5}, {200, 0}}, 1},
      {"before a run of equals after smaller ones", {{50, 0}, {100, 5}, {100, 5}}, 1},
      {"first when smaller than all", {{100, 6}, {101, 0}}, 0},
      {"last when larger than all", {{99, 900}, {100, 4}}, 2},
  };
  for (const InsertRow& r : rows) {
    SCOPED_TRACE(r.name);
    Tvr_MapCtrl camera;
    for (const auto& k : r.before) camera.AddToDrawList(&marks[0], 0, k.second, k.first);
    // The mark and the element 7 belong to the new entry alone, which tells it apart from queued
    // entries with the same keys.
    camera.AddToDrawList(&marks[1], 7, 5, 100);
    ASSERT_EQ(camera.FDrawCount, static_cast<int32_t>(r.before.size()) + 1);
    for (int32_t i = 0; i < camera.FDrawCount; ++i) {
      const TDrawEntry& e = camera.DrawEntry(i);
      EXPECT_EQ(e.Obj == &marks[1], i == r.at) << i;
    }
    EXPECT_EQ(camera.DrawEntry(r.at).Element, 7);
  }
}

TEST_F(MapViewTest, AManIsDrawnBeforeASceneElementOnHisDepthLine) {
  Tvr_Man man;
  // KeyX 65535 is larger than the man's 780, so on the shared KeyY of 300 he sorts first although
  // he is queued later.
  camera_.AddToDrawList(nullptr, 12, 65535, 300);  // a layer-3 element with sort key 300
  camera_.AddToDrawList(&man, 0, 780, 300);
  camera_.AddToDrawList(&man, 0, 20, 299);
  ASSERT_EQ(camera_.FDrawCount, 3);
  EXPECT_EQ(camera_.DrawEntry(0).KeyY, 299);
  EXPECT_EQ(camera_.DrawEntry(1).Obj, &man);
  EXPECT_EQ(camera_.DrawEntry(1).KeyX, 780);
  EXPECT_EQ(camera_.DrawEntry(2).Obj, nullptr);
  EXPECT_EQ(camera_.DrawEntry(2).Element, 12);
}

TEST_F(MapViewTest, NegativeKeysSortBeforePositiveOnes) {
  // The keys must be compared as signed numbers: read as unsigned, -30 would land behind 10, and
  // -5 behind 5.
  camera_.AddToDrawList(nullptr, 1, 0, 10);
  camera_.AddToDrawList(nullptr, 2, 5, -30);  // a man raised by 30 at y = 0
  camera_.AddToDrawList(nullptr, 3, -5, -30);
  EXPECT_EQ(KeysOf(camera_), (std::vector<std::pair<int32_t, int32_t>>{{-30, -5}, {-30, 5}, {10, 0}}));
}

// Written out as the insertion steps read, on whole entries.
std::vector<TDrawEntry> PlainInsertions(const std::vector<TDrawEntry>& queued) {
  // The order is strict, so equal keys are not before each other either way. They pass both end
  // tests below and reach the search.
  auto before = [](const TDrawEntry& a, const TDrawEntry& b) {
    return a.KeyY < b.KeyY || (a.KeyY == b.KeyY && a.KeyX < b.KeyX);
  };
  std::vector<TDrawEntry> list;
  for (const TDrawEntry& e : queued) {
    // A full list drops the entry whatever its keys, even one that would sort to the front.
    if (list.size() >= 2000) continue;
    if (list.empty() || before(e, list[0])) {
      list.insert(list.begin(), e);
    } else if (before(list.back(), e)) {
      list.push_back(e);
    } else {
      size_t lo = 0, hi = list.size() - 1;
      // Entry hi is never before e, and entry lo is before e unless lo is still 0. The loop ends
      // with the two adjacent, so lo + 1 is the first place after the smaller entries. With a
      // single entry the loop is skipped and e goes to 1.
      while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        if (before(list[mid], e))
          lo = mid;
        else
          hi = mid;
      }
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(lo + 1), e);
    }
  }
  return list;
}

TEST_F(MapViewTest, AFullFrameOfInsertionsMatchesTheStepsAndDropsTheOverflow) {
  // The fixed seed gives the same keys on every run, so a failing round can be repeated.
  std::mt19937 random(160);
  std::vector<int> things(2100);
  for (int32_t round = 0; round < 4; ++round) {
    std::vector<TDrawEntry> queued;
    // Few distinct keys in some rounds, so equal runs form at the front and inside.
    const int32_t spread = round % 2 == 0 ? 7 : 600;
    // A spread of 7 allows only 3 * 7 = 21 key pairs for 2100 entries, a spread of 600 allows
    // 1800. The element is the entry's place in the queue, which the overflow check relies on.
    for (size_t i = 0; i < things.size(); ++i)
      queued.push_back(TDrawEntry{static_cast<int32_t>(random() % 3), static_cast<int32_t>(random() % spread) - 3,
                                  &things[i], static_cast<int32_t>(i)});
    Tvr_MapCtrl camera;
    for (const TDrawEntry& e : queued) camera.AddToDrawList(e.Obj, e.Element, e.KeyX, e.KeyY);
    const std::vector<TDrawEntry> expected = PlainInsertions(queued);
    ASSERT_EQ(camera.FDrawCount, 2000);
    for (int32_t i = 0; i < 2000; ++i) {
      // Comparing the objects and not just the keys also proves the order within runs of equal
      // keys.
      ASSERT_EQ(camera.DrawEntry(i).Obj, expected[static_cast<size_t>(i)].Obj) << "round " << round << " entry " << i;
      ASSERT_EQ(camera.DrawEntry(i).Element, expected[static_cast<size_t>(i)].Element);
    }
    // The 100 entries queued after the 2000th are not in the list.
    for (int32_t i = 0; i < 2000; ++i) ASSERT_LT(camera.DrawEntry(i).Element, 2000);
    camera.Draw();
    EXPECT_EQ(camera.FDrawCount, 0);
  }
}

TEST_F(MapViewTest, CreatedIdle) {
  // This camera is made after SetUp has set the tick to 1000, so its show time can be checked; the
  // fixture's own camera is constructed before that.
  Tvr_MapCtrl camera;
  EXPECT_EQ(camera.FViewX, 0);
  EXPECT_EQ(camera.FMapWidth, 0);
  EXPECT_EQ(camera.FDrawCount, 0);
  EXPECT_FALSE(camera.FShowActive);
  EXPECT_FALSE(camera.FWeddingOn);
  EXPECT_EQ(camera.FShowTickTime, 1000u);
  EXPECT_EQ(camera.FShowStyle, 0);
  EXPECT_EQ(camera.FWeddingCoords[0], 750);
  EXPECT_EQ(camera.FWeddingCoords[1], 100);
  EXPECT_EQ(camera.FWeddingCoords[23], 600);
  EXPECT_EQ(camera.FWeddingCoords[35], 500);
  EXPECT_EQ(camera.FWeddingCoords[34], 382);
}

}  // namespace
