// Where the world map puts its marks: the tile-map plane, the three position
// tables (own position, server marks, tracking target) with their differing
// rows, the hidden maps, the further map ids, the tracking target's 60
// seconds and odd ticks, and the screen's top-left corner for maps that have
// no place on the world picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "features/economy/pages/pell_map_form.h"
#include "support/cart_riding.h"
#include "support/own_value_messages.h"
#include "support/world_map_world.h"
#include "ui/now_time.h"
#include "windows/items/keld_map_form.h"
#include "windows/items/keld_map_form_positions.h"

namespace worldmap_positions {

namespace kp = keld_map_positions;
using vdtest::RecordingCanvas;
using vdtest::WorldMapWorld;

constexpr int32_t kHidden = TKeld_MapForm::kHidden;

// A table result: a point, or nullopt for no entry.
using Where = std::optional<std::pair<int32_t, int32_t>>;

Where W(const kp::TWorldPoint& p) {
  if (!p.Found) return std::nullopt;
  return std::make_pair(p.X, p.Y);
}

Where P(int32_t x, int32_t y) {
  return std::make_pair(x, y);
}

const Where kNone = std::nullopt;
const Where kHid = P(kHidden, kHidden);

std::string Show(const Where& w) {
  return w ? "(" + std::to_string(w->first) + ", " + std::to_string(w->second) + ")" : std::string("none");
}

TEST(WorldMapPositions, TheTileMapPlane) {
  struct Case {
    uint16_t map;
    int32_t x, y;
    Where own;
  } cases[] = {
      {6000, 0, 0, P(-6, -6)},
      {1000, 0, 0, P(395, -6)},  // Trunc(12816 x 0.0313) - 6
      {1000, 12816, 0, P(796, -6)},
      {2000, 100, 3200, P(802 + 3 - 6, 94)},
      {8000, 0, 0, P(1197, 594)},
      {9350, 0, 20000, P(1197, 5)},  // y offset -19620: Trunc(380 x 0.0313) - 6
      {9352, 0, 0, P(-407, -6)},     // Trunc(-401.1408) = -401
      {9802, 0, 0, P(1598, -6)},
      {9301, 3200, 3200, P(94, 94)},  // a 93xx map without offsets
      {1234, 3200, 3200, P(94, 94)},
      {9353, 5000, 5000, P(1426, -521)},
      {9354, 5000, 5000, P(581, 860)},
      {9355, 5000, 5000, P(-372, 61)},
      // The other 9000 maps.
      {9000, 0, 0, P(395, -306)},
      {9151, 0, 0, P(1197, -306)},
      {9001, 0, 0, P(345, 444)},
      {9020, 0, 0, P(345, 444)},
      {9021, 0, 0, kNone},
      {9111, 0, 0, P(8, 254)},
      {9115, 0, 0, P(271, 209)},
      {9125, 0, 0, P(748, 800)},
      {9130, 0, 0, P(410, 866)},
      {9135, 0, 0, P(464, -286)},
      {9122, 0, 0, kHid},
      {9123, 0, 0, kHid},
      {9140, 0, 0, kHid},
      {9141, 0, 0, kHid},
      {9199, 0, 0, P(271, 209)},
      {9200, 0, 0, P(360, 32)},
      {9500, 0, 0, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(W(kp::OwnTilePosition(c.map, c.x, c.y))), Show(c.own)) << c.map << " " << c.x << "," << c.y;
  }
}

TEST(WorldMapPositions, OwnTablesGroupIdHiddenAndNone) {
  struct Case {
    uint16_t map;
    Where own;
  } cases[] = {
      {1101, P(35, 48)},   {1347, P(1527, 62)},  // an id entry replaces its group entry
      {1368, P(215, 86)},  {4350, P(951, 347)},    {4850, P(951, 347)}, {4901, P(748, 800)},  {4907, P(752, 850)},
      {4912, kHid},        {2450, kHid},           {2466, kHid},        {2494, kHid},         {2496, P(1491, 201)},
      {7120, kHid},        {10100, kHid},          {10647, kHid},       {156, P(522, -184)},  {164, P(-372, 61)},
      {63, P(247, 223)},   {6301, P(82, 282)},     {6306, P(82, 282)},  {13045, P(517, 577)}, {14000, P(1378, 451)},
      {21000, P(618, 92)}, {24644, P(1390, -175)}, {24645, kNone},      {50000, kNone},       {5, kNone},
      {9601, P(438, 240)},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(W(kp::OwnTablePosition(c.map))), Show(c.own)) << c.map;
}

TEST(WorldMapPositions, RowsWhereTheMarkAndTargetTablesDiffer) {
  struct Case {
    uint16_t map;
    Where own, mark, target;
  } cases[] = {
      {78, P(1375, 338), kNone, kNone},
      {111, P(709, 346), kNone, kNone},
      {118, kNone, P(1375, 338), P(1375, 338)},
      {1750, P(7, 110), P(16, 129), P(16, 129)},
      {1805, kNone, P(522, 257), P(522, 257)},
      {1875, P(1318, 87), P(522, 257), P(522, 257)},
      {2450, kHid, P(1491, 201), P(1491, 201)},
      {2510, kHid, P(1313, 264), P(1313, 264)},
      {4409, kHid, P(1004, 412), P(1004, 412)},
      {4650, kNone, P(951, 347), P(951, 347)},
      {4771, P(1345, 760), P(945, 460), P(945, 460)},
      {4850, P(951, 347), kNone, kNone},
      {4905, P(748, 800), P(1011, 565), P(1011, 565)},
      {4912, kHid, P(1011, 565), P(1011, 565)},
      {5301, P(1556, 167), P(1561, 167), P(1556, 167)},
      {6310, P(82, 282), kNone, kNone},
      {7120, kHid, P(1372, 517), P(1372, 517)},
      {7202, P(1448, 393), P(1453, 393), P(1448, 393)},
      {9050, kNone, P(345, 444), P(345, 444)},
      {9150, kNone, P(271, 209), P(271, 209)},
      {9112, kNone, P(8, 254), P(8, 254)},
      {9122, kNone, P(271, 209), kHid},
      {9127, kNone, P(1016, 565), P(271, 209)},
      {9131, kNone, P(427, 544), P(271, 209)},
      {9135, kNone, P(468, -286), P(271, 209)},
      {9250, kNone, P(360, 32), P(360, 32)},
      {9302, kNone, P(296, 300), P(296, 300)},
      {10101, kHid, kNone, kHid},
      {10111, kHid, kNone, kNone},
      {13005, P(522, 257), P(527, 257), P(522, 257)},
      {13025, P(981, 60), P(986, 60), P(981, 60)},
      {13045, P(517, 577), P(522, 577), P(517, 577)},
      {13150, P(1345, 760), P(1350, 760), P(1345, 760)},
      {14030, P(1378, 451), P(1383, 451), P(1378, 451)},
      {15934, P(628, 749), kNone, P(628, 749)},
      {16010, P(-210, 106), P(-210, 106), kNone},
      {16050, P(-344, 289), P(-344, 289), kNone},
      {17365, P(873, 180), kNone, P(873, 180)},
      {17392, P(1527, 62), kNone, P(1527, 62)},
      {17400, P(1302, 261), kNone, P(1302, 261)},
      {21001, P(977, 76), kNone, P(977, 76)},
      {22006, P(1390, -175), kNone, P(1390, -175)},
      {23905, P(671, -19), kNone, P(671, -19)},
      {24020, P(685, 579), kNone, P(685, 579)},
      {9501, kNone, kNone, kHid},
      {9810, kNone, kNone, kHid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(W(kp::OwnTablePosition(c.map))), Show(c.own)) << "own " << c.map;
    EXPECT_EQ(Show(W(kp::MarkPosition(c.map, 0, 0))), Show(c.mark)) << "mark " << c.map;
    EXPECT_EQ(Show(W(kp::TargetPosition(c.map, 0, 0, 1000))), Show(c.target)) << "target " << c.map;
  }
}

TEST(WorldMapPositions, MarksAndTargetsOnTilePlanes) {
  // Marks: whole thousands, 9151 and 9350..9355 by the plane.
  EXPECT_EQ(Show(W(kp::MarkPosition(1000, 3200, 3200))), Show(P(495, 94)));
  EXPECT_EQ(Show(W(kp::MarkPosition(9151, 0, 0))), Show(P(1197, -306)));
  EXPECT_EQ(Show(W(kp::MarkPosition(9350, 0, 20000))), Show(P(1197, 5)));
  EXPECT_EQ(Show(W(kp::MarkPosition(9351, 0, 0))), Show(P(395, 594)));
  EXPECT_EQ(Show(W(kp::MarkPosition(9354, 0, 0))), Show(P(581, 860)));
  EXPECT_EQ(Show(W(kp::MarkPosition(22000, 3200, 3200))), Show(P(94, 94)));
  // Targets: map 9000 without its offsets; 9151 keeps its plane point (no
  // table entry for it); house-land maps take the table's entry.
  EXPECT_EQ(Show(W(kp::TargetPosition(9000, 3200, 3200, 1000))), Show(P(94, 94)));
  EXPECT_EQ(Show(W(kp::TargetPosition(9151, 0, 0, 1000))), Show(P(1197, -306)));
  EXPECT_EQ(Show(W(kp::TargetPosition(22000, 3200, 3200, 1000))), Show(P(628, 749)));
  EXPECT_EQ(Show(W(kp::TargetPosition(1000, 12816, 0, 1000))), Show(P(796, -6)));
  // A target on a sea map comes with -2000: far off every page.
  const kp::TWorldPoint sea = kp::TargetPosition(9801, -2000, -2000, 1000);
  EXPECT_EQ(Show(W(sea)), Show(kHid));
}

TEST(WorldMapPositions, TargetsWhileTheOwnManIsOnMap9135) {
  struct Case {
    uint16_t map;
    Where target;
  } cases[] = {
      {8, P(464, -286)},      // listed: the entrance of 9135
      {1101, P(464, -286)},   // group entries too
      {21001, P(464, -286)},  // and the house maps
      {9122, P(464, -286)},   // a hidden map
      {6000, P(464, -286)},   // and the plane
      {118, P(1375, 338)},    // other id entries still place the target
      {1347, P(1527, 62)},   {9302, P(296, 300)},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(W(kp::TargetPosition(c.map, 100, 100, 9135))), Show(c.target)) << c.map;
}

TEST(WorldMapPositions, FurtherMapIds) {
  struct Case {
    uint16_t map;
    bool found;
    int32_t x, y;
  } cases[] = {{1368, true, 215, 86},  {1640, true, 215, 86},    {15935, true, 215, 86},
               {15950, true, 215, 86}, {16081, true, -250, 110}, {16100, true, -250, 110},
               {1369, false, 0, 0},    {15951, false, 0, 0},     {16101, false, 0, 0}};
  for (const Case& c : cases) {
    TPoint p{7, 7};
    EXPECT_EQ(TKeld_MapForm::ExtraMapMarkerPoint(c.map, 400, -300, p), c.found) << c.map;
    EXPECT_EQ(p.X, c.found ? c.x - 400 : 0) << c.map;
    EXPECT_EQ(p.Y, c.found ? c.y + 300 : 0) << c.map;
  }
}

// Where the window drew the marks of its last frame with marks.
struct Drawn {
  std::vector<TPoint> own, marks, targets;
};

Drawn DrawnMarks(WorldMapWorld& w) {
  w.FrameWithMarks();
  Drawn d;
  for (const auto& op : w.Drawn("inf005")) d.own.push_back({op.x, op.y});
  for (const auto& op : w.Drawn("inf006")) {
    EXPECT_EQ(op.src, (TRect{12, 0, 24, 12}));
    d.marks.push_back({op.x, op.y});
  }
  for (const auto& op : w.Drawn("fpoint")) {
    EXPECT_EQ(op.src, (TRect{0, 0, 12, 12}));
    d.targets.push_back({op.x, op.y});
  }
  return d;
}

TEST(WorldMapPositions, TheWindowDrawsAtTheWorldPointLessThePageOffset) {
  WorldMapWorld w;
  w.OnMap(1000, 0, 3200, 3200);  // page (1, 0): offset (400, 0)
  const MapMark marks[] = {
      {1000, 3200, 3200},  // (495, 94)
      {2101, 0, 0},        // group 21: (873, 180)
      {50001, 0, 0},       // no entry: the top-left corner
      {1368, 0, 0},        // a further map id: (215, 86)
      {1750, 0, 0},        // the mark table's group 17: (16, 129)
  };
  for (size_t i = 0; i < std::size(marks); ++i) w.map->FMarks[i] = marks[i];
  w.map->FMarkCount = static_cast<uint8_t>(std::size(marks));
  w.Open();
  vdtest::ReceivePersonFound(5, 2101, 0, 0);
  const Drawn d = DrawnMarks(w);
  ASSERT_EQ(d.own.size(), 1u);
  EXPECT_EQ(d.own[0], (TPoint{495 - 400, 94}));
  ASSERT_EQ(d.marks.size(), 5u);
  EXPECT_EQ(d.marks[0], (TPoint{95, 94}));
  EXPECT_EQ(d.marks[1], (TPoint{473, 180}));
  EXPECT_EQ(d.marks[2], (TPoint{0, 0}));
  EXPECT_EQ(d.marks[3], (TPoint{215 - 400, 86}));
  EXPECT_EQ(d.marks[4], (TPoint{16 - 400, 129}));
  ASSERT_EQ(d.targets.size(), 1u);
  EXPECT_EQ(d.targets[0], (TPoint{473 + 5, 185})) << "drawn 5 pixels right and down of its point";
}

TEST(WorldMapPositions, TheOwnPositionInScenesAndOnAVehicle) {
  struct Case {
    uint16_t map;
    uint8_t sceneKind;
    TPoint at;  // page offset included
  } cases[] = {
      {1347, 1, {1527 - 800, 62}},      // page (2, 0)
      {1640, 1, {215, 86}},             // further map id, page (0, 0)
      {4912, 1, {-2000, -2000 - 300}},  // hidden; page (0, 1)
      {50000, 1, {0, 0}},               // no entry: the top-left corner
      {9501, 6, {0, 0}},
  };
  for (const Case& c : cases) {
    WorldMapWorld w;
    w.OnMap(c.map, c.sceneKind, 100, 100);
    w.Open();
    // In a region's scene the local map stands in the world map's place and
    // the world map draws nothing; its own marks are asked for here.
    w.map->FLocalMapState = 1;
    if (vr_PellMapForm) vr_PellMapForm->Visible = 0;
    const Drawn d = DrawnMarks(w);
    ASSERT_EQ(d.own.size(), 1u) << c.map;
    EXPECT_EQ(d.own[0], c.at) << c.map;
  }
  // On a public cart the cart's position counts, not the man's.
  WorldMapWorld w;
  w.OnMap(6000, 0, 3200, 3200);
  vdtest::BoardPublicVehicle(112);
  w.carts.FOwnX = 6400;
  w.carts.FOwnY = 0;
  w.Open();
  const Drawn d = DrawnMarks(w);
  ASSERT_EQ(d.own.size(), 1u);
  EXPECT_EQ(d.own[0], (TPoint{194, -6}));
}

// One frame that shows marks, at a tick of the given parity, with the
// target set Age ms before it.
void MarkFrameAtAge(WorldMapWorld& w, uint32_t age, bool oddTick) {
  if (w.map->FBlink != 0) {
    w.scene.FFoundTime = vr_NowTime;  // kept through the frame without marks
    w.ui.Frame();
  }
  if (((vr_NowTime + 20) % 2 == 1) != oddTick) w.ui.Advance(1);
  w.scene.FFoundTime = vr_NowTime + 20 - age;
  w.ui.Frame(20);
  ASSERT_FALSE(w.Drawn("inf005").empty());
  ASSERT_EQ(vr_NowTime % 2, oddTick ? 1u : 0u);
}

TEST(WorldMapPositions, TheTargetShowsFor60SecondsOnEvenTicks) {
  WorldMapWorld w;
  w.OnMap(6000, 0, 0, 0);
  w.Open();
  vdtest::ReceivePersonFound(5, 6000, 3200, 3200);
  struct Case {
    uint32_t age;
    bool oddTick;
    bool shown, kept;
  } cases[] = {
      {20, false, true, true},     {20, true, false, true},        {59998, false, true, true},
      {59999, false, true, true},  {59999, true, false, true},     {60000, false, false, false},
      {60001, true, false, false}, {3000000, false, false, false},
  };
  for (const Case& c : cases) {
    MarkFrameAtAge(w, c.age, c.oddTick);
    EXPECT_EQ(!w.Drawn("fpoint").empty(), c.shown) << c.age << (c.oddTick ? " odd" : " even");
    EXPECT_EQ(w.scene.FFoundTime != 0, c.kept) << c.age << (c.oddTick ? " odd" : " even");
    if (c.kept) {
      EXPECT_EQ(vr_NowTime - w.scene.FFoundTime, c.age);
    }
  }
  // A target never set (tick 0) shows nothing.
  w.scene.FFoundTime = 0;
  w.FrameWithMarks();
  EXPECT_TRUE(w.Drawn("fpoint").empty());
}

// The own person search (190/17) puts its green dot on the world map at the
// found point; 60 s later it is gone.
TEST(WorldMapPositions, APersonFoundShowsItsDotUntilItsTimeIsOver) {
  WorldMapWorld w;
  w.OnMap(1000, 0, 3200, 3200);  // page (1, 0): offset (400, 0)
  w.Open();
  w.FrameWithMarks();
  EXPECT_TRUE(w.Drawn("fpoint").empty()) << "nobody searched for";
  vdtest::ReceivePersonFound(5, 2101, 0, 0);
  const Drawn d = DrawnMarks(w);
  ASSERT_EQ(d.targets.size(), 1u);
  EXPECT_EQ(d.targets[0], (TPoint{473 + 5, 185}));
  w.ui.Advance(60000);
  w.FrameWithMarks();
  ASSERT_FALSE(w.Drawn("inf005").empty()) << "a frame that shows marks";
  EXPECT_TRUE(w.Drawn("fpoint").empty());
  EXPECT_EQ(w.scene.FFoundTime, 0u);
}

}  // namespace worldmap_positions
