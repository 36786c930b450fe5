// The line files, their look-ups, the expected place of a run and the slots
// of the vehicle manager.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/data_root.h"
#include "base/file_log.h"
#include "features/transport/cart.h"
#include "features/transport/cart_lines.h"
#include "features/transport/cart_manager.h"
#include "net/net_common_read.h"
#include "platform/files.h"
#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

TMarn_CartManager* vr_CartManager = nullptr;

namespace cart_file_detail {

// The records of a line file: its count (clamped to 0..Capacity) and the
// whole records behind it; a missing file gives none. What the file holds
// beyond its capacity or short of its count is logged and skipped.
std::vector<std::string_view> CartFileRecords(const char* Name, std::string& Bytes, size_t RecordSize,
                                              int32_t Capacity) {
  std::vector<std::string_view> records;
  if (!platform::FileExists(DataRoot + Name) || !platform::ReadFile(DataRoot + Name, Bytes)) return records;
  // The first four bytes hold the count, so a shorter file cannot even be asked for it.
  if (Bytes.size() < 4) {
    WriteErrorLog(std::string(Name) + ": shorter than its record count, no records read");
    return records;
  }
  const int32_t count = TPayloadReader(Bytes).Int32At(0);
  // A negative count becomes 0 and yields no records.
  int32_t wanted = std::clamp(count, 0, Capacity);
  if (wanted != count)
    WriteErrorLog(std::string(Name) + ": record count " + std::to_string(count) + " outside 0.." +
                  std::to_string(Capacity) + ", " + std::to_string(wanted) + " read");
  // An incomplete record at the end is dropped: with 36-byte records a file of 104 bytes holds
  // (104 - 4) / 36 = 2 whole ones, whatever its count claims.
  const size_t whole = (Bytes.size() - 4) / RecordSize;
  if (whole < static_cast<size_t>(wanted)) {
    WriteErrorLog(std::string(Name) + ": cut after " + std::to_string(whole) + " of " + std::to_string(wanted) +
                  " records");
    wanted = static_cast<int32_t>(whole);
  }
  const std::string_view all(Bytes);
  for (int32_t i = 0; i < wanted; ++i)
    records.push_back(all.substr(4 + static_cast<size_t>(i) * RecordSize, RecordSize));
  return records;
}

}  // namespace cart_file_detail

using namespace cart_file_detail;

TMarn_CartManager::TMarn_CartManager() {
  LoadStations();
  LoadPaths();
  FInsideView = 0;
  FBoardPending = 0;
}

// Defined here, where the full vehicle type is known, because the slots' unique_ptr members need
// it to delete their vehicles.
TMarn_CartManager::~TMarn_CartManager() = default;

// Reads stations and routes anew, replacing what was held, so pointers handed out earlier by
// StationRecord and RouteOf become invalid.
void TMarn_CartManager::LoadStations() {
  FStations.clear();
  FRoutes.clear();
  std::string bytes;
  for (std::string_view rec : CartFileRecords("dat\\CartSta.dat", bytes, TMarn_CartStaRd::kSize, kStationCapacity)) {
    const TPayloadReader r(rec);
    TMarn_CartStaRd s;
    s.Station = r.UInt16At(0);
    s.Stop1X = r.UInt16At(20);
    s.Stop1Y = r.UInt16At(22);
    s.Stop2X = r.UInt16At(24);
    s.Stop2Y = r.UInt16At(26);
    s.Alight1X = r.UInt16At(28);
    s.Alight1Y = r.UInt16At(30);
    s.Alight2X = r.UInt16At(32);
    s.Alight2Y = r.UInt16At(34);
    FStations.push_back(s);
  }
  std::string routes;
  for (std::string_view rec : CartFileRecords("dat\\CartRoot.dat", routes, TMarn_CartRootRd::kSize, kRouteCapacity)) {
    const TPayloadReader r(rec);
    TMarn_CartRootRd root;
    // The stop table starts at 28 and has room for 30 records of 10 bytes, which ends at 328,
    // where the entry count stands. The 30 entries of 8 bytes from 332 end at 572, the record
    // size. Clamping both counts to 30 keeps the reads inside the record and the writes inside the
    // arrays.
    const int32_t stops = r.UInt16At(26);
    const int32_t entries = r.Int32At(328);
    root.StopCount = std::clamp(stops, 0, TMarn_CartRootRd::kMaxStops);
    root.EntryCount = std::clamp(entries, 0, TMarn_CartRootRd::kMaxEntries);
    if (root.StopCount != stops || root.EntryCount != entries)
      WriteErrorLog("dat\\CartRoot.dat: line " + std::to_string(FRoutes.size() + 1) + " holds " +
                    std::to_string(stops) + " stops and " + std::to_string(entries) + " map entries, clamped to 30");
    for (int32_t i = 0; i < root.StopCount; ++i) {
      // The third stop (i = 2) begins at 48, with its arrival at 50 and its stop time at 54.
      const size_t at = 28 + 10 * static_cast<size_t>(i);
      root.Stops[static_cast<size_t>(i)] = {r.UInt16At(at), r.Int32At(at + 2), r.Int32At(at + 6)};
    }
    for (int32_t j = 0; j < root.EntryCount; ++j) {
      const size_t at = 332 + 8 * static_cast<size_t>(j);
      root.Entries[static_cast<size_t>(j)] = {r.UInt16At(at), r.UInt16At(at + 2), r.UInt16At(at + 4),
                                              r.UInt16At(at + 6)};
    }
    // Even a route without stops is stored, since RouteOf finds a line by its place in this list;
    // leaving one out would shift the lines behind it.
    FRoutes.push_back(root);
  }
}

// A path record has 11 bytes ahead of its points and 5 bytes per point, so 49 points fill it
// exactly: 11 + 49 x 5 = 256.
void TMarn_CartManager::LoadPaths() {
  for (auto& line : FPaths)
    for (auto& path : line) path.clear();
  std::string bytes;
  for (std::string_view rec : CartFileRecords("dat\\CartPath.dat", bytes, 256, kPathCapacity)) {
    const TPayloadReader r(rec);
    const int32_t line = r.ByteAt(0), number = r.ByteAt(1);
    // Line and number index the path array directly, so a record outside the known routes has to
    // be passed over before that.
    if (!cart_lines::ValidLine(line) || number < 1 || number > cart_lines::PathCountOf(line)) continue;
    int32_t points = r.ByteAt(3);
    if (points > kMaxPathPoints) {
      WriteErrorLog("dat\\CartPath.dat: path " + std::to_string(number) + " of line " + std::to_string(line) +
                    " holds " + std::to_string(points) + " points, 49 read");
      points = kMaxPathPoints;
    }
    std::vector<uint32_t>& path = FPaths[static_cast<size_t>(line)][static_cast<size_t>(number)];
    // When a line and number occur twice in the file, the later record replaces the earlier one
    // instead of adding to it.
    path.clear();
    for (int32_t j = 0; j < points; ++j) {
      const size_t at = 11 + 5 * static_cast<size_t>(j);
      // Packs the point's two 16-bit values into one number, the first in the low half and the
      // second in the high half. The byte ahead of them is not read.
      path.push_back(static_cast<uint32_t>(r.UInt16At(at + 1)) | (static_cast<uint32_t>(r.UInt16At(at + 3)) << 16));
    }
  }
}

int32_t TMarn_CartManager::StationIndex(int32_t Station) const {
  for (size_t i = 0; i < FStations.size(); ++i)
    if (FStations[i].Station == Station) return static_cast<int32_t>(i) + 1;
  return -1;
}

const TMarn_CartStaRd* TMarn_CartManager::StationRecord(int32_t Index) const {
  return Index >= 1 && static_cast<size_t>(Index) <= FStations.size() ? &FStations[static_cast<size_t>(Index - 1)]
                                                                      : nullptr;
}

const TMarn_CartRootRd* TMarn_CartManager::RouteOf(int32_t Line) const {
  return Line >= 1 && static_cast<size_t>(Line) <= FRoutes.size() ? &FRoutes[static_cast<size_t>(Line - 1)] : nullptr;
}

// Codes 5 and 6 both give stop 3: standing at it, or having left it for the next. Station 1 is
// also the answer when the route names a station that the station file lacks.
int32_t TMarn_CartManager::StopStationId(int32_t Code, int32_t Line) const {
  const TMarn_CartRootRd* route = RouteOf(Line);
  const int32_t stop = (Code + 1) / 2;
  int32_t station = 0;
  if (route && stop >= 1 && stop <= route->StopCount) station = route->Stops[static_cast<size_t>(stop - 1)].Station;
  return StationIndex(station) < 0 ? 1 : station;
}

// A circular route has its first station again at the end. With 10 stops, an EntryIndex of 1 gives
// code 1 there, while 18 skips stop 1 and finds the last stop, code 19.
int32_t TMarn_CartManager::StopCode(int32_t Station, int32_t Line, int32_t EntryIndex) const {
  const TMarn_CartRootRd* route = RouteOf(Line);
  if (!route) return 0;
  for (int32_t i = 1; i <= route->StopCount; ++i)
    if (route->Stops[static_cast<size_t>(i - 1)].Station == Station && (i != 1 || EntryIndex <= 2)) return 2 * i - 1;
  return 0;
}

int32_t TMarn_CartManager::EntryIndexAtStop(int32_t Line, int32_t Code, int32_t Stop) const {
  const TMarn_CartRootRd* route = RouteOf(Line);
  if (!route) return 0;
  // Code takes precedence; Stop counts only when Code is 0, and with both 0 the first stop is
  // taken.
  const int32_t stop = Code != 0 ? (Code + 1) / 2 : Stop != 0 ? Stop : 1;
  // A stop outside the record has no stop time: every entry lies before it.
  const int32_t stopTime =
      stop >= 1 && stop <= route->StopCount ? route->Stops[static_cast<size_t>(stop - 1)].StopTime : INT32_MAX;
  for (int32_t j = 1; j <= route->EntryCount; ++j)
    if (route->Entries[static_cast<size_t>(j - 1)].Time > stopTime) return j - 1;
  return route->EntryCount;
}

// A path without points counts as missing, so a returned path has at least one point.
const std::vector<uint32_t>* TMarn_CartManager::PathOf(int32_t Line, int32_t PathNumber) const {
  if (!cart_lines::ValidLine(Line) || PathNumber < 1 || PathNumber > cart_lines::PathCountOf(Line)) return nullptr;
  const std::vector<uint32_t>& path = FPaths[static_cast<size_t>(Line)][static_cast<size_t>(PathNumber)];
  return path.empty() ? nullptr : &path;
}

const std::vector<uint32_t>* TMarn_CartManager::PathOfLeg(int32_t Line, int32_t From, int32_t To) const {
  // An unknown leg has path number 0, which PathOf turns into nullptr.
  return PathOf(Line, cart_lines::PathNumberOf(Line, From, To));
}

double TMarn_CartManager::RemainingDistance(int32_t Line, int32_t Run, int32_t Code) const {
  const TMarn_CartRootRd* route = RouteOf(Line);
  const int32_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  const cart_lines::TCartLeg* leg = cart_lines::LegOnMap(Line, Code, map);
  if (!route || !leg) return 0;
  int32_t end = 0;
  if (leg->EndsAtStop) {
    // The leg comes from the built-in tables but the times from the file, which may hold fewer
    // stops or entries than the leg refers to.
    if (leg->EndIndex > route->StopCount) return 0;
    end = route->Stops[static_cast<size_t>(leg->EndIndex - 1)].Arrival;
  } else {
    if (leg->EndIndex > route->EntryCount) return 0;
    end = route->Entries[static_cast<size_t>(leg->EndIndex - 1)].Time;
  }
  const int64_t u = static_cast<int64_t>(cart_lines::DepartureBase(Line, Run)) + end;
  const int64_t s = vr_SceneCtrl ? vr_SceneCtrl->GameMinuteOfDay() : 0;
  // Deliberately 2.3: the server's own scale of game minutes to pixels.
  return static_cast<double>((u - s) * 5 * cart_lines::LineSpeed(Line)) / 2.3;
}

// -- Slots ------------------------------------------------------------------------

int32_t TMarn_CartManager::IndexOfCart(int32_t VehicleId) const {
  // FHigh bounds the slots ever filled, and there may be empty ones below it, hence the test
  // before the id is read.
  for (int32_t i = 0; i < FHigh; ++i)
    if (FCarts[static_cast<size_t>(i)] && FCarts[static_cast<size_t>(i)]->FId == VehicleId) return i;
  return -1;
}

// A slot of -1 gives nullptr, so the result of IndexOfCart can be passed in unchecked, as OwnCart
// does.
TMarn_Cart* TMarn_CartManager::CartAt(int32_t Slot) const {
  return Slot >= 0 && Slot < FHigh ? FCarts[static_cast<size_t>(Slot)].get() : nullptr;
}

int32_t TMarn_CartManager::SeatOccupant(int32_t Slot, int32_t Seat) const {
  const TMarn_Cart* cart = CartAt(Slot);
  return cart && Seat >= 1 && Seat <= TMarn_Cart::kSeats ? cart->Seat(Seat) : 0;
}

int32_t TMarn_CartManager::TakeSlot(int32_t VehicleId) {
  const int32_t held = IndexOfCart(VehicleId);
  if (held >= 0) return held;
  const int32_t line = VehicleId / 100;
  if (!cart_lines::ValidLine(line))
    throw vd::RangeError("public vehicle " + std::to_string(VehicleId) + ": no such line");
  int32_t slot = FHigh;
  // FCount is the number of vehicles held. When it differs from FHigh there is a gap, and the
  // lowest empty slot is used again; otherwise the new vehicle goes behind the last.
  if (FHigh != FCount)
    for (int32_t i = 0; i < FHigh; ++i)
      if (!FCarts[static_cast<size_t>(i)]) {
        slot = i;
        break;
      }
  if (slot >= kSlots) throw vd::RangeError("public vehicle " + std::to_string(VehicleId) + ": all 100 slots taken");
  ++FCount;
  // Only a vehicle placed behind the others moves the bound; one that fills a gap already lies
  // below it.
  if (slot == FHigh) ++FHigh;
  auto cart = std::make_unique<TMarn_Cart>();
  cart->FId = VehicleId;
  cart->FRun = static_cast<uint8_t>(VehicleId % 100);
  cart->FLine = static_cast<uint8_t>(line);
  cart->SetLook();
  if (cart->IsFerry()) cart->FFrameMs = 120;
  FCarts[static_cast<size_t>(slot)] = std::move(cart);
  return slot;
}

// Compares addresses only and never reads through Obj, so a pointer to another kind of object may
// be passed.
TMarn_Cart* TMarn_CartManager::AsCart(const void* Obj) const {
  if (!Obj) return nullptr;
  for (int32_t i = 0; i < FHigh; ++i)
    if (FCarts[static_cast<size_t>(i)].get() == Obj) return FCarts[static_cast<size_t>(i)].get();
  return nullptr;
}

TMarn_Cart* TMarn_CartManager::OwnCart() const {
  // A vehicle id of 0 means the own character is not riding.
  const int32_t vehicle = vr_Role1 ? vr_Role1->FGetOnCartID : 0;
  return vehicle != 0 ? CartAt(IndexOfCart(vehicle)) : nullptr;
}

std::vector<int32_t> TMarn_CartManager::PassengerList() const {
  std::vector<int32_t> ids;
  const TMarn_Cart* cart = OwnCart();
  const int32_t own = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
  if (!cart) return ids;
  for (int32_t seat = 1; seat <= TMarn_Cart::kSeats; ++seat) {
    const int32_t id = cart->Seat(seat);
    // Besides free seats and the own character, this leaves out riders whose man is not present on
    // the map.
    if (id != 0 && id != own && vr_Mans && vr_Mans->IndexOfId(id) >= 0) ids.push_back(id);
  }
  return ids;
}
