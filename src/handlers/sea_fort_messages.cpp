// Server message 188, the sea fort and the sea-zone facilities at war: the
// shells the fort and the facilities fire, where they strike, the points a
// facility has left and its destruction, the ships' sides and marks, the
// fort entry refused, a burst at a point and the zone marker's number.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_geometry.h"
#include "features/sea/water_gate.h"
#include "handlers/handler_kit.h"
#include "handlers/land_service_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/sound_form.h"
#include "windows/control/command_form.h"

namespace land_service {

namespace {

// The facility number that stands for the fort, and the fort's points.
constexpr uint16_t kFortNumber = 10000;
constexpr int32_t kFortX = 7368, kFortY = 3912;
constexpr int32_t kMarkerNumberX = 7312, kMarkerNumberY = 3814;

// The slot of facility number n (1..1000 stand for slots 0..999); -1
// (ignored) for a slot without a live facility or without a ship world. The
// number 0 and numbers past the table end the message, after its earlier
// entries.
int32_t FacilitySlotOf(uint16_t Number) {
  if (Number == 0 || size_t{Number} > TMarn_BoatManager::kFacilitySlots)
    throw vd::RangeError("code 188: facility number " + std::to_string(Number) + " outside 1..1000");
  const TMarn_BoatManager* world = vr_BoatManager;
  if (!world || Number > world->FFacilityCount || !world->FacilityAt(Number - 1)) return -1;
  return Number - 1;
}

// The facility in the slot, or nullptr without a ship world or facility there.
Ttolv_SeaZoneEqu* FacilityIn(int32_t Slot) {
  return vr_BoatManager ? vr_BoatManager->FacilityAt(Slot) : nullptr;
}

}  // namespace

void HandleFortShells(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  for (size_t i = in.EntriesLeft(6); i > 0; --i) {
    const uint16_t number = in.UInt16();
    const uint16_t x = in.UInt16();
    const uint16_t y = in.UInt16();
    if (number == kFortNumber) {
      TMarn_AmmuManager& ammo = EnsureAmmuManager();
      ammo.AddShell(1, 13, 0, 5, 0, 1, y, x, kFortY, kFortX, 45);
      ammo.AddBurst(1, 1, 0, 0, kFortY, kFortX);
      PlaySoundEffect("Ammu09", true);
      continue;
    }
    const int32_t slot = FacilitySlotOf(number);
    if (FacilityIn(slot)) vr_BoatManager->FacilityShoots(slot, x, y);
  }
}

void HandleFortHits(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  for (size_t i = in.EntriesLeft(7); i > 0; --i) {
    const uint16_t number = in.UInt16();
    const uint16_t x = in.UInt16();
    const uint16_t y = in.UInt16();
    const uint8_t result = in.Byte();
    const bool heavy = result == 1 || result == 2;
    if (number == kFortNumber) {
      if (heavy)
        EnsureAmmuManager().AddBurst(1, 2, 0, 0, y - 160, x - 110);
      else
        EnsureAmmuManager().AddBurst(1, 15, 0, 0, y - 80, x - 55);
      PlaySoundEffect(heavy ? "Ammu01" : "Ammu02", true);
      continue;
    }
    const int32_t slot = FacilitySlotOf(number);
    if (const Ttolv_SeaZoneEqu* f = FacilityIn(slot)) {
      if (heavy)
        vr_BoatManager->AddFacilityFire(slot, 2, 1, f->FTargetX - 130, f->FTargetY - 155);
      else
        vr_BoatManager->AddFacilityFire(slot, 15, 1, f->FTargetX - 30, f->FTargetY - 65);
    }
    PlaySoundEffect(heavy ? "Ammu01" : "Ammu02", true);
  }
}

void HandleFacilityPoints(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  for (size_t i = in.EntriesLeft(6); i > 0; --i) {
    const uint16_t number = in.UInt16();
    const int32_t points = in.Int32();
    Ttolv_SeaZoneEqu* f = FacilityIn(FacilitySlotOf(number));
    if (!f) continue;
    TVLT_SZFacilityRd& r = f->FRecord;
    r.Points = points;
    if (r.Kind == 20 && points == 0) SetWaterGateState(0, r.X, r.Y);
    if (f->FNumber) f->FNumber->Start(points, r.X, r.Y);
    f->SetDurability(r.Kind, points);
  }
}

void HandleFacilityDestroyed(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t slot = FacilitySlotOf(in.UInt16());
  if (Ttolv_SeaZoneEqu* f = FacilityIn(slot)) {
    f->SetDurability(f->FRecord.Kind, 0);
    vr_BoatManager->AddFacilityFire(slot, 16, 1, f->FRecord.X - 66, f->FRecord.Y - 130);
  }
  PlaySoundEffect("Ammu02", true);
}

void HandleShipSides(Tvr_StageCtrl& Controller, const std::string& Sub) {
  if (!vr_BoatManager) return;
  const size_t whole = Sub.size() - Sub.size() % 5;
  vr_BoatManager->SetShipSides(Sub.substr(0, whole));
  // A side given to the own man rebuilds the facilities from the kept list,
  // so that the water gates close or open for his side.
  bool ownNamed = false;
  for (size_t at = 0; at < whole; at += 5) ownNamed = ownNamed || ReadDword(Sub.substr(at, 4)) == Controller.OwnManId();
  if (ownNamed && vr_CommandForm && !vr_CommandForm->FSeaZoneList.empty())
    HandleSeaZoneEquipList(vr_CommandForm->FSeaZoneList);
  if (whole != Sub.size()) throw vd::RangeError("ship side record too short");
}

void HandleFortEntry(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  if (in.Byte() != 2) return;
  handler_kit::Notice(GBK("距离太远或碉堡空间已满无法进入"));
  if (vr_BoatManager && vr_BoatManager->FOwnShip) vr_BoatManager->FOwnShip->FEnteredFort = 0;
}

void HandleShipMarks(Tvr_StageCtrl&, const std::string& Sub) {
  if (vr_BoatManager) vr_BoatManager->SetShipMarks(Sub);
}

void HandleShellBurst(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const uint16_t x = in.UInt16();
  const uint16_t y = in.UInt16();
  TMarn_AmmuManager& ammo = EnsureAmmuManager();
  ammo.AddBurst(1, 2, 0, 0, y - 160, x - 100);
  PlaySoundEffect("Ammu01", true);
  ammo.AddBurst(1, 16, 0, 0, y - 120, x - 60);
  PlaySoundEffect("Ammu02", true);
}

void HandleMarkerHitNumber(Tvr_StageCtrl&, const std::string& Sub) {
  TPayloadReader in(Sub);
  const int32_t value = in.Int32();
  if (vr_BoatManager && vr_BoatManager->FSeaZoneMark)
    vr_BoatManager->FSeaZoneMark->FNumber.Start(value, kMarkerNumberX, kMarkerNumberY);
}

}  // namespace land_service
