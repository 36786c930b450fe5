/*
 * Keeps two binary route files as strings of whole fixed-size records and answers lookups from
 * them. Both constructors load the lines, then the towns, and build the town lists last, because
 * those lists are cut from the loaded town bytes. A route code is split into map, line and
 * direction; the first record with that map and line is copied out in walking order, and the line
 * progress rule measures that copy. The town rule measures a prepared list instead.
 */
#include "world/own/child_route.h"

#include <cmath>

#include "base/data_root.h"
#include "base/file_log.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "platform/text_format.h"

namespace child_route_detail {

constexpr const char* kLineFile = "dat\\ChildLine.dat";
constexpr const char* kCityFile = "dat\\CityChild.dat";

uint16_t RouteWordAt(const uint8_t* P) {
  return static_cast<uint16_t>(P[0] | (P[1] << 8));
}

// Each byte is widened to unsigned before its shift, so a top byte of 128 or more never shifts
// into the sign bit of an int.
int32_t RouteIntAt(const uint8_t* P) {
  return static_cast<int32_t>(static_cast<uint32_t>(P[0]) | (static_cast<uint32_t>(P[1]) << 8) |
                              (static_cast<uint32_t>(P[2]) << 16) | (static_cast<uint32_t>(P[3]) << 24));
}

void PutRouteWord(uint8_t* P, uint16_t V) {
  P[0] = static_cast<uint8_t>(V & 0xFF);
  P[1] = static_cast<uint8_t>(V >> 8);
}

// Whole pixels of one step; the progress rules truncate every step.
int64_t RouteStepLength(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
  // Subtracting as doubles keeps far-apart coordinates from overflowing. A step of 100 by 100
  // gives 141.42, counted as 141.
  const double dx = static_cast<double>(X1) - X0, dy = static_cast<double>(Y1) - Y0;
  return static_cast<int64_t>(std::trunc(std::sqrt(dx * dx + dy * dy)));
}

// The file's bytes; false (logged) when it cannot be read.
bool ReadRouteFile(const char* Name, std::string& Bytes) {
  const std::string path = DataRoot + Name;
  if (platform::ReadFile(path, Bytes)) return true;
  WriteErrorLog(vd::Format("%s: missing or unreadable, no child routes from it", Name));
  Bytes.clear();
  return false;
}

}  // namespace child_route_detail

using namespace child_route_detail;

uint8_t ChildRouteLine(const TChildRouteBytes& Route) {
  return Route[0];
}

uint16_t ChildRouteMap(const TChildRouteBytes& Route) {
  return RouteWordAt(&Route[1]);
}

uint16_t ChildRouteNextCode(const TChildRouteBytes& Route) {
  return RouteWordAt(&Route[3]);
}

uint8_t ChildRouteDirection(const TChildRouteBytes& Route) {
  return Route[86];
}

TChildRoutePoint ChildRoutePointAt(const TChildRouteBytes& Route, int32_t Index) {
  vd::CheckIndex(Index, 0, TChild_Route::kLinePoints - 1);
  // Points start at byte 5 and take four bytes each, so index 19 fills bytes 81 to 84, just before
  // the extra byte.
  const size_t at = 5 + static_cast<size_t>(Index) * 4;
  return TChildRoutePoint{RouteWordAt(&Route[at]), RouteWordAt(&Route[at + 2])};
}

TChild_Route::TChild_Route() {
  std::string lines, towns;
  if (ReadRouteFile(kLineFile, lines)) LoadLines(lines, kLineFile);
  if (ReadRouteFile(kCityFile, towns)) LoadTowns(towns, kCityFile);
  BuildTownLists();
}

TChild_Route::TChild_Route(const std::string& LineFile, const std::string& CityFile) {
  LoadLines(LineFile, kLineFile);
  LoadTowns(CityFile, kCityFile);
  BuildTownLists();
}

// Clearing first means that every early return leaves no line routes at all, not a part of them.
void TChild_Route::LoadLines(const std::string& Bytes, const std::string& Name) {
  FLineRecords.clear();
  if (Bytes.size() < 2) {
    WriteErrorLog(vd::Format("%s: no record count, no line routes", Name));
    return;
  }
  const size_t count = RouteWordAt(reinterpret_cast<const uint8_t*>(Bytes.data()));
  // Three records need 2 + 3 * 86 = 260 bytes. With 259 the division gives 2, so the whole file is
  // refused; bytes beyond the counted records are dropped.
  if (count > (Bytes.size() - 2) / kLineRecordSize) {
    WriteErrorLog(vd::Format("%s: shorter than its %d records, no line routes", Name, static_cast<int>(count)));
    return;
  }
  FLineRecords = Bytes.substr(2, count * kLineRecordSize);
}

void TChild_Route::LoadTowns(const std::string& Bytes, const std::string& Name) {
  FTownRecords.clear();
  // The count goes to zero together with the records, as BuildTownLists trusts it when it computes
  // offsets into them.
  FTownGroupCount = 0;
  if (Bytes.size() < 2) {
    WriteErrorLog(vd::Format("%s: no group count, no town points", Name));
    return;
  }
  const size_t groupSize = kTownGroupRecords * kTownRecordSize;
  const size_t count = RouteWordAt(reinterpret_cast<const uint8_t*>(Bytes.data()));
  if (count > (Bytes.size() - 2) / groupSize) {
    WriteErrorLog(vd::Format("%s: shorter than its %d groups, no town points", Name, static_cast<int>(count)));
    return;
  }
  FTownRecords = Bytes.substr(2, count * groupSize);
  FTownGroupCount = static_cast<int32_t>(count);
}

void TChild_Route::BuildTownLists() {
  for (auto& list : FTownLists) list.clear();
  const auto* base = reinterpret_cast<const uint8_t*>(FTownRecords.data());
  // Groups from the sixth on are not walked.
  for (int32_t group = 0; group < FTownGroupCount && group < kTownLists; ++group) {
    for (size_t k = 0; k < kTownGroupRecords; ++k) {
      // Record 2 of group 1 is record 102 overall, at byte 816.
      const uint8_t* rec = base + (static_cast<size_t>(group) * kTownGroupRecords + k) * kTownRecordSize;
      TTownPoint point{RouteIntAt(rec), RouteWordAt(rec + 4), RouteWordAt(rec + 6)};
      // An empty record: no map or no x.
      if (point.MapId == 0 || point.X == 0) continue;
      // Skipped records leave no gap, so an index into a list is not the record's number within
      // its group.
      FTownLists[static_cast<size_t>(group)].push_back(point);
    }
  }
}

TRouteCodeParts TChild_Route::RouteCode(uint16_t Code) {
  TRouteCodeParts parts;
  if (Code == 9811 || Code == 9812 || Code == 9851 || Code == 9852) {
    parts.MapId = 9852;
    parts.Line = (Code % 100) / 10;
  } else {
    parts.MapId = (Code / 100) * 1000;
    parts.Line = (Code / 10) % 10;
  }
  parts.Direction = Code % 10;
  return parts;
}

int64_t TChild_Route::FindLineRecord(int32_t MapId, int32_t Line) const {
  const auto* base = reinterpret_cast<const uint8_t*>(FLineRecords.data());
  // A plain scan in file order: when two records share map and line, the earlier one wins.
  for (size_t off = 0; off + kLineRecordSize <= FLineRecords.size(); off += kLineRecordSize)
    if (base[off] == Line && RouteWordAt(base + off + 1) == MapId) return static_cast<int64_t>(off);
  return -1;
}

bool TChild_Route::GetRoute(uint16_t Code, TChildRouteBytes& Route) const {
  Route.fill(0);
  const TRouteCodeParts parts = RouteCode(Code);
  const int64_t off = FindLineRecord(parts.MapId, parts.Line);
  if (off < 0) return false;
  const auto* rec = reinterpret_cast<const uint8_t*>(FLineRecords.data()) + off;
  for (size_t k = 0; k < 5; ++k) Route[k] = rec[k];
  Route[85] = rec[85];
  Route[86] = static_cast<uint8_t>(parts.Direction);
  for (int32_t i = 0; i < kLinePoints; ++i) {
    // Any direction other than 1 reverses the points: i = 0 then takes stored point 19, and i = 19
    // takes point 0.
    const int32_t from = parts.Direction == 1 ? i : kLinePoints - 1 - i;
    const uint8_t* p = rec + 5 + static_cast<size_t>(from) * 4;
    uint8_t* q = &Route[5 + static_cast<size_t>(i) * 4];
    PutRouteWord(q, RouteWordAt(p));
    PutRouteWord(q + 2, RouteWordAt(p + 2));
  }
  return true;
}

void TChild_Route::LineProgress(uint16_t Code, int32_t E, bool& Found, int32_t& Point) const {
  Point = 0;
  TChildRouteBytes route{};
  // A failed lookup leaves zero points, so the walk below adds no distance and a positive E ends
  // at point 19. Callers must test Found before using Point.
  Found = GetRoute(Code, route);
  // At 0 seconds the child stands on the route's first point.
  if (E == 0) return;
  Point = kLinePoints - 1;
  int64_t walked = 0;
  for (int32_t i = 0; i < kLinePoints - 1; ++i) {
    const TChildRoutePoint a = ChildRoutePointAt(route, i), b = ChildRoutePointAt(route, i + 1);
    walked += RouteStepLength(a.X, a.Y, b.X, b.Y);
    // The total is divided, not each step. With steps of 260 pixels the totals give 2, 4, 6
    // seconds: E = 1 yields point 1 and E = 2 yields point 2, the far end of the leg being walked.
    if (E < walked / kWalkPixelsPerSecond) {
      Point = i + 1;
      return;
    }
  }
}

void TChild_Route::TownProgress(int32_t List, int32_t E, bool& Found, int32_t& Point) const {
  Point = 0;
  Found = false;
  // A file with three groups allows lists 0 to 2 only, even though five lists exist.
  if (List < 0 || List >= FTownGroupCount || List >= kTownLists) return;
  const std::vector<TTownPoint>& points = FTownLists[static_cast<size_t>(List)];
  // A list without points has no last point to stand on.
  if (points.empty()) return;
  Found = true;
  Point = static_cast<int32_t>(points.size()) - 1;
  int64_t walked = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const TTownPoint& a = points[i];
    const TTownPoint& b = points[i + 1];
    // A step onto another map is a jump: no distance.
    if (a.MapId == b.MapId) walked += RouteStepLength(a.X, a.Y, b.X, b.Y);
    // A jump leaves the total unchanged, so it takes no time, and for E of 0 or more the search
    // passes on to a later leg.
    if (E < walked / kWalkPixelsPerSecond) {
      Point = static_cast<int32_t>(i) + 1;
      return;
    }
  }
}

// Home is both the key and the first result: 2000 comes back as 241, with 521 and 551 in the other
// two.
void TChild_Route::RoutesOfGroup(int32_t& Home, int32_t& Code2, int32_t& Code3) {
  struct Journey {
    int32_t Home;
    int32_t Codes[3];
  };
  static constexpr Journey kJourneys[] = {
      {1000, {121, 642, 691}},    {2000, {241, 521, 551}}, {3000, {311, 312, 371}}, {4000, {421, 342, 371}},
      {5000, {531, 532, 551}},    {9151, {531, 532, 551}}, {9350, {531, 532, 551}}, {9353, {531, 532, 551}},
      {6000, {631, 632, 691}},    {9352, {631, 632, 691}}, {9354, {631, 632, 691}}, {9355, {631, 632, 691}},
      {7000, {731, 811, 861}},    {8000, {821, 822, 861}}, {9000, {931, 112, 691}}, {9351, {311, 312, 371}},
      {9852, {9811, 9812, 9851}},
  };
  for (const Journey& j : kJourneys) {
    if (j.Home != Home) continue;
    Home = j.Codes[0];
    Code2 = j.Codes[1];
    Code3 = j.Codes[2];
    return;
  }
  // Code3 keeps the caller's value. PlanOwnJourney passes it in as 0, so an unknown home gives it
  // three zero codes.
  Home = 0;
  Code2 = 0;
}

const std::vector<TTownPoint>& TChild_Route::TownList(int32_t List) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<TTownPoint> kNoPoints;
  if (List < 0 || List >= kTownLists) return kNoPoints;
  return FTownLists[static_cast<size_t>(List)];
}

// The pointer leads into the list held by this object, so callers must not free it or keep it
// longer than the object lives.
const TTownPoint* TChild_Route::TownPointAt(int32_t List, int32_t Index) const {
  const std::vector<TTownPoint>& points = TownList(List);
  if (Index < 0 || static_cast<size_t>(Index) >= points.size()) return nullptr;
  return &points[static_cast<size_t>(Index)];
}
