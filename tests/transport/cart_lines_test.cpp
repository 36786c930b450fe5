// The line files, their look-ups and the expected place of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_root.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "support/cart_fixtures.h"
#include "support/cart_world.h"

namespace cart_lines_test {

using vdtest::CartLineOneGeometry;
using vdtest::CartWorld;

TEST(CartLineFiles, LookUpsOverTheLineOneGeometry) {
  CartWorld cw;
  TMarn_CartManager& m = *cw.carts;
  EXPECT_EQ(m.StationIndex(3), 3);
  EXPECT_EQ(m.StationIndex(12), -1);
  // The shared first and last station: stop 1 only at the start of a run.
  EXPECT_EQ(m.StopCode(1, 1, 0), 1);
  EXPECT_EQ(m.StopCode(1, 1, 2), 1);
  EXPECT_EQ(m.StopCode(1, 1, 3), 19);
  EXPECT_EQ(m.StopCode(5, 1, 0), 9);
  EXPECT_EQ(m.StopCode(12, 1, 0), 0);
  EXPECT_EQ(m.StopCode(1, 2, 0), 0) << "line 2 has no route record";
  // Codes 2i - 1 and 2i give stop i; a station without a record gives 1.
  EXPECT_EQ(m.StopStationId(5, 1), 3);
  EXPECT_EQ(m.StopStationId(6, 1), 3);
  EXPECT_EQ(m.StopStationId(19, 1), 1);
  EXPECT_EQ(m.StopStationId(3, 4), 1);
  // Map entries not later than the stop: stop 2 after entries 1 and 2,
  // stop 6 after 9, stop 10 after all 18.
  struct Entry {
    int32_t code, stop, want;
  };
  for (const Entry& e : std::vector<Entry>{{0, 0, 0}, {3, 0, 2}, {4, 9, 2}, {0, 6, 9}, {11, 0, 9}, {19, 0, 18}})
    EXPECT_EQ(m.EntryIndexAtStop(1, e.code, e.stop), e.want) << e.code << "/" << e.stop;
  ASSERT_NE(m.PathOf(1, 13), nullptr);
  EXPECT_EQ(m.PathOf(1, 13)->size(), 5u);
  EXPECT_EQ((*m.PathOf(1, 13))[1], (400u << 16) | 1600u);
  EXPECT_EQ(m.PathOf(1, 4), nullptr);
}

TEST(CartLineFiles, MissingFilesLeaveEmptyTables) {
  CartWorld cw(CartLineOneGeometry::Make(), false);
  TMarn_CartManager& m = *cw.carts;
  EXPECT_EQ(m.StationIndex(1), -1);
  EXPECT_EQ(m.StopStationId(1, 1), 1);
  EXPECT_EQ(m.StopCode(1, 1, 0), 0);
  EXPECT_EQ(m.PathOf(1, 1), nullptr);
  // A vehicle reported standing there stays unplaced.
  ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{101, 3, {}}})));
  EXPECT_EQ(cw.Cart(101).FX, 0);
  EXPECT_EQ(cw.Cart(101).FY, 0);
}

TEST(CartLineFiles, LyingCountsAndBadRecordsAreClampedOrSkipped) {
  CartLineOneGeometry g = CartLineOneGeometry::Make();
  const std::string routes = vdtest::CartRouteFile(g.routes);
  const std::string paths = vdtest::CartPathFile(g.paths);
  const std::string stations = vdtest::CartStationFile(g.stations);
  struct Case {
    const char* what;
    std::string stations, routes, paths;
    int32_t stationCount;  // records read
    bool line1;            // line 1's route is there
  };
  std::vector<vdtest::CartStationRow> many(205, g.stations[0]);
  many[200].station = 77;  // beyond the capacity
  const std::vector<Case> cases = {
      {"negative", vdtest::CartStationFile(g.stations, -3), routes, paths, 0, true},
      {"above capacity", vdtest::CartStationFile(many), routes, paths, 200, true},
      {"cut short", vdtest::CartStationFile(g.stations, -1, 4 + 36 * 4 + 10), routes, paths, 4, true},
      {"routes cut", stations, vdtest::CartRouteFile(g.routes, -1, 100), paths, 9, false},
  };
  for (const Case& c : cases) {
    vdtest::TempDir dir(false);
    vdtest::WriteCartFiles(dir.Path(), c.stations, c.routes, c.paths);
    const std::string saved = DataRoot;
    DataRoot = dir.Path();
    TMarn_CartManager m;
    DataRoot = saved;
    int32_t read = 0;
    while (m.StationRecord(read + 1)) ++read;
    EXPECT_EQ(read, c.stationCount) << c.what;
    EXPECT_EQ(m.StationIndex(77), -1) << c.what;
    EXPECT_EQ(m.RouteOf(1) != nullptr, c.line1) << c.what;
  }
}

TEST(CartLineFiles, PathRecordsOutOfRangeAreSkippedAndLaterOnesReplace) {
  CartLineOneGeometry g = CartLineOneGeometry::Make();
  g.paths = {
      {1, 5, {{10, 10}, {20, 20}}},
      {7, 1, {{30, 30}}},   // no line 7
      {1, 28, {{40, 40}}},  // lines 1 and 2 have 27 paths
      {5, 9, {{50, 50}}},   // ferries have 8
      {3, 23, {{60, 60}}},  // the last path of line 3
      {1, 5, {{70, 70}, {80, 80}, {90, 90}}},
  };
  vdtest::CartPathRow crowded{2, 1, {}};
  for (uint16_t i = 0; i < 49; ++i) crowded.points.push_back({static_cast<uint16_t>(2 * i), 0});
  crowded.pointCount = 60;  // more than a record holds
  g.paths.push_back(crowded);
  CartWorld cw(g);
  TMarn_CartManager& m = *cw.carts;
  ASSERT_NE(m.PathOf(1, 5), nullptr);
  EXPECT_EQ(*m.PathOf(1, 5), (std::vector<uint32_t>{(70u << 16) | 70u, (80u << 16) | 80u, (90u << 16) | 90u}));
  ASSERT_NE(m.PathOf(3, 23), nullptr);
  EXPECT_EQ(m.PathOf(5, 9), nullptr);
  EXPECT_EQ(m.PathOf(1, 28), nullptr);
  ASSERT_NE(m.PathOf(2, 1), nullptr);
  EXPECT_EQ(m.PathOf(2, 1)->size(), 49u);
}

// Run 1 of line 1 between stops 5 and 6 (code 10) is on map 1000 on its leg
// 21 -> 22, which ends with map entry 9 at minute 65: U = 120 + 65 = 185.
// The five points lie 1000 pixels apart; one game minute is 1521.7 pixels.
TEST(CartExpectedPlace, ARunBetweenStopsIsPutWhereTheClockExpectsIt) {
  struct Case {
    int32_t calendar;  // C; the minute is (C mod 96) * 15
    uint32_t waited;   // ms since the calendar count came
    int32_t x;         // the point taken
    bool placed;
  };
  const std::vector<Case> cases = {
      {12, 0, 2600, true},       // S 180: 7608 px, longer than the path: its middle point
      {12, 20000, 3600, true},   // S 184: 1522 px: two segments back
      {12, 15000, 1600, true},   // S 183: 3043 px: four segments back
      {12, 25000, 4600, true},   // S 185: on time, the last point
      {108, 30000, 4600, true},  // C mod 96 = 12, S 186: past due, the last point
  };
  for (const Case& c : cases) {
    CartWorld cw;
    cw.SetCalendar(c.calendar);
    cw.w.Frames(static_cast<int>(c.waited / 20));
    ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{101, 10, {}}})));
    TMarn_Cart& cart = cw.Cart(101);
    EXPECT_EQ(cart.FX, c.x) << c.calendar << "+" << c.waited;
    EXPECT_EQ(cart.FY, 400) << c.calendar << "+" << c.waited;
    EXPECT_EQ(cart.FMoving, 1);
    EXPECT_EQ(cart.FAtStation, 0);
    EXPECT_EQ(cart.FStation, 5);
  }
  // On a map the interval does not cross the run is made but not placed.
  CartWorld cw;
  cw.w.scene.FMapId = 7000;
  ASSERT_TRUE(cw.Send(vdtest::CartStandingPayload({{101, 10, {}}})));
  EXPECT_EQ(cw.Cart(101).FX, 0);
  EXPECT_EQ(cw.Cart(101).FY, 0);
}

TEST(CartDirectionTest, SectorsAroundTheCompass) {
  struct Case {
    int32_t dx, dy;
    uint8_t dir;
  };
  for (const Case& c : std::vector<Case>{{0, 0, 4},
                                         {0, -5, 0},
                                         {0, 5, 4},
                                         {10, 0, 6},
                                         {-10, 0, 2},
                                         {10, 4, 6},
                                         {10, 5, 5},
                                         {10, -5, 7},
                                         {-10, -5, 1},
                                         {-10, 5, 3},
                                         {5, -10, 7},
                                         {4, -10, 0},
                                         {-3, 10, 4}})
    EXPECT_EQ(CartDirection(100, 100, 100 + c.dx, 100 + c.dy), c.dir) << c.dx << "," << c.dy;
}

}  // namespace cart_lines_test
