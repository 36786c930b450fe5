// The own child's gathering work: the tool or seed chosen from its bags,
// the reach of a click, the work request and its refusals, and the stages a
// working child's place shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/child_work_world.h"
#include "support/request_pattern.h"
#include "ui/now_time.h"
#include "world/own/child_manager.h"
#include "world/scene/keld_draw.h"

namespace {

using vdtest::RequestPattern;

// Checks how the own child's gathering work goes from a chosen kind to a request, and what a
// working child's place then shows. A click runs through PickWorkPlace, which needs the tool from
// the bags, a click within reach and a place for that kind before it sends anything. The scene's
// pick flags and hover object are shared state and must be set before the click. The display tests
// bypass the click: they set slot and tool, call StartWorkDisplay and then let WorkTick run
// against the clock.
class ChildWork : public ::testing::Test {
 protected:
  void SetUp() override {
    w.UseTileRows({"."});
    child = &w.AddOwnChild(500, 300);
    // Drains the requests of the set-up, so that a later Requests() holds just what the test
    // caused.
    w.Requests();
  }
  // The player clicks a work place while the cursor picks one for the child.
  void ClickWorkPlace(int32_t mouseX, int32_t mouseY, int32_t place = 7) {
    vr_KeldDraw->ChildPick = true;
    vr_KeldDraw->ChildPicked = true;
    vr_KeldDraw->HoverObject = place;  // the farm plot under the mouse
    w.Mouse(mouseX, mouseY);
    w.children.PickWorkPlace();
  }

  vdtest::ChildWorkWorld w;
  TMarn_ChildMan* child = nullptr;
};

TEST(ChildWorkRows, TheToolOfEachKindFromTheBags) {
  struct Row {
    const char* what;
    uint8_t kind;
    std::vector<uint16_t> items;
    int32_t tool;
  };
  // The result follows a fixed order of preference, not bag order: 45010 beats 45023 though it
  // lies second. For farming the seed is returned, not the hoe, and the hoe is looked for first:
  // empty bags give -2 (no hoe), a hoe alone gives -1 (no seed).
  const std::vector<Row> rows = {
      {"wood, second axe", 1, {45023}, 45023},
      {"wood, both axes", 1, {45023, 45010}, 45010},
      {"fishing, first rod held", 2, {45018, 45002}, 45002},
      {"ore, none", 3, {45010}, -1},
      {"farm, hoe 45026 and seed", 4, {45026, 44203}, 44203},
      {"farm, seeds in order", 4, {45014, 55048, 44231}, 44231},
      {"farm, seed without hoe", 4, {44203}, -2},
      {"farm, hoe without seed", 4, {45014}, -1},
      {"farm, nothing", 4, {}, -2},
      {"no kind", 0, {45010}, -1},
      {"unknown kind", 5, {45010}, -1},
  };
  for (const Row& r : rows) {
    vdtest::ChildWorkWorld fresh;
    fresh.AddOwnChild(500, 300);
    fresh.GiveChildItems(r.items);
    fresh.children.FWorkKind = r.kind;
    EXPECT_EQ(fresh.children.FindWorkTool(), r.tool) << r.what;
  }
}

TEST_F(ChildWork, TheReachOfAClickByTheItemInUse) {
  w.Camera().FViewX = 100;
  w.Camera().FViewY = 50;
  // The child stands at screen point (400, 250).
  struct Row {
    int32_t item, dx, dy;
    bool within;
  };
  // Reach is a circle with its edge included: (66, 88) is exactly 110 away, as 4356 + 7744 =
  // 12100, while (67, 88) gives 12233 and fails. An unknown item or a negative search result has
  // no reach, even at distance 0.
  const Row rows[] = {
      {45014, 110, 0, true},  {45014, 111, 0, false}, {45014, 0, -110, true},  {45014, 66, 88, true},
      {45014, 67, 88, false}, {44203, 110, 0, true},  {44203, 111, 0, false},  {45002, 230, 0, true},
      {45002, 231, 0, false}, {45001, 200, 0, true},  {45001, 201, 0, false},  {45010, 130, 0, true},
      {45010, 131, 0, false}, {45018, -200, 0, true}, {45018, -201, 0, false}, {45099, 0, 0, false},
      {-1, 0, 0, false},      {-2, 0, 0, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(w.children.IsWithinWorkRange(400 + r.dx, 250 + r.dy, r.item), r.within)
        << r.item << " " << r.dx << "," << r.dy;
}

TEST_F(ChildWork, FarmWorkNamesHoe45014AndTheSeed) {
  w.GiveChildItems({45026, 44203});
  w.children.FWorkKind = 4;
  // 110 pixels is the last distance in reach of the seed; 111 is refused in the refusal rows.
  ClickWorkPlace(500 + 110, 300);
  EXPECT_EQ(
      w.Requests(),
      (std::vector<std::string>{RequestPattern().Byte(164).Byte(16).Byte(4).Byte(7).Word(45014).Word(44203).Build()}));
  EXPECT_EQ(child->FWorkSlot, 7);
  EXPECT_EQ(child->FWorkTool, 44203);
  // The kind outlives a sent request, while both pick flags are cleared; a refusal sets the kind
  // back to 0.
  EXPECT_EQ(w.children.FWorkKind, 4);
  EXPECT_FALSE(vr_KeldDraw->ChildPick);
  EXPECT_FALSE(vr_KeldDraw->ChildPicked);
  EXPECT_TRUE(w.notices.empty());
}

TEST(ChildWorkRows, RefusalsShowOneNoticeAndEndTheWorkMode) {
  struct Row {
    const char* what;
    uint8_t kind;
    std::vector<uint16_t> items;
    int32_t mouseX;
    std::string notice;
  };
  // The clicks at 510 are 10 pixels away, so the missing item decides, not the distance. A -1 from
  // FindWorkTool is worded by kind: no seeds for farming, no tool for fishing. 611 and 731 lie one
  // pixel past the reaches of 110 and 230.
  const std::vector<Row> rows = {
      {"seeds without a hoe", 4, {44203}, 510, GBK("小孩身上没有此技能的工具")},
      {"a hoe without seeds", 4, {45014}, 510, GBK("没有种子")},
      {"no rod", 2, {45010}, 510, GBK("小孩身上没有此技能的工具")},
      {"too far for the seed", 4, {45014, 44203}, 611, GBK("距离太远，无法工作")},
      {"too far for the rod", 2, {45002}, 731, GBK("距离太远，无法工作")},
  };
  for (const Row& r : rows) {
    vdtest::ChildWorkWorld fresh;
    fresh.UseTileRows({"."});
    fresh.AddOwnChild(500, 300);
    fresh.GiveChildItems(r.items);
    fresh.Requests();
    fresh.children.FWorkKind = r.kind;
    vr_KeldDraw->ChildPicked = true;
    vr_KeldDraw->HoverObject = 7;
    fresh.Mouse(r.mouseX, 300);
    fresh.children.PickWorkPlace();
    EXPECT_EQ(fresh.notices, std::vector<std::string>{r.notice}) << r.what;
    EXPECT_EQ(fresh.children.FWorkKind, 0) << r.what;
    EXPECT_TRUE(fresh.Requests().empty()) << r.what;
  }
}

TEST_F(ChildWork, ClicksBesideAWorkSpotOrOutsideEveryPlaceSendNothing) {
  w.GiveChildItems({45010});
  w.children.FWorkKind = 1;
  // Not on a work spot: nothing at all.
  vr_KeldDraw->ChildPick = true;
  // Without ChildPicked the click returns early and picking stays on, so the player can try again.
  vr_KeldDraw->ChildPicked = false;
  w.Mouse(510, 300);
  w.children.PickWorkPlace();
  EXPECT_TRUE(vr_KeldDraw->ChildPick);
  // On a spot, but no tree area holds the point: the kind stays.
  ClickWorkPlace(510, 300);
  EXPECT_TRUE(w.Requests().empty());
  EXPECT_EQ(w.children.FWorkKind, 1);
  EXPECT_TRUE(w.notices.empty());
  EXPECT_FALSE(vr_KeldDraw->ChildPicked);
}

// Stage and done flag of the place after each work tick (3,200 ms apart).
struct PlaceState {
  uint8_t stage;
  bool done;
  friend bool operator==(const PlaceState&, const PlaceState&) = default;
};

// Returns one state more than the ticks asked for, as the first is taken before any tick. The
// child's FWorkSlot must name a place the map holds, since the plot is dereferenced unchecked.
std::vector<PlaceState> RunWorkTicks(vdtest::ChildWorkWorld& w, TMarn_ChildMan& c, int ticks) {
  std::vector<PlaceState> seen;
  const TKeld_Plot& plot = *w.work.PlotAt(c.FWorkSlot);
  seen.push_back({plot.State, plot.Timer != 0});
  for (int t = 0; t < ticks; ++t) {
    const uint8_t before = c.FWorkTicks;
    // A tick needs 161 frames of 20 ms; the limit of 400 ends the wait if none comes.
    for (int f = 0; f < 400 && c.FWorkTicks == before; ++f) {
      w.Frame();
      c.WorkTick();
    }
    seen.push_back({plot.State, plot.Timer != 0});
  }
  return seen;
}

TEST_F(ChildWork, AnotherPlayersChildShowsTheStagesTheOwnChildDoesNot) {
  TMarn_ChildMan& other = w.AddChildAt(800, 600, 300);
  other.FWorkSlot = 5;
  other.FWorkTool = 44203;
  other.StartWorkDisplay();
  EXPECT_EQ(other.FWorking, 1);
  EXPECT_EQ(w.work.PlotAt(5)->Owner, other.FId);
  EXPECT_EQ(w.work.PlotAt(5)->CropId, 44203);
  // Tick 1 sets the done flag, ticks 2 to 5 raise the stage to 5, tick 6 empties the place and
  // tick 7 starts over at stage 1.
  EXPECT_EQ(RunWorkTicks(w, other, 7),
            (std::vector<PlaceState>{
                {1, false}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {0, false}, {1, false}}));
  EXPECT_EQ(w.work.PlotAt(5)->CropId, 44203);  // taken again at the new cycle

  child->FWorkSlot = 6;
  child->FWorkTool = 44203;
  child->StartWorkDisplay();
  // The same six ticks for the own child: the stage stays 1 with the flag set until the sixth
  // empties the place.
  EXPECT_EQ(RunWorkTicks(w, *child, 6),
            (std::vector<PlaceState>{{1, false}, {1, true}, {1, true}, {1, true}, {1, true}, {1, true}, {0, false}}));
}

TEST_F(ChildWork, TicksComeOnlyMoreThan3200MsApartAndNotWithoutTheDisplay) {
  child->FWorkSlot = 6;
  child->FWorkTool = 44203;
  child->WorkTick();
  EXPECT_EQ(child->FWorkTicks, 0);
  child->StartWorkDisplay();
  // 160 frames of 20 ms are exactly 3,200 ms, which is not yet enough; the next frame passes the
  // limit.
  w.Frames(160);  // 3,200 ms
  child->WorkTick();
  EXPECT_EQ(child->FWorkTicks, 0);
  w.Frame();
  child->WorkTick();
  EXPECT_EQ(child->FWorkTicks, 1);
  // A place number the map does not hold: the ticks go on, no place changes.
  TMarn_ChildMan& other = w.AddChildAt(801, 600, 300);
  other.FWorkSlot = 21;
  other.StartWorkDisplay();
  w.Frames(161);
  other.WorkTick();
  EXPECT_EQ(other.FWorkTicks, 1);
}

}  // namespace
