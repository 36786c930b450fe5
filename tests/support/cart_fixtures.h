#pragma once
// The public-transport fixtures: writers of the three line files
// (dat\CartSta.dat, dat\CartRoot.dat, dat\CartPath.dat) with a record count
// that may lie (negative, above capacity, more than the bytes hold), a small
// geometry of line 1 over three maps plus map 1000, and the payloads of
// server message 185.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

struct CartStationRow {
  uint16_t station = 0;
  uint16_t stop1X = 0, stop1Y = 0, stop2X = 0, stop2Y = 0;
  uint16_t alight1X = 0, alight1Y = 0, alight2X = 0, alight2Y = 0;
};
struct CartStopRow {
  uint16_t station = 0;
  int32_t arrival = 0, stopTime = 0;
};
struct CartEntryRow {
  uint16_t map = 0, time = 0, x = 0, y = 0;
};
struct CartRouteRow {
  std::vector<CartStopRow> stops;
  std::vector<CartEntryRow> entries;
  // The counts written; -1: the rows' sizes.
  int32_t stopCount = -1;
  int32_t entryCount = -1;
};
struct CartPathRow {
  uint8_t line = 0, number = 0;
  std::vector<std::pair<uint16_t, uint16_t>> points;
  int32_t pointCount = -1;  // -1: points.size()
};

// A file's bytes: the count (the rows' number unless given) and the records,
// cut to cutBytes bytes when that is not negative.
std::string CartStationFile(const std::vector<CartStationRow>& rows, int32_t count = -1, int32_t cutBytes = -1);
std::string CartRouteFile(const std::vector<CartRouteRow>& rows, int32_t count = -1, int32_t cutBytes = -1);
std::string CartPathFile(const std::vector<CartPathRow>& rows, int32_t count = -1, int32_t cutBytes = -1);
// Writes the three files under DataDir\dat.
void WriteCartFiles(const std::string& DataDir, const std::string& Stations, const std::string& Routes,
                    const std::string& Paths);

// Line 1 of the fixture: ten stops at stations 1..9 and back at 1, an event
// every 5 game minutes in route order (stop 1 at 0, map entry 1 at 5, entry 2
// at 10, stop 2 at 15, ...), the 18 map entries on the maps the line's legs
// lie on. Stations 1..9 stand at (1000 + 100 s, 2000 + 100 s) for lines 1
// and 5, alighting at + (20, 40). Paths: legs 1 (map 5000), 2 (7000) and
// 3 (8000) of the first interval and leg 13 (entry 8 onto map 1000), each a
// straight line of even-sum points.
struct CartLineOneGeometry {
  std::vector<CartStationRow> stations;
  std::vector<CartRouteRow> routes;  // line 1 only
  std::vector<CartPathRow> paths;
  static CartLineOneGeometry Make();
  void WriteTo(const std::string& DataDir) const;
};
// The points of leg 13 (21 -> 22) on map 1000, where entry 8 enters: five
// points 1000 pixels apart along y = 400.
std::vector<std::pair<uint16_t, uint16_t>> CartMap1000Points();

// Message 185 payloads (the sub-code first). A rider is (man id, seat).
using CartRiders = std::vector<std::pair<int32_t, uint8_t>>;
struct CartStanding {
  uint16_t id = 0;
  uint8_t code = 0;
  CartRiders riders;
};
std::string CartStandingPayload(const std::vector<CartStanding>& carts);
std::string CartArrivalPayload(uint16_t id, uint8_t station, const CartRiders& leaving);
std::string CartDeparturePayload(uint16_t id, uint8_t station);
std::string CartBoardingPayload(uint16_t id, const CartRiders& boarding);
std::string CartDropPayload(uint16_t id, const std::vector<int32_t>& ids);
std::string CartEnteringPayload(uint16_t id, uint8_t code, const CartRiders& riders);
std::string CartRemovePayload(uint16_t id);
// Sub-codes 8..10 (no fields) and 11 with its result byte.
std::string CartNoticePayload(uint8_t sub, int result = -1);

}  // namespace vdtest
