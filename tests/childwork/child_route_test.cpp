// The child route files: route codes, the routes they name, the progress of
// a child after so many seconds, the town point lists and the files that
// cannot be read whole.
#include "world/own/child_route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_log.h"
#include "support/child_route_writer.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using vdtest::ChildLineFile;
using vdtest::ChildLineSpec;
using vdtest::CityChildFile;
using vdtest::PointsAlongX;
using vdtest::TownPointSpec;

// Builds one line record whose points run along x at a fixed y of 500, starting at x0 and step
// pixels apart. The distance between points is therefore exactly step, which keeps expected
// positions and times easy to work out.
ChildLineSpec Line(uint16_t map, uint8_t line, uint16_t nextCode, uint16_t x0, uint16_t step, uint8_t extra = 0) {
  ChildLineSpec r;
  r.map = map;
  r.line = line;
  r.nextCode = nextCode;
  r.points = PointsAlongX(x0, 500, step);
  r.extra = extra;
  return r;
}

TEST(ChildRouteCodes, MapLineAndDirectionOfACode) {
  struct Row {
    uint16_t code;
    int32_t map, line, direction;
  };
  // The last digit is the direction, the one before it the line, and the rest times 1000 the map:
  // 642 gives 6000, 4 and 2. Codes 9811, 9812, 9851 and 9852 are exceptions and belong to map
  // 9852, while 9813 follows the plain rule and gives 98000. Code 0 gives zeros throughout.
  const Row rows[] = {
      {642, 6000, 4, 2},  {9812, 9852, 1, 2}, {121, 1000, 2, 1},   {9851, 9852, 5, 1},
      {9811, 9852, 1, 1}, {9852, 9852, 5, 2}, {9813, 98000, 1, 3}, {0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    const TRouteCodeParts parts = TChild_Route::RouteCode(r.code);
    EXPECT_EQ(parts.MapId, r.map) << r.code;
    EXPECT_EQ(parts.Line, r.line) << r.code;
    EXPECT_EQ(parts.Direction, r.direction) << r.code;
  }
}

TEST(ChildRoutes, DirectionOneKeepsThePointsOtherDirectionsReverseThem) {
  const TChild_Route routes(ChildLineFile({Line(6000, 4, 3300, 100, 10, 77), Line(1000, 2, 7, 1000, 5)}), "");
  TChildRouteBytes route{};
  ASSERT_TRUE(routes.GetRoute(642, route));  // map 6000, line 4, direction 2
  EXPECT_EQ(ChildRouteLine(route), 4);
  EXPECT_EQ(ChildRouteMap(route), 6000);
  EXPECT_EQ(ChildRouteNextCode(route), 3300);
  // The record's extra byte arrives at index 85 of the route.
  EXPECT_EQ(route[85], 77);
  EXPECT_EQ(ChildRouteDirection(route), 2);
  // Direction 2 walks the line backwards, so the route begins at the record's last point, 100 + 19
  // * 10 = 290, and ends at 100. Only the points are turned round; the next code is the one in the
  // record.
  EXPECT_EQ(ChildRoutePointAt(route, 0).X, 100 + 19 * 10);
  EXPECT_EQ(ChildRoutePointAt(route, 19).X, 100);

  ASSERT_TRUE(routes.GetRoute(121, route));  // map 1000, line 2, direction 1
  EXPECT_EQ(ChildRouteDirection(route), 1);
  EXPECT_EQ(ChildRoutePointAt(route, 0).X, 1000);
  EXPECT_EQ(ChildRoutePointAt(route, 19).X, 1000 + 19 * 5);
  EXPECT_EQ(ChildRoutePointAt(route, 19).Y, 500);
}

TEST(ChildRoutes, TheFirstOfTwoRecordsOfOneMapAndLineIsUsed) {
  const TChild_Route routes(ChildLineFile({Line(6000, 4, 1, 100, 10), Line(6000, 4, 2, 900, 10)}), "");
  TChildRouteBytes route{};
  // Code 641 matches both records, and the search stops at the first, with next code 1 and x
  // starting at 100.
  ASSERT_TRUE(routes.GetRoute(641, route));
  EXPECT_EQ(ChildRouteNextCode(route), 1);
  EXPECT_EQ(ChildRoutePointAt(route, 0).X, 100);
}

TEST(ChildRoutes, ACodeWithoutARecordGivesAnAllZeroRoute) {
  const TChild_Route routes(ChildLineFile({Line(6000, 4, 1, 100, 10)}), "");
  TChildRouteBytes route{};
  // The buffer is filled with nines so that any byte a failed lookup leaves untouched would show
  // up in the comparison.
  route.fill(9);
  EXPECT_FALSE(routes.GetRoute(652, route));
  EXPECT_EQ(route, TChildRouteBytes{});
}

TEST(ChildRoutes, LineProgressByTheSecondsWalked) {
  // Points 130 pixels apart: one point a second.
  const TChild_Route routes(ChildLineFile({Line(1000, 2, 0, 100, 130)}), "");
  struct Row {
    int32_t seconds, point;
  };
  // The result is the first point reached later than the given second. Point 2 is reached at 2 s,
  // so 1 second gives 2, and 18 seconds give 19. Zero seconds is a case of its own and gives point
  // 0, and from 19 seconds on no later point exists, so the last one stays.
  const Row rows[] = {{0, 0}, {1, 2}, {2, 3}, {17, 18}, {18, 19}, {19, 19}, {255, 19}};
  for (const Row& r : rows) {
    bool found = false;
    int32_t point = -1;
    routes.LineProgress(121, r.seconds, found, point);
    EXPECT_TRUE(found) << r.seconds;
    EXPECT_EQ(point, r.point) << r.seconds;
  }
  // Steps of 129.9 pixels are truncated per step: 129 + 129 < 260.
  const TChild_Route slanted(ChildLineFile({[] {
                               ChildLineSpec r;
                               r.map = 1000;
                               r.line = 2;
                               for (size_t i = 0; i < 20; ++i)
                                 r.points[i] = {uint16_t(100 + i * 129), uint16_t(100 + i * 10)};
                               return r;
                             }()}),
                             "");
  bool found = false;
  int32_t point = 0;
  // Point 2 lies 258 pixels along, which whole-number division by 130 makes 1 second, and that is
  // not above 1. With fractions it would be 1.98 seconds and point 2 would be chosen.
  slanted.LineProgress(121, 1, found, point);
  EXPECT_EQ(point, 3);  // 129, 258 (1 s), 387 (2 s): the first above 1 s is point 3
}

TEST(ChildRoutes, LineProgressOfAMissingRouteReportsNothingFoundEvenAtZeroSeconds) {
  const TChild_Route routes(ChildLineFile({Line(1000, 2, 0, 100, 130)}), "");
  // Both results start with wrong values, so the call has to overwrite them even when it finds no
  // route. The short cut for zero seconds must not report a route either.
  bool found = true;
  int32_t point = 5;
  routes.LineProgress(642, 0, found, point);
  EXPECT_FALSE(found);
  EXPECT_EQ(point, 0);
  routes.LineProgress(642, 3, found, point);
  EXPECT_FALSE(found);
}

TEST(ChildRoutes, TownListsLeaveOutEmptyRecordsAndUseOnlyTheFirstFiveGroups) {
  std::vector<std::vector<TownPointSpec>> groups(7);
  // Records with x 0 or map 0 are dropped and the rest close up, so the fourth record of the file
  // becomes index 1 of the list.
  groups[0] = {{1300, 10, 10}, {1300, 0, 20}, {0, 30, 30}, {1301, 40, 40}};
  groups[2] = {{2800, 5, 5}};
  groups[6] = {{9999, 1, 1}};
  const TChild_Route routes("", CityChildFile(groups));
  ASSERT_EQ(routes.TownList(0).size(), 2u);  // x 0 and map 0 left out
  EXPECT_EQ(routes.TownList(0)[1].MapId, 1301);
  EXPECT_EQ(routes.TownList(0)[1].X, 40);
  EXPECT_TRUE(routes.TownList(1).empty());
  EXPECT_EQ(routes.TownList(2).size(), 1u);
  EXPECT_TRUE(routes.TownList(5).empty());
  // The count is the number of groups in the file, including the empty ones and those after the
  // fifth.
  EXPECT_EQ(routes.TownGroupCount(), 7);
  EXPECT_EQ(routes.TownPointAt(0, 2), nullptr);
}

TEST(ChildRoutes, TownProgressAddsNoDistanceForAStepOntoAnotherMap) {
  // 0 -> 1 on one map (260 px), 1 -> 2 onto another map, 2 -> 3 (130 px).
  const std::vector<std::vector<TownPointSpec>> groups = {
      {{1300, 100, 100}, {1300, 360, 100}, {1301, 500, 500}, {1301, 630, 500}}};
  const TChild_Route routes("", CityChildFile(groups));
  struct Row {
    int32_t seconds, point;
  };
  // Point 1 is reached at 2 s, point 2 also at 2 s because the change of map costs nothing, and
  // point 3 at 3 s. So 2 seconds skip point 2 and give 3. Unlike on a line, zero seconds already
  // give point 1, the first one ahead.
  const Row rows[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {200, 3}};
  for (const Row& r : rows) {
    bool found = false;
    int32_t point = -1;
    routes.TownProgress(0, r.seconds, found, point);
    EXPECT_TRUE(found) << r.seconds;
    EXPECT_EQ(point, r.point) << r.seconds;
  }
}

TEST(ChildRoutes, TownProgressOfAListWithoutPointsOrBeyondTheFileFindsNothing) {
  // Group 0 has a single point, group 1 is present but empty, and index 3 lies beyond both groups.
  const TChild_Route routes("", CityChildFile({{{1300, 100, 100}}, {}}));
  bool found = true;
  int32_t point = 7;
  routes.TownProgress(1, 10, found, point);  // in the file, no points
  EXPECT_FALSE(found);
  EXPECT_EQ(point, 0);
  routes.TownProgress(3, 10, found, point);  // beyond the group count
  EXPECT_FALSE(found);
  routes.TownProgress(0, 10, found, point);  // a single point: its last
  EXPECT_TRUE(found);
  EXPECT_EQ(point, 0);
}

TEST(ChildRoutes, RoutesOfGroupByHomeMap) {
  struct Row {
    int32_t home, c1, c2, c3;
  };
  const Row rows[] = {{1000, 121, 642, 691}, {2000, 241, 521, 551}, {3000, 311, 312, 371},    {4000, 421, 342, 371},
                      {9353, 531, 532, 551}, {9355, 631, 632, 691}, {7000, 731, 811, 861},    {8000, 821, 822, 861},
                      {9000, 931, 112, 691}, {9351, 311, 312, 371}, {9852, 9811, 9812, 9851}, {1234, 0, 0, 55}};
  for (const Row& r : rows) {
    // The home map goes in through the same variable that brings back the first code, so a copy is
    // passed. The other two start at 44 and 55 to show what is written: for the unknown map 1234
    // the first two become 0, while the third keeps its 55.
    int32_t home = r.home, c2 = 44, c3 = 55;
    TChild_Route::RoutesOfGroup(home, c2, c3);
    EXPECT_EQ(home, r.c1) << r.home;
    EXPECT_EQ(c2, r.c2) << r.home;
    EXPECT_EQ(c3, r.c3) << r.home;
  }
}

// Files that cannot be read whole leave their part empty, with one log line each.
TEST(ChildRouteFiles, ShortOrMissingFilesLeaveTheirPartEmptyAndAreLoggedOnce) {
  vdtest::TempDir dir;
  vdtest::LogCapture log;
  struct Case {
    const char* what;
    std::string line, city;
    int lineRecords, townGroups;
  };
  const std::string oneLine = ChildLineFile({Line(1000, 2, 0, 100, 130)});
  const std::string oneGroup = CityChildFile({{{1300, 10, 10}}});
  const std::vector<Case> cases = {
      {"whole files", oneLine, oneGroup, 1, 1},
      {"counts beyond the data", ChildLineFile({Line(1000, 2, 0, 100, 130)}, 2), CityChildFile({{{1300, 10, 10}}}, 3),
       0, 0},
      {"cut records", oneLine.substr(0, oneLine.size() - 1), oneGroup.substr(0, oneGroup.size() - 8), 0, 0},
      {"one byte", std::string(1, '\1'), std::string(1, '\1'), 0, 0},
      {"extra bytes after the records", oneLine + "xyz", oneGroup + "q", 1, 1},
  };
  // Each case writes both files anew and builds a route object, which reads them when it is
  // constructed. A part whose file is too short for its stated counts ends up with no records at
  // all, even if some of them were whole.
  for (const Case& c : cases) {
    dir.WriteFile("dat/ChildLine.dat", c.line);
    dir.WriteFile("dat/CityChild.dat", c.city);
    const std::string before = log.ErrorText();
    const TChild_Route routes;
    EXPECT_EQ(routes.LineRecordCount(), c.lineRecords) << c.what;
    EXPECT_EQ(routes.TownGroupCount(), c.townGroups) << c.what;
    // The log keeps growing over the cases, so only the text added since this case began is
    // counted.
    const std::string added = log.ErrorText().substr(before.size());
    size_t lines = 0;
    for (char ch : added) lines += ch == '\n';
    // One line is expected for each part left empty: two for the cut records, none for the whole
    // files or for extra bytes at the end.
    EXPECT_EQ(lines, size_t((c.lineRecords == 0) + (c.townGroups == 0))) << c.what << ": " << added;
  }
  // Missing files: nothing found, nothing in the lists.
  vdtest::TempDir empty;
  const TChild_Route none;
  TChildRouteBytes route{};
  EXPECT_FALSE(none.GetRoute(121, route));
  EXPECT_TRUE(none.TownList(0).empty());
}

}  // namespace
