// The ship world's shells, bursts, deck fires and rain.
#include <algorithm>

#include "base/file_log.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/sea_geometry.h"
#include "platform/text_format.h"
#include "resources/mrg_file.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace {

// Yields 0 when there is no own character yet, so a caller comparing against it has to rule out 0
// on its own side first.
int32_t ShipFireOwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// Deck points of the fires: the large deck's 18 kind-1 points then its 10
// kind-2 points, and the small deck's 14 kind-1 points.
constexpr std::array<TPoint, 28> kLargeDeckFirePoints = {{
    {223, 390},  {380, 330},  {169, 386},  {267, 450}, {313, 630}, {745, 655},  {815, 686},
    {825, 630},  {900, 650},  {907, 528},  {946, 466}, {688, 463}, {752, 515},  {1414, 654},
    {1235, 574}, {778, 825},  {1634, 750}, {787, 283}, {840, 530}, {988, 542},  {757, 444},
    {385, 614},  {1173, 579}, {1308, 603}, {551, 704}, {985, 855}, {1550, 627}, {1107, 480},
}};
constexpr std::array<TPoint, 14> kSmallDeckFirePoints = {{
    {784, 644},
    {822, 667},
    {880, 638},
    {963, 697},
    {1015, 677},
    {1055, 720},
    {944, 554},
    {1005, 558},
    {1174, 652},
    {1235, 660},
    {1350, 709},
    {630, 615},
    {586, 575},
    {885, 372},
}};
// Shared by all the deck fires, so the id cannot tell one from another.
constexpr uint32_t kDeckFireId = 918;

}  // namespace

// Picks the shift from the ship's own point to where the shell starts, from the ship's heading D
// and the direction R toward the target. Hull class 1 with D 0 and R 2 gives (-20, -10), so a ship
// at (1000, 1000) fires from (980, 990).
TPoint TMarn_BoatManager::MuzzleOffset(int32_t HullClass, uint8_t D, uint8_t R) {
  // Both ends count. With ranges 1 to 3 and 5 to 7, the directions 0 and 4 match neither and take
  // the last value of the chain.
  const auto in = [R](int lo, int hi) { return R >= lo && R <= hi; };
  if (HullClass == 1) {
    switch (D) {
      case 0:
      case 4:
        return in(1, 3) ? TPoint{-20, -10} : in(5, 7) ? TPoint{20, -10} : TPoint{0, -10};
      case 1:
        return in(1, 4) ? TPoint{-25, 10} : TPoint{-10, -25};
      case 2:
        return in(3, 5) ? TPoint{-25, 15} : R == 2 || R == 6 ? TPoint{-25, 0} : TPoint{-25, -15};
      case 3:
        return in(0, 3) ? TPoint{-15, -10} : TPoint{10, 15};
      case 5:
        return in(1, 4) ? TPoint{-10, 15} : TPoint{15, -10};
      case 6:
        return in(3, 5) ? TPoint{10, 15} : R == 2 || R == 6 ? TPoint{10, 0} : TPoint{10, -10};
      case 7:
        return in(0, 3) ? TPoint{0, -20} : TPoint{25, 0};
      default:
        return {};
    }
  }
  // Here headings four apart share a case, while class 1 shares one for 0 and 4 alone. A change to
  // one of these cases therefore alters two headings.
  if (HullClass == 2) {
    switch (D) {
      case 0:
      case 4:
        return in(1, 3) ? TPoint{-30, -10} : in(5, 7) ? TPoint{30, -10} : TPoint{0, -10};
      case 1:
      case 5:
        return in(1, 3) ? TPoint{-20, 15} : in(5, 7) ? TPoint{20, -15} : TPoint{0, -10};
      case 2:
      case 6:
        return in(3, 5) ? TPoint{0, 20} : R == 2 || R == 6 ? TPoint{0, 0} : TPoint{0, -20};
      case 3:
      case 7:
        return in(1, 3) ? TPoint{-40, -10} : in(5, 7) ? TPoint{20, 15} : TPoint{0, -10};
      default:
        return {};
    }
  }
  // Other hull classes get no shift, so the shell starts at the ship's own point.
  return {};
}

// Starts a shell from the shooter's ship and a muzzle burst beside it. An id that names no known
// ship ends the call with nothing added. Mind the argument order: TargetX comes third and TargetY
// last.
void TMarn_BoatManager::FireShell(int32_t ShooterId, int32_t TargetX, uint8_t ShellType, bool Report, uint8_t Angle,
                                  uint8_t ShellKind, uint16_t ShellId, int32_t TargetY) {
  int32_t sx = 0, sy = 0;
  uint8_t d = 0, kind = 0;
  bool npc = false;
  // The size of the id decides the table: up to 100000000 it is a player's ship, above that an NPC
  // ship.
  if (ShooterId <= 100000000) {
    const TMarn_Boat* ship = BoatAt(IndexOfBoat(ShooterId));
    if (!ship) return;
    sx = ship->FX;
    sy = ship->FY;
    d = ship->FDirection;
    kind = ship->FHullKind;
  } else {
    const TMarn_NpcBoat* ship = NpcShipAt(IndexOfNpcShip(ShooterId));
    if (!ship) return;
    sx = ship->FX;
    sy = ship->FY;
    d = ship->FDirection;
    // An NPC ship's hull kind is the last decimal digit of its id: 100000123 is kind 3.
    kind = static_cast<uint8_t>(ShooterId % 10);
    npc = true;
    // The caller's Report is replaced for NPC ships: it is set when the own character is the
    // ship's watcher. The test for nonzero keeps an unwatched ship (0) from matching a missing own
    // character (also 0).
    Report = ship->FWatcher != 0 && ship->FWatcher == ShipFireOwnManId();
  }
  // Taken from the ship's own point before the muzzle shift is added, because the shift itself
  // depends on this direction.
  const uint8_t r = DirectionToward(sx, sy, TargetX, TargetY);
  if (kind >= 3 && kind <= 6) {
    const TPoint o = MuzzleOffset(TMarn_Boat::HullClass(kind), d, r);
    sx += o.X;
    sy += o.Y;
  }
  // AddShell takes Y before X and the target before the start. Its result is not used, so the
  // muzzle burst below appears even when the shell slots are full.
  AddShell(ShellId, ShellKind, ShellType, npc ? 1 : 0, Report ? 1 : 0, TargetY, TargetX, sy, sx, Angle);
  // Ship id 0 leaves the burst unattached: it stays where the shot was fired while the ship sails
  // on.
  AddShipFire(0, 1, 0, sy - 40, sx - 32);
}

// Puts the shell in the lowest free slot and returns its index, or -1 when all are taken. The slot
// owns the shell until RemoveShell resets it.
int32_t TMarn_BoatManager::AddShell(uint32_t ShellId, uint8_t Kind, uint8_t Type, uint8_t Npc, uint8_t Report,
                                    int32_t TargetY, int32_t TargetX, int32_t StartY, int32_t StartX, int32_t Angle) {
  for (int32_t i = 0; i < kShellSlots; ++i) {
    std::unique_ptr<TMarn_Ammunition>& slot = FShells[static_cast<size_t>(i)];
    if (slot) continue;
    slot = std::make_unique<TMarn_Ammunition>(Kind, Type, TargetY, TargetX, StartY, StartX, Angle);
    slot->FId = ShellId;
    slot->FMode = 1;
    slot->FNpc = Npc;
    slot->FReport = Report;
    ++FShellCount;
    // FShellTop is one past the highest slot in use and bounds the loops over the shells. Filling
    // a gap leaves it alone: with slots 0 and 2 taken it is 3, and a new shell in slot 1 keeps it
    // at 3.
    if (i >= FShellTop) FShellTop = i + 1;
    return i;
  }
  return -1;
}

// Goes on after a match, so several shells with the same id all go. The others keep their slots;
// then FShellTop drops past the empty end: with shells in 0, 1 and 4, removing the last one lowers
// it from 5 to 2.
void TMarn_BoatManager::RemoveShell(uint32_t ShellId) {
  for (int32_t i = 0; i < FShellTop; ++i) {
    std::unique_ptr<TMarn_Ammunition>& slot = FShells[static_cast<size_t>(i)];
    if (!slot || slot->FId != ShellId) continue;
    slot.reset();
    --FShellCount;
  }
  while (FShellTop > 0 && !FShells[static_cast<size_t>(FShellTop - 1)]) --FShellTop;
}

// Null means either an index out of range or an empty slot. The pointer is borrowed and dies with
// the slot's shell.
TMarn_Ammunition* TMarn_BoatManager::ShellAt(int32_t Slot) const {
  return Slot >= 0 && Slot < kShellSlots ? FShells[static_cast<size_t>(Slot)].get() : nullptr;
}

TMarn_AmmuFire* TMarn_BoatManager::FireAt(int32_t Slot) const {
  return Slot >= 0 && Slot < kFireSlots ? FFires[static_cast<size_t>(Slot)].get() : nullptr;
}

// Chooses bursts by hull pair and hit type; hull kinds 3 to 6 add one more burst whatever the hit
// type. Kind 3 with hit type 0 at (1000, 1000) gives burst 3 at (895, 815) and burst 7 at (865,
// 830). Other hull kinds get none.
void TMarn_BoatManager::AddHitFire(int32_t EffectId, uint8_t HullKind, uint8_t HitType, int32_t TargetId, int32_t Y,
                                   int32_t X) {
  const auto add = [&](int32_t Kind, int32_t DX, int32_t DY) { AddShipFire(EffectId, Kind, TargetId, Y - DY, X - DX); };
  if (HullKind == 1 || HullKind == 2) {
    if (HitType == 0) add(2, 105, 185);
    if (HitType == 1) add(10, 45, 65);
  } else if (HullKind == 3 || HullKind == 4) {
    if (HitType == 0) add(3, 105, 185);
    if (HitType == 1) add(10, 45, 65);
    add(7, 135, 170);
  } else if (HullKind == 5 || HullKind == 6) {
    if (HitType == 0) add(9, 55, 140);
    if (HitType == 1) add(10, 45, 65);
    add(8, 155, 170);
  }
}

// Returns the slot used, or -1 for an unknown kind or when all slots are taken. A ShipId of 0, or
// one that names no known ship, still gives a burst, but one that is not attached.
int32_t TMarn_BoatManager::AddShipFire(int32_t EffectId, int32_t Kind, int32_t ShipId, int32_t Y, int32_t X) {
  if (!TMarn_AmmuFire::KnownKind(Kind)) return -1;
  for (int32_t i = 0; i < kFireSlots; ++i) {
    std::unique_ptr<TMarn_AmmuFire>& slot = FFires[static_cast<size_t>(i)];
    if (slot) continue;
    slot = std::make_unique<TMarn_AmmuFire>(static_cast<uint8_t>(Kind), FBurstSprites.Get(static_cast<uint8_t>(Kind)));
    slot->FId = static_cast<uint32_t>(EffectId);
    slot->FX = X;
    slot->FY = Y;
    if (ShipId != 0 && ShipId <= 100000000) {
      if (const TMarn_Boat* ship = BoatAt(IndexOfBoat(ShipId))) {
        slot->FAttachedSlot = IndexOfBoat(ShipId);
        // The offset is ship minus burst, so the burst's place follows as ship minus offset. A
        // ship at X 1000 with its burst at 895 stores 105.
        slot->FOffsetX = ship->FX - X;
        slot->FOffsetY = ship->FY - Y;
      }
    } else if (ShipId > 100000000) {
      if (const TMarn_NpcBoat* npc = NpcShipAt(IndexOfNpcShip(ShipId))) {
        slot->FAttachedSlot = IndexOfNpcShip(ShipId);
        // FAttachedSlot is an index into one of two ship tables, and this flag tells which.
        slot->FNpc = 1;
        slot->FOffsetX = npc->FX - X;
        slot->FOffsetY = npc->FY - Y;
      }
    }
    ++FFireCount;
    if (i >= FFireTop) FFireTop = i + 1;
    // Lets DrawEffects skip the slots while there are no bursts; it clears the flag again once it
    // finds none.
    FFiresPresent = 1;
    return i;
  }
  return -1;
}

// A facility has two burst slots of its own, 0 and 1. A new burst frees the one already in its
// slot, and none of them enters FFireCount or the manager's own burst slots.
void TMarn_BoatManager::AddFacilityFire(int32_t Slot, int32_t Kind, int32_t FireSlot, int32_t X, int32_t Y) {
  Ttolv_SeaZoneEqu* f = FacilityAt(Slot);
  if (!f || FireSlot < 0 || FireSlot > 1 || !TMarn_AmmuFire::KnownKind(Kind)) return;
  auto burst =
      std::make_unique<TMarn_AmmuFire>(static_cast<uint8_t>(Kind), FBurstSprites.Get(static_cast<uint8_t>(Kind)));
  burst->FX = X;
  burst->FY = Y;
  burst->FFacilityIndex = Slot;
  f->FFires[static_cast<size_t>(FireSlot)] = std::move(burst);
}

// The own ship is included here, unlike in ShipIdsNear.
std::vector<int32_t> TMarn_BoatManager::PlayerShipIdsNear(const TRect& Box) const {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < FShipTop; ++i)
    if (const TMarn_Boat* ship = BoatAt(i); ship && Box.Contains(ship->FX, ship->FY)) ids.push_back(ship->FId);
  return ids;
}

// Lists the player ships first, without the own ship, and then the NPC ships.
std::vector<int32_t> TMarn_BoatManager::ShipIdsNear(const TRect& Box) const {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < FShipTop; ++i)
    if (const TMarn_Boat* ship = BoatAt(i); ship && ship != FOwnShip && Box.Contains(ship->FX, ship->FY))
      ids.push_back(ship->FId);
  for (int32_t i = 0; i < FNpcTop; ++i)
    if (const TMarn_NpcBoat* npc = NpcShipAt(i); npc && Box.Contains(npc->FX, npc->FY)) ids.push_back(npc->FId);
  return ids;
}

// -- Deck fires and rain -----------------------------------------------------------------------

void TMarn_BoatManager::PlaceDeckFires() {
  // The ship under control decides which deck is meant; the own ship's hull kind is the fallback.
  const uint8_t kind = vr_CtrlBoat ? vr_CtrlBoat->FHullKind : OwnHullKind();
  if (kind >= 3 && kind <= 6) {
    for (size_t i = 0; i < kLargeDeckFirePoints.size(); ++i) {
      const TPoint p = kLargeDeckFirePoints[i];
      // The split at 18 relies on the order of the table, so moving points across it changes their
      // kind. The first point (223, 390) puts its fire at (98, 195).
      if (i < 18)
        AddDeckFire(kDeckFireId, 1, p.Y - 195, p.X - 125);
      else
        AddDeckFire(kDeckFireId, 2, p.Y - 205, p.X - 115);
    }
  } else if (kind == 1 || kind == 2) {
    for (const TPoint p : kSmallDeckFirePoints) AddDeckFire(kDeckFireId, 1, p.Y - 195, p.X - 125);
  }
  // Set for hull kinds without fire points too, so it tells that placing was done, not that fires
  // exist.
  FDeckFiresPlaced = 1;
}

// Takes the first free slot; when none is left the fire is dropped without a sign.
void TMarn_BoatManager::AddDeckFire(uint32_t Id, uint8_t Kind, int32_t Y, int32_t X) {
  for (std::unique_ptr<TMarn_BoatFire>& slot : FDeckFires) {
    if (slot) continue;
    // The deck fires are the sprites of the hit bursts 2 and 3, looping.
    slot = std::make_unique<TMarn_BoatFire>(Kind, FBurstSprites.Get(Kind == 2 ? 3 : 2));
    slot->FId = Id;
    slot->FX = X;
    slot->FY = Y;
    return;
  }
}

// Leaves FDeckFiresPlaced as it is.
void TMarn_BoatManager::ClearDeckFires() {
  for (std::unique_ptr<TMarn_BoatFire>& slot : FDeckFires) slot.reset();
}

// Does nothing while it already rains, without an own ship, or on hull kind 7. The box reaches
// 1000 each way from the ship and is not cut at the map's edge: at (3000, 2000) it spans 2000 to
// 4000 by 1000 to 3000.
void TMarn_BoatManager::StartRain() {
  if (FRaining || !FOwnShip || FOwnShip->FHullKind == 7) return;
  FRaining = 1;
  FRainBox = TRect{FOwnShip->FX - 1000, FOwnShip->FY - 1000, FOwnShip->FX + 1000, FOwnShip->FY + 1000};
  CreateRain();
}

void TMarn_BoatManager::CreateRain() {
  if (!FRainPicturesRead) {
    // Set before loading, so the pictures are asked for once, whatever the loading gives.
    FRainPicturesRead = 1;
    for (size_t k = 0; k < FRainPictures.size(); ++k)
      FRainPictures[k] = LoadSeaSprite(FShipArchive.get(), "pic\\MarnShip.mrg", "rain0" + std::to_string(k + 1));
  }
  // Three columns by five rows make 15 tiles, and FRain must hold at least that many, since the
  // index is not checked.
  size_t tile = 0;
  for (int32_t x = 0; x <= 600; x += 300)
    for (int32_t y = 0; y <= 400; y += 100) FRain[tile++] = std::make_unique<TMarn_SeaRain>(x, y, FRainPictures);
}

// Frees the tiles but keeps the pictures, so the next rain needs no loading.
void TMarn_BoatManager::StopRain() {
  for (auto& tile : FRain) tile.reset();
  FRaining = 0;
}

// -- Drawing ----------------------------------------------------------------------------------------

void TMarn_BoatManager::DrawEffects(int32_t ViewX, int32_t ViewY) {
  if (FFiresPresent) {
    bool any = false;
    for (int32_t i = 0; i < FFireTop; ++i)
      if (TMarn_AmmuFire* fire = FireAt(i)) {
        fire->DrawOnShip(ViewX, ViewY);
        any = true;
      }
    // No slot held a burst in this pass, so later passes skip the scan until AddShipFire sets the
    // flag again.
    if (!any) FFiresPresent = 0;
  }
  if (FRaining)
    for (auto& tile : FRain)
      if (tile) tile->Draw();
  for (int32_t i = 0; i < FFacilityCount; ++i)
    if (Ttolv_SeaZoneEqu* f = FacilityAt(i)) {
      if (f->FShells) {
        f->FShells->DrawShells();
        f->FShells->DrawIfActive(ViewX, ViewY);
      }
      for (auto& fire : f->FFires)
        if (fire) fire->DrawOnFacility(ViewX, ViewY);
    }
  if (FSeaZoneMark && FSeaZoneMark->FNumber.FDone == 0 && FSeaZoneMark->FNumber.FDigitCount > 0)
    FSeaZoneMark->FNumber.Tick();
}

// The deck fires stay in their slots while the alarm is off; they are just not drawn.
void TMarn_BoatManager::DrawFires(int32_t ViewX, int32_t ViewY) {
  if (!FDamageAlarm) return;
  for (auto& fire : FDeckFires)
    if (fire) fire->Draw(ViewX, ViewY);
}

void TMarn_BoatManager::DrawShells() const {
  for (int32_t i = 0; i < FShellTop; ++i)
    if (const TMarn_Ammunition* shell = ShellAt(i)) shell->Draw();
}
