#pragma once
// Builders of the child route files and the route-kid payload: the line
// routes of "dat\ChildLine.dat" (a record count, 86-byte records), the town
// point groups of "dat\CityChild.dat" (a group count, groups of 100 8-byte
// points) and the 35-byte route-kid records of server message 191. Counts
// may be overridden to build files that claim more than they hold.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct RoutePointSpec {
  uint16_t x = 0, y = 0;
};

struct ChildLineSpec {
  uint8_t line = 0;
  uint16_t map = 0;
  uint16_t nextCode = 0;
  std::array<RoutePointSpec, 20> points{};
  uint8_t extra = 0;
};

// Twenty points from (x0, y) to the right, step pixels apart.
std::array<RoutePointSpec, 20> PointsAlongX(uint16_t x0, uint16_t y, uint16_t step);
// One 86-byte record.
std::string ChildLineRecordBytes(const ChildLineSpec& record);
// The whole file; countOverride >= 0 writes that count instead.
std::string ChildLineFile(const std::vector<ChildLineSpec>& records, int countOverride = -1);

struct TownPointSpec {
  int32_t map = 0;
  uint16_t x = 0, y = 0;
};
// The whole file: each group's points then empty records up to 100 (a group
// of more than 100 points is cut); countOverride >= 0 writes that count.
std::string CityChildFile(const std::vector<std::vector<TownPointSpec>>& groups, int countOverride = -1);

struct RouteKidSpec {
  int32_t id = 0;
  uint8_t figure = 0, sex = 0;
  std::array<uint16_t, 3> looks{};
  std::string name;     // GBK bytes, written in 16 bytes of room (cut)
  int nameLength = -1;  // >= 0: this length byte instead of the name's
  uint8_t state = 5;
  uint16_t routeCode = 0;
  uint8_t walked = 0;
  uint16_t costume = 0;
};
// One 35-byte record.
std::string RouteKidRecordBytes(const RouteKidSpec& kid);

}  // namespace vdtest
