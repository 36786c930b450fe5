// Placing the vehicles on their lines: at a stop, at a map entry, between two
// stops where the timetable expects them; stepping and queueing them.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "base/file_log.h"
#include "features/transport/cart.h"
#include "features/transport/cart_lines.h"
#include "features/transport/cart_manager.h"
#include "ui/now_time.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// A path point packs both coordinates into one number: x in the low 16 bits, y in the high 16.
// 0x012C0064 gives x 100 and y 300. The signed result lets callers subtract two coordinates
// without wrapping.
int32_t CartPointX(uint32_t P) {
  return static_cast<int32_t>(P & 0xFFFF);
}
int32_t CartPointY(uint32_t P) {
  return static_cast<int32_t>(P >> 16);
}

// Without a scene controller this reads as kind 0, the kind for which QueueVisible does its work.
uint8_t CartSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

}  // namespace

// An odd code means standing at a stop, an even one travelling between two: code 5 is stop
// position 5 / 2 + 1 = 3, code 6 the stretch after it. FLine must be set before the call.
// FEntryIdx is left to the caller.
void TMarn_CartManager::PlaceAtCode(int32_t Slot, int32_t Code) {
  TMarn_Cart* cart = CartAt(Slot);
  if (!cart) return;
  const int32_t station = StopStationId(Code, cart->FLine);
  if (Code % 2 != 0) {
    const int32_t record = StationIndex(station);
    // An unknown station ends the call before the vehicle is changed.
    if (record < 0) return;
    PlaceAtStation(Slot, Code / 2 + 1, record);
    // PlaceAtStation writes only FX and FY, so both ends of the movement are drawn onto the new
    // place afterwards; otherwise the old segment would remain.
    cart->FToX = cart->FFromX = cart->FX;
    cart->FToY = cart->FFromY = cart->FY;
    cart->FMoving = 0;
    cart->FStation = static_cast<uint8_t>(station);
    cart->FAtStation = 1;
    cart->FSegStart = vr_NowTime;
  } else {
    cart->FStation = static_cast<uint8_t>(station);
    cart->FAtStation = 0;
    PlaceBetweenStops(cart->FLine, Slot, Code);
  }
}

// A fixed point of the line and position wins; Record is consulted only when there is none.
void TMarn_CartManager::PlaceAtStation(int32_t Slot, int32_t Position, int32_t Record) {
  TMarn_Cart* cart = CartAt(Slot);
  if (!cart) return;
  const int32_t line = cart->FLine;
  cart_lines::TCartPoint point{};
  if (cart_lines::FixedStopPoint(line, Position, point)) {
    cart->FX = point.X;
    cart->FY = point.Y;
  } else if (const TMarn_CartStaRd* s = StationRecord(Record)) {
    const bool first = line == 1 || line == 5;
    cart->FX = first ? s->Stop1X : s->Stop2X;
    cart->FY = first ? s->Stop1Y : s->Stop2Y;
  }
  // Without a record the vehicle keeps its place: only its leg changes.
  if (const cart_lines::TCartLeg* leg = cart_lines::LegLeavingStop(line, Position)) {
    // Where no leg leaves this stop, the earlier waypoints stay, while the direction is set in
    // either case.
    cart->FFromWp = leg->From;
    cart->FToWp = leg->To;
  }
  cart->FDir = cart_lines::StopDirection(line, Position);
}

void TMarn_CartManager::StopAtStation(int32_t Slot, int32_t Station) {
  TMarn_Cart* cart = CartAt(Slot);
  if (!cart) return;
  const int32_t record = StationIndex(Station);
  // StopCode takes the old FEntryIdx, so this has to run before the index is replaced further
  // down.
  const int32_t position = StopCode(Station, cart->FLine, cart->FEntryIdx) / 2 + 1;
  PlaceAtStation(Slot, position, record);
  cart->FToX = cart->FFromX = cart->FX;
  cart->FToY = cart->FFromY = cart->FY;
  cart->FMoving = 0;
  cart->FPointIdx = 0;
  cart->FStation = static_cast<uint8_t>(Station);
  cart->FAtStation = 1;
  cart->FEntryIdx = static_cast<uint8_t>(EntryIndexAtStop(cart->FLine, 0, position));
  // This must follow the new FEntryIdx: back at the first station with a non-zero index, the
  // vehicle ends its service, and AnnounceArrival then reports the terminus.
  if (cart->FStation == cart_lines::FirstStation(cart->FLine) && cart->FEntryIdx != 0) cart->FInService = 0;
}

// The search for an entry on the current map starts at the vehicle's own entry number, at least 1.
// With entries on maps A, B, A, B and number 3, map B matches entry 4, not 2. If none matches,
// nothing changes.
void TMarn_CartManager::EnterMap(int32_t Slot) {
  TMarn_Cart* cart = CartAt(Slot);
  const TMarn_CartRootRd* route = cart ? RouteOf(cart->FLine) : nullptr;
  if (!route) return;
  const int32_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
  for (int32_t j = std::max<int32_t>(cart->FEntryIdx, 1); j <= route->EntryCount; ++j) {
    const TMarn_CartRootRd::TEntry& e = route->Entries[static_cast<size_t>(j - 1)];
    if (e.Map != map) continue;
    cart->FX = cart->FToX = cart->FFromX = e.X;
    cart->FY = cart->FToY = cart->FFromY = e.Y;
    cart->FMoving = 1;
    SetEntryLeg(Slot, j);
    ++cart->FEntryIdx;
    cart->FSegStart = vr_NowTime;
    return;
  }
}

void TMarn_CartManager::SetEntryLeg(int32_t Slot, int32_t Entry) {
  TMarn_Cart* cart = CartAt(Slot);
  if (!cart) return;
  if (const cart_lines::TCartLeg* leg = cart_lines::LegOfEntry(cart->FLine, Entry)) {
    cart->FFromWp = leg->From;
    cart->FToWp = leg->To;
  }
  cart->FDir = cart_lines::EntryDirection(cart->FLine, Entry);
}

void TMarn_CartManager::PlaceBetweenStops(int32_t Line, int32_t Slot, int32_t Code) {
  const TMarn_Cart* cart = CartAt(Slot);
  if (!cart) return;
  PlaceOnLeg(Slot, Code, RemainingDistance(Line, cart->FRun, Code));
}

void TMarn_CartManager::PlaceOnLeg(int32_t Slot, int32_t Code, double Distance) {
  // PointAtDistance adds to this member without resetting it, so a sum left from an earlier
  // vehicle would end the walk too soon.
  FDistSum = 0;
  const TMarn_Cart* cart = CartAt(Slot);
  if (!cart) return;
  const cart_lines::TCartLeg* leg = cart_lines::LegOnMap(cart->FLine, Code, vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0);
  if (!leg) return;
  const std::vector<uint32_t>* path = PathOfLeg(cart->FLine, leg->From, leg->To);
  // A leg without points is not followed: the vehicle stays unplaced.
  if (!path) return;
  PutAtPoint(Slot, *path, leg->From, leg->To, PointAtDistance(*path, Distance));
}

// Walks back from the end of the path, summing segment lengths until Distance is reached. For
// points at x 0, 100 and 200 on one height, distance 150 gives sums 100 and 200 and returns index
// 1, the point on the end's side of that segment.
int32_t TMarn_CartManager::PointAtDistance(const std::vector<uint32_t>& Path, double Distance) {
  const int32_t n = static_cast<int32_t>(Path.size());
  // PutAtPoint refuses index 0 of an empty path, so the vehicle is not moved.
  if (n == 0) return 0;
  if (Distance <= 0) return n - 1;
  for (int32_t k = n - 1; k >= 1; --k) {
    const float dx =
        static_cast<float>(CartPointX(Path[static_cast<size_t>(k)]) - CartPointX(Path[static_cast<size_t>(k - 1)]));
    const float dy =
        static_cast<float>(CartPointY(Path[static_cast<size_t>(k)]) - CartPointY(Path[static_cast<size_t>(k - 1)]));
    FDistSum += std::sqrt(dx * dx + dy * dy);
    if (FDistSum >= Distance) return k;
  }
  // The distance exceeds the whole path, so the middle point serves: index 2 of five points, index
  // 0 of a single one.
  return (n - 1) / 2;
}

void TMarn_CartManager::PutAtPoint(int32_t Slot, const std::vector<uint32_t>& Path, int32_t FromWp, int32_t ToWp,
                                   int32_t Point) {
  TMarn_Cart* cart = CartAt(Slot);
  if (!cart || Point < 0 || static_cast<size_t>(Point) >= Path.size()) return;
  const uint32_t p = Path[static_cast<size_t>(Point)];
  // Start, target and position coincide, so the vehicle has no old segment to finish from
  // elsewhere.
  cart->FX = cart->FToX = cart->FFromX = CartPointX(p);
  cart->FY = cart->FToY = cart->FFromY = CartPointY(p);
  cart->FMoving = 1;
  cart->FFromWp = static_cast<uint8_t>(FromWp);
  cart->FToWp = static_cast<uint8_t>(ToWp);
  cart->FPointIdx = static_cast<uint8_t>(Point + 1);
  cart->FSegStart = vr_NowTime;
}

// Queues vehicles only in scene kind 0. With the view at 1000, 500 the box takes x from 850 to
// 1949 and y from 490 to 1139.
void TMarn_CartManager::QueueVisible(int32_t ViewX, int32_t ViewY) {
  if (!vr_MapCtrl || CartSceneKind() != 0) return;
  for (int32_t i = 0; i < FHigh; ++i) {
    TMarn_Cart* cart = FCarts[static_cast<size_t>(i)].get();
    if (!cart) continue;
    // Vehicles outside the box around the view are neither sorted nor drawn.
    if (cart->FX < ViewX - 150 || cart->FX >= ViewX + 950 || cart->FY < ViewY - 10 || cart->FY >= ViewY + 640) continue;
    vr_MapCtrl->AddToDrawList(cart, 0, cart->FX, cart->FY);
  }
}

// FHigh bounds the used slots, but removed vehicles leave empty ones below it. An exception is
// logged with the vehicle's id and the remaining vehicles still step.
void TMarn_CartManager::Update() {
  for (int32_t i = 0; i < FHigh; ++i) {
    TMarn_Cart* cart = FCarts[static_cast<size_t>(i)].get();
    if (!cart) continue;
    try {
      cart->Step();
    } catch (const std::exception& e) {
      WriteErrorLog("public vehicle " + std::to_string(cart->FId) + " step: " + e.what());
    }
  }
}

// Slot numbers and vehicle pointers obtained earlier must not be used after this.
void TMarn_CartManager::Clear() {
  for (auto& cart : FCarts) cart.reset();
  FCount = 0;
  FHigh = 0;
  // The map view saved for a ferry's inside view is the old map's: the new
  // map has its own size, and an arrival there must not put the old one back.
  FSavedMapW = FSavedMapH = FSavedLimitX = FSavedLimitY = 0;
  // A boarding asked for a vehicle of the old map: no answer about it can
  // seat the own character any more, and the new map's vehicles take clicks.
  FBoardPending = 0;
}
