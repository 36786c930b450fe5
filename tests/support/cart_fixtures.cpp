/*
 * Builds, as byte strings, the line files a transport manager reads and the messages it receives.
 * The station, route and path writers turn each row into a fixed-size record and hand the records
 * to CartFileOf, which adds the count and may cut the result. CartLineOneGeometry::Make supplies a
 * consistent set of rows and WriteTo sends them through those writers to disk. The payload
 * functions are independent of the files and share CartRidersBytes for their rider lists.
 */
#include "support/cart_fixtures.h"

#include <filesystem>
#include <fstream>

#include "support/payload_builder.h"
#include "support/record_builder.h"

namespace vdtest {

namespace {

// The value -1 stands for the true number of records, while 0 and everything below -1 go into the
// file as given. The cut counts the four header bytes too: two station records make 76 bytes, and
// cutBytes 40 leaves the header and the first record. A cut beyond the end changes nothing.
std::string CartFileOf(const std::vector<std::string>& records, int32_t count, int32_t cutBytes) {
  RecordBuilder head(4);
  head.I32(0, count >= 0 || count < -1 ? count : static_cast<int32_t>(records.size()));
  std::string bytes = head.Bytes();
  for (const std::string& r : records) bytes += r;
  if (cutBytes >= 0 && static_cast<size_t>(cutBytes) < bytes.size()) bytes.resize(static_cast<size_t>(cutBytes));
  return bytes;
}

// Writes no rider count. CartStandingPayload puts one in front because another vehicle may follow;
// in the other payloads the riders run to the end.
std::string CartRidersBytes(const CartRiders& riders) {
  PayloadBuilder p;
  for (const auto& [id, seat] : riders) p.Int(id).Byte(seat);
  return p.Bytes();
}

}  // namespace

std::string CartStationFile(const std::vector<CartStationRow>& rows, int32_t count, int32_t cutBytes) {
  std::vector<std::string> records;
  for (const CartStationRow& s : rows) {
    RecordBuilder r(36);
    r.U16(0, s.station);
    r.U16(20, s.stop1X);
    r.U16(22, s.stop1Y);
    r.U16(24, s.stop2X);
    r.U16(26, s.stop2Y);
    r.U16(28, s.alight1X);
    r.U16(30, s.alight1Y);
    r.U16(32, s.alight2X);
    r.U16(34, s.alight2Y);
    records.push_back(r.Bytes());
  }
  return CartFileOf(records, count, cutBytes);
}

std::string CartRouteFile(const std::vector<CartRouteRow>& rows, int32_t count, int32_t cutBytes) {
  std::vector<std::string> records;
  for (const CartRouteRow& route : rows) {
    RecordBuilder r(572);
    // A negative stopCount of whatever size means the real number, unlike entryCount below, where
    // -1 alone does and -5 is written as it is.
    r.U16(26, static_cast<uint16_t>(route.stopCount >= 0 ? route.stopCount : static_cast<int32_t>(route.stops.size())));
    // Thirty stops of 10 bytes fill 28 to 327; one more would run into the entry count at 328. The
    // count written above is not limited, so 31 rows give a count of 31 with 30 stops stored.
    for (size_t i = 0; i < route.stops.size() && i < 30; ++i) {
      r.U16(28 + 10 * i, route.stops[i].station);
      r.I32(30 + 10 * i, route.stops[i].arrival);
      r.I32(34 + 10 * i, route.stops[i].stopTime);
    }
    r.I32(328, route.entryCount != -1 ? route.entryCount : static_cast<int32_t>(route.entries.size()));
    // Entries take 8 bytes each, and 332 + 8 * 30 = 572 is exactly the record's end.
    for (size_t j = 0; j < route.entries.size() && j < 30; ++j) {
      r.U16(332 + 8 * j, route.entries[j].map);
      r.U16(334 + 8 * j, route.entries[j].time);
      r.U16(336 + 8 * j, route.entries[j].x);
      r.U16(338 + 8 * j, route.entries[j].y);
    }
    records.push_back(r.Bytes());
  }
  return CartFileOf(records, count, cutBytes);
}

std::string CartPathFile(const std::vector<CartPathRow>& rows, int32_t count, int32_t cutBytes) {
  std::vector<std::string> records;
  for (const CartPathRow& p : rows) {
    RecordBuilder r(256);
    r.U8(0, p.line);
    r.U8(1, p.number);
    // The count is one byte wide, so 256 points would be written as 0.
    r.U8(3, static_cast<uint8_t>(p.pointCount >= 0 ? p.pointCount : static_cast<int32_t>(p.points.size())));
    // Point 49 starts at 11 + 5 * 48 = 251 and ends with the record at 256, so further points are
    // dropped although the count still includes them.
    for (size_t j = 0; j < p.points.size() && j < 49; ++j) {
      r.U8(11 + 5 * j, 0xEE);  // not read
      r.U16(12 + 5 * j, p.points[j].first);
      r.U16(14 + 5 * j, p.points[j].second);
    }
    records.push_back(r.Bytes());
  }
  return CartFileOf(records, count, cutBytes);
}

void WriteCartFiles(const std::string& DataDir, const std::string& Stations, const std::string& Routes,
                    const std::string& Paths) {
  const std::filesystem::path dat = std::filesystem::path(DataDir) / "dat";
  std::filesystem::create_directories(dat);
  const std::pair<const char*, const std::string*> files[] = {
      {"CartSta.dat", &Stations}, {"CartRoot.dat", &Routes}, {"CartPath.dat", &Paths}};
  for (const auto& [name, bytes] : files) {
    // Binary mode keeps Windows from turning each 0x0A byte into two, which would shift the
    // records; trunc removes the contents of an earlier, longer file.
    std::ofstream out(dat / name, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  }
}

std::vector<std::pair<uint16_t, uint16_t>> CartMap1000Points() {
  return {{600, 400}, {1600, 400}, {2600, 400}, {3600, 400}, {4600, 400}};
}

CartLineOneGeometry CartLineOneGeometry::Make() {
  CartLineOneGeometry g;
  for (uint16_t s = 1; s <= 9; ++s) {
    // Station 3 gets its stops at (1300, 2300) and (1302, 2302), and its alighting points at
    // (1320, 2340) and (1330, 2350).
    const uint16_t x = static_cast<uint16_t>(1000 + 100 * s), y = static_cast<uint16_t>(2000 + 100 * s);
    g.stations.push_back({s, x, y, static_cast<uint16_t>(x + 2), static_cast<uint16_t>(y + 2),
                          static_cast<uint16_t>(x + 20), static_cast<uint16_t>(y + 40), static_cast<uint16_t>(x + 30),
                          static_cast<uint16_t>(y + 50)});
  }
  // Route order: how many map entries lie before each stop 2..10.
  const int entriesBefore[] = {2, 2, 2, 0, 3, 1, 3, 3, 2};
  // The counts above add up to 18, the length of this array. Keep both in step when changing
  // either, since entry indexes it without a check.
  const uint16_t entryMaps[18] = {7000, 8000, 7000, 4000, 3000, 9351, 3000, 1000, 6000,
                                  9352, 6000, 1000, 2000, 5000, 9151, 9350, 9151, 5000};
  CartRouteRow route;
  int32_t t = 0;
  route.stops.push_back({1, 0, 0});
  size_t entry = 0;
  // The clock t moves 5 on for each entry and each stop, so no two events share a time. Stops 4
  // and 5 have no entry between them and fall at 45 and 50; stop 10 comes at 27 * 5 = 135.
  for (int stop = 2; stop <= 10; ++stop) {
    for (int k = 0; k < entriesBefore[stop - 2]; ++k) {
      t += 5;
      // The position tells the entries apart: index 2 lands at (520, 620). Index 7 first gets
      // (570, 670) and is moved afterwards.
      route.entries.push_back({entryMaps[entry], static_cast<uint16_t>(t), static_cast<uint16_t>(500 + 10 * entry),
                               static_cast<uint16_t>(600 + 10 * entry)});
      ++entry;
    }
    t += 5;
    route.stops.push_back({static_cast<uint16_t>(stop == 10 ? 1 : stop), t, t});
  }
  // Entry 8 puts the run on map 1000 at the first point of leg 13.
  route.entries[7].x = CartMap1000Points()[0].first;
  route.entries[7].y = CartMap1000Points()[0].second;
  g.routes.push_back(route);
  g.paths.push_back({1, 1, {{100, 100}, {200, 100}, {300, 100}, {400, 100}}});
  g.paths.push_back({1, 2, {{100, 200}, {100, 300}, {100, 400}}});
  g.paths.push_back({1, 3, {{200, 200}, {300, 300}, {400, 400}, {500, 500}}});
  g.paths.push_back({1, 13, CartMap1000Points()});
  return g;
}

void CartLineOneGeometry::WriteTo(const std::string& DataDir) const {
  WriteCartFiles(DataDir, CartStationFile(stations), CartRouteFile(routes), CartPathFile(paths));
}

// The vehicles follow one another without a total, so a reader needs each rider count to find
// where the next vehicle starts. That count is a single byte, so a list must stay below 256
// riders.
std::string CartStandingPayload(const std::vector<CartStanding>& carts) {
  PayloadBuilder p;
  p.Byte(1);
  for (const CartStanding& c : carts)
    p.Word(c.id).Byte(c.code).Byte(static_cast<uint8_t>(c.riders.size())).Raw(CartRidersBytes(c.riders));
  return p.Bytes();
}

std::string CartArrivalPayload(uint16_t id, uint8_t station, const CartRiders& leaving) {
  return PayloadBuilder().Byte(2).Word(id).Byte(station).Raw(CartRidersBytes(leaving)).Bytes();
}

std::string CartDeparturePayload(uint16_t id, uint8_t station) {
  return PayloadBuilder().Byte(3).Word(id).Byte(station).Bytes();
}

// The zero byte fills the place after the id where sub-codes 2 and 3 carry a station and sub-code
// 6 a code.
std::string CartBoardingPayload(uint16_t id, const CartRiders& boarding) {
  return PayloadBuilder().Byte(4).Word(id).Byte(0).Raw(CartRidersBytes(boarding)).Bytes();
}

std::string CartDropPayload(uint16_t id, const std::vector<int32_t>& ids) {
  PayloadBuilder p;
  p.Byte(5).Word(id);
  for (int32_t i : ids) p.Int(i);
  return p.Bytes();
}

std::string CartEnteringPayload(uint16_t id, uint8_t code, const CartRiders& riders) {
  return PayloadBuilder().Byte(6).Word(id).Byte(code).Raw(CartRidersBytes(riders)).Bytes();
}

std::string CartRemovePayload(uint16_t id) {
  return PayloadBuilder().Byte(7).Word(id).Bytes();
}

// A negative result leaves the byte out altogether, while 0 is a real result and is written.
std::string CartNoticePayload(uint8_t sub, int result) {
  PayloadBuilder p;
  p.Byte(sub);
  if (result >= 0) p.Byte(static_cast<uint8_t>(result));
  return p.Bytes();
}

}  // namespace vdtest
