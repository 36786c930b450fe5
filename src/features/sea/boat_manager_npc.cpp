// The ship world's NPC ships: added from the server's records, at their
// home points, and given their watcher.
#include "base/file_log.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_geometry.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/now_time.h"

namespace {

// Low byte first: bytes 34 12 (hex) give 0x1234. The casts to uint8_t keep bytes from 0x80 up from
// being sign-extended. The length is not checked here; AddNpcShip does that beforehand.
uint16_t NpcRecordWord(const std::string& R, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(R[At]) | static_cast<uint8_t>(R[At + 1]) << 8);
}

int32_t NpcRecordDword(const std::string& R, size_t At) {
  return static_cast<int32_t>(static_cast<uint32_t>(NpcRecordWord(R, At)) |
                              static_cast<uint32_t>(NpcRecordWord(R, At + 2)) << 16);
}

// Hull kinds outside 1..6 have no NPC picture; said once.
bool NpcHullKindKnown(int32_t Id) {
  const int32_t kind = Id % 10;
  if (kind >= 1 && kind <= 6) return true;
  // Static, so the log gets one line per program run, for the first such id.
  static bool told = false;
  if (!told) {
    told = true;
    WriteErrorLog(vd::Format("NPC ship %d left out: hull kind %d (kinds 1..6)", Id, kind));
  }
  return false;
}

}  // namespace

// Centred on the ship's home point when it has a record, else on the given position, reaching 850
// sideways and 600 up and down.
TRect TMarn_BoatManager::NpcWatchBox(int32_t Id, int32_t X, int32_t Y) const {
  const int32_t record = SerShipIndex(Id);
  if (record >= 0) {
    const int32_t hx = FSerShips[static_cast<size_t>(record)].HomeX, hy = FSerShips[static_cast<size_t>(record)].HomeY;
    // Sides that would pass the map's edge are set to the edge. A home at (500, 9100) gives left
    // 0, top 8500, right 1350 and bottom kLargestY.
    return TRect{hx < 850 ? 0 : hx - 850, hy < 600 ? 0 : hy - 600, hx >= 11950 ? kLargestX : hx + 850,
                 hy >= 9000 ? kLargestY : hy + 600};
  }
  TRect box{X - 850, Y - 600, X + 850, Y + 600};
  if (box.Left < 0) box.Left = 0;
  if (box.Top < 0) box.Top = 0;
  if (box.Right > 12799) box.Right = kLargestX;
  if (box.Bottom > 9599) box.Bottom = kLargestY;
  return box;
}

// Always around the given position, not the home point, and smaller than the watch box: 250
// sideways, 200 up and down.
TRect TMarn_BoatManager::NpcPatrolBox(int32_t X, int32_t Y) {
  return TRect{std::max(X - 250, 0), std::max(Y - 200, 0), X + 250 >= 12800 ? kLargestX : X + 250,
               Y + 200 >= 9600 ? kLargestY : Y + 200};
}

// Record layout: id (4 bytes), durability (2), X (2), Y (2), watcher (4), 14 bytes in all. A
// shorter record throws before anything changes; an unknown hull kind or a full table drops the
// ship.
void TMarn_BoatManager::AddNpcShip(const std::string& Record) {
  if (Record.size() < 14) throw vd::RangeError("NPC ship record too short");
  const int32_t id = NpcRecordDword(Record, 0);
  const uint16_t durability = NpcRecordWord(Record, 4);
  const int32_t x = NpcRecordWord(Record, 6), y = NpcRecordWord(Record, 8);
  const int32_t watcher = NpcRecordDword(Record, 10);
  if (!NpcHullKindKnown(id)) return;
  const auto kind = static_cast<uint8_t>(id % 10);
  int32_t slot = -1;
  for (int32_t i = 0; i < kNpcSlots && slot < 0; ++i)
    if (!FNpcShips[static_cast<size_t>(i)]) slot = i;
  if (slot < 0) return;
  auto npc = std::make_unique<TMarn_NpcBoat>(kind);
  const int32_t record = SerShipIndex(id);
  npc->FId = id;
  if (record >= 0) npc->FName = FSerShips[static_cast<size_t>(record)].Name;
  npc->FX = x;
  npc->FY = y;
  npc->FShown = 1;
  npc->FDurability = durability;
  // Full durability is 500 per hull kind, so 2000 for kind 4. AddNpcShipAtHome uses the same rule
  // and must change along with it.
  npc->FMaxDurability = static_cast<uint16_t>(500 * kind);
  npc->FWatchBox = NpcWatchBox(id, x, y);
  npc->FPatrolBox = NpcPatrolBox(x, y);
  npc->CutPatrolAreas();
  npc->FState = watcher != 0 ? 1 : 0;
  npc->FWatcher = watcher;
  npc->FStepTime = vr_NowTime;
  SetNpcShipLook(*npc, durability, npc->FMaxDurability);
  // The pointer is empty after this move, so all settings on the ship have to come before it.
  FNpcShips[static_cast<size_t>(slot)] = std::move(npc);
  ++FNpcCount;
  if (slot >= FNpcTop) FNpcTop = slot + 1;
}

// Packs the same 14-byte record and hands it to AddNpcShip, so both ways share one set of rules.
// The ship starts at full durability with no watcher; without a home record it stands at (0, 0).
void TMarn_BoatManager::AddNpcShipAtHome(int32_t Id) {
  const int32_t record = SerShipIndex(Id);
  const uint16_t x = record >= 0 ? FSerShips[static_cast<size_t>(record)].HomeX : 0;
  const uint16_t y = record >= 0 ? FSerShips[static_cast<size_t>(record)].HomeY : 0;
  const int32_t kind = Id % 10;
  const auto whole = static_cast<uint16_t>(kind >= 1 && kind <= 6 ? 500 * kind : 0);
  std::string fields = DwordText(Id) + WordText(whole) + WordText(x) + WordText(y) + DwordText(0);
  AddNpcShip(fields);
}

// Value becomes the watcher, and the ship goes to state 1. A ship in state 3 is left alone.
void TMarn_BoatManager::SetNpcShipValue(int32_t Id, int32_t Value) {
  TMarn_NpcBoat* npc = NpcShipAt(IndexOfNpcShip(Id));
  if (!npc || npc->FState == 3) return;
  npc->FWatcher = Value;
  npc->FState = 1;
}
