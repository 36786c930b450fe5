#pragma once
// The routes the children walk on their own through the towns: the line
// routes of 20 points of "dat\ChildLine.dat" and the five town point lists
// of "dat\CityChild.dat", read once when the world is built.
//
// A route code names a line route by map, line and direction; the points of
// a route are kept in walking order. The progress rules turn the seconds a
// child has walked into the point it has reached, at the route children's
// walking speed of 130 pixels a second.
//
// A file that is missing, shorter than its count says or otherwise cannot be
// read leaves its part empty (no route found, no town points) and is logged
// once; the world goes on without route children there.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A route as a child keeps it (87 bytes, little-endian): line number (byte
// 0), map id (1..2), next code (3..4), 20 points x then y (5..84), the
// record's extra byte (85) and the direction (86).
using TChildRouteBytes = std::array<uint8_t, 87>;

struct TChildRoutePoint {
  int32_t X = 0, Y = 0;
};

// Fields of a kept route. Point indexes outside 0..19 are a range error.
uint8_t ChildRouteLine(const TChildRouteBytes& Route);
uint16_t ChildRouteMap(const TChildRouteBytes& Route);
uint16_t ChildRouteNextCode(const TChildRouteBytes& Route);
uint8_t ChildRouteDirection(const TChildRouteBytes& Route);
TChildRoutePoint ChildRoutePointAt(const TChildRouteBytes& Route, int32_t Index);

// A point of a town point list.
struct TTownPoint {
  int32_t MapId = 0;
  uint16_t X = 0, Y = 0;
};

// Map, line and direction a route code names.
struct TRouteCodeParts {
  int32_t MapId = 0;
  int32_t Line = 0;
  int32_t Direction = 0;
};

class TChild_Route {
 public:
  static constexpr size_t kLineRecordSize = 86;
  static constexpr size_t kTownRecordSize = 8;
  static constexpr size_t kTownGroupRecords = 100;
  static constexpr int32_t kTownLists = 5;
  static constexpr int32_t kLinePoints = 20;
  // Pixels a route child walks per second.
  static constexpr int32_t kWalkPixelsPerSecond = 130;

  // Reads both files through the data root and builds the town lists.
  TChild_Route();
  // From the files' bytes as they would be read (tests, tools).
  TChild_Route(const std::string& LineFile, const std::string& CityFile);

  static TRouteCodeParts RouteCode(uint16_t Code);
  // The route of Code in walking order: points reversed unless the
  // direction is 1. No matching record: an all-zero route and false.
  bool GetRoute(uint16_t Code, TChildRouteBytes& Route) const;
  // The point a child on line route Code has reached after E seconds; Found
  // tells whether the route exists.
  void LineProgress(uint16_t Code, int32_t E, bool& Found, int32_t& Point) const;
  // The same on town point list List (0..4); nothing found for a list the
  // file does not hold or that has no points.
  void TownProgress(int32_t List, int32_t E, bool& Found, int32_t& Point) const;
  // Replaces Home (a home map) by the journey's first route code and sets
  // the other two; an unknown home gives 0, 0 and leaves Code3.
  static void RoutesOfGroup(int32_t& Home, int32_t& Code2, int32_t& Code3);

  // Town point list List (0..4); an empty list outside them.
  const std::vector<TTownPoint>& TownList(int32_t List) const;
  // Town point Index of list List, nullptr outside the list.
  const TTownPoint* TownPointAt(int32_t List, int32_t Index) const;
  int32_t LineRecordCount() const { return static_cast<int32_t>(FLineRecords.size() / kLineRecordSize); }
  int32_t TownGroupCount() const { return FTownGroupCount; }

 private:
  void LoadLines(const std::string& Bytes, const std::string& Name);
  void LoadTowns(const std::string& Bytes, const std::string& Name);
  void BuildTownLists();
  // Offset of the first record of the map and line, -1 when none.
  int64_t FindLineRecord(int32_t MapId, int32_t Line) const;

  std::string FLineRecords;  // whole 86-byte records
  std::string FTownRecords;  // whole 800-byte groups
  int32_t FTownGroupCount = 0;
  std::array<std::vector<TTownPoint>, kTownLists> FTownLists;
};

// The children's routes; none outside the game stage.
inline TChild_Route* vr_ChildRoute = nullptr;
