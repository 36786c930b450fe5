/*
 * Carries event items from a message's arrival until they become ground items. FillFromMessage
 * turns records into slots and starts their flights, QueueVisible offers those in view for
 * drawing, and AfterDraw steps them, hands over the landed ones and frees the global list on the
 * first pass that finds none active. Slots are reused through the Active flag, and Count falls
 * only in Clear. An item's place is computed from the time since its start.
 */
#include "world/scene/pell_gush_item_mrg.h"

#include <cmath>
#include <numbers>

#include "base/file_log.h"
#include "features/events/arena/warkind_19_form.h"
#include "platform/random.h"
#include "resources/dx_sur_item_db.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "world/people/gd_item_manager.h"
#include "world/own/npc_show_flags.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

TPell_GushItemMrg* ThrownItems = nullptr;

namespace gush_detail {

// Owns the list made by CreateGlobal; ThrownItems may instead point to a list installed from
// outside.
std::unique_ptr<TPell_GushItemMrg> MadeThrownItems;

constexpr uint32_t kFlightStepMs = 50;
constexpr int32_t kCentring = 18;

int32_t GushNearest(double V) {
  return static_cast<int32_t>(std::nearbyint(V));
}

// Low byte first: hex 34 12 gives 0x1234. The caller must make sure that At + 1 lies inside
// Payload.
uint16_t GushWordAt(const std::string& Payload, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(Payload[At]) | static_cast<uint8_t>(Payload[At + 1]) << 8);
}

// The map NPC that throws the items, nullptr when the map has none.
Tvr_NPC* ThrowerNpc() {
  if (!vr_NPCManager) return nullptr;
  return vr_NPCManager->NpcAt(FindNpc(TPell_GushItemMrg::kThrowerNpcKind, -1));
}

}  // namespace gush_detail

using namespace gush_detail;

// -- One item ------------------------------------------------------------------------

void TPell_GushItem::StartFlight() {
  // Needs X, Y and the target set and Landed cleared beforehand, since a reused slot still holds
  // its old values.
  Z = 0;
  StartX = X;
  StartY = Y;
  const double dx = static_cast<double>(TargetX) - X, dy = static_cast<double>(TargetY) - Y;
  Distance = static_cast<int32_t>(std::trunc(std::sqrt(dx * dx + dy * dy)));
  if (Distance < 5) {
    // Too close to fly: handed over at its target by the next step.
    Landed = 1;
    Active = 1;
    return;
  }
  // For 300 pixels this gives 50..349 pixels per second, a flight of just under one to six
  // seconds.
  Speed = 50 + static_cast<int32_t>(vd::Rng().Next(static_cast<uint32_t>(Distance)));
  Half = GushNearest(Distance / 2.0);
  Peak = -50 - static_cast<int32_t>(vd::Rng().Next(100));
  // Makes the height 0 at the start and Peak halfway. Half 100 and Peak -100 give Curve 100, so d
  // = 50 yields 2500 / 100 - 100 = -75. Distance is at least 5 here, which keeps Curve above 0.
  Curve = -(static_cast<double>(Half) * Half) / Peak;
  DirX = TargetX >= StartX ? 0.0 : std::numbers::pi;
  DirY = TargetY <= StartY ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
  // Equal x would divide by zero. Otherwise Slope carries only the up or down sign, as DirX holds
  // left and right.
  if (TargetX == StartX) {
    Slope = 0;
    Theta = std::numbers::pi / 2;
  } else {
    Slope = static_cast<double>(StartY - TargetY) / std::abs(TargetX - StartX);
    Theta = std::atan(static_cast<double>(StartY - TargetY) / (TargetX - StartX));
  }
  StartTime = LastStep = vr_NowTime;
  Active = 1;
}

void TPell_GushItem::Fly() {
  const uint32_t now = vr_NowTime;
  if (now - LastStep < kFlightStepMs) return;
  LastStep = now;
  if (Landed) return;
  // An exact hit does not count as past the target below, so it is noticed here, one step later.
  if (X == TargetX && Y == TargetY) {
    Landed = 1;
    return;
  }
  const double t = (now - StartTime) / 1000.0;
  // Measured from the start of the flight, so late frames do not slow the item.
  const double d = std::trunc(Speed * t);
  const int32_t dx = GushNearest(std::cos(DirX) * d * std::cos(Theta));
  int32_t dy = 0;
  // The last factor of the sloped case bends the path: about 0.92 at both ends, 1 halfway.
  if (GushNearest(std::cos(Theta)) == 0)
    dy = GushNearest(std::sin(DirY) * d);  // 60 degrees or steeper: straight along y
  else
    dy = GushNearest(std::cos(Theta) * d * Slope * std::cos((2 * d / Distance - 1) * std::numbers::pi / 8));
  const double rise = d - Half;
  const int32_t h = static_cast<int32_t>(std::trunc(rise * rise / Curve + Peak));
  X = StartX + dx;
  Y = StartY - dy;
  Z = h;
  // One axis passing its target is enough; setting both then takes up rounding, the bend and a
  // long last step.
  if (std::cos(DirX) * (TargetX - X) < 0 || std::sin(DirY) * (Y - TargetY) < 0) {
    // Past the target in x or in y.
    X = TargetX;
    Y = TargetY;
    Z = 0;
    Landed = 1;
  }
}

void TPell_GushItem::Draw(int32_t ViewX, int32_t ViewY) {
  if (!Active || Landed || !vr_DXSurItemDB) return;
  if (vr_Warkind19Form) {
    // Here the view offset is added and nothing is centred; the drawing below subtracts it.
    vr_DXSurItemDB->DrawGroundShadow(X + ViewX, Y + ViewY, ItemId, 1);
    vr_DXSurItemDB->DrawGroundPicture(0, 0, X + ViewX, Y + Z + ViewY, ItemId);
    return;
  }
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : 0;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
  vr_DXSurItemDB->DrawGroundShadow(X - kCentring - ViewX, Y - kCentring - ViewY, ItemId, 1);
  // The hover answer is not used: a flying item cannot be picked up.
  (void)vr_DXSurItemDB->DrawGroundPicture(mouseX, mouseY, X - kCentring - ViewX, Y + Z - kCentring - ViewY, ItemId);
}

// -- The list ------------------------------------------------------------------------

bool TPell_GushItemMrg::FillFromMessage(const std::string& Payload) {
  if (Payload.size() < static_cast<size_t>(kHeadBytes)) {
    WriteErrorLog("thrown items refused: message of " + std::to_string(Payload.size()) +
                  " bytes is shorter than its head");
    return false;
  }
  Kind = static_cast<uint8_t>(Payload[0]);
  const uint16_t sourceX = GushWordAt(Payload, 1), sourceY = GushWordAt(Payload, 3);
  if (Kind == 1) {
    // Shows the thrower at the source point; AfterDraw hides it once nothing flies.
    if (Tvr_NPC* npc = ThrowerNpc()) {
      SetNpcShowFlag(*npc, 1);
      npc->FX = sourceX;
      npc->FY = sourceY;
    }
  }
  if (vr_Warkind19Form) return true;

  // A trailing fragment shorter than a record is ignored.
  for (size_t at = kHeadBytes; at + kRecordBytes <= Payload.size(); at += kRecordBytes) {
    int32_t slot = FindFree();
    if (slot < 0) {
      // Count grows only when no slot below it is idle. At the limit the remaining records are
      // dropped and the result is still true.
      if (Count >= kMaxItems) break;
      slot = Count++;
    }
    auto& entry = Items[static_cast<size_t>(slot)];
    if (!entry) entry = std::make_unique<TPell_GushItem>();
    TPell_GushItem& item = *entry;
    item.ItemId = GushWordAt(Payload, at);
    item.Value = GushWordAt(Payload, at + 2);
    item.Attr = static_cast<uint8_t>(Payload[at + 4]);
    item.TargetX = GushWordAt(Payload, at + 5);
    item.TargetY = GushWordAt(Payload, at + 7);
    item.X = sourceX;
    item.Y = sourceY;
    item.Landed = 0;
    item.StartFlight();
  }
  return true;
}

void TPell_GushItemMrg::QueueVisible(int32_t ViewX, int32_t ViewY) {
  if (!vr_SceneCtrl || !vr_MapCtrl) return;
  int32_t margin = 0, bottom = 0;
  switch (vr_SceneCtrl->FSceneKind) {
    case 0:
      margin = 14;
      bottom = 554;
      break;
    case 1:
    case 6:
    case 8:
      margin = 18;
      bottom = 558;
      break;
    default:
      return;
  }
  // Tests the ground position, not the raised picture. Scene kind 0 with ViewX 1000 accepts x from
  // 986 to 1813.
  const int32_t left = ViewX - margin, top = ViewY - margin, right = ViewX + 800 + margin, lower = ViewY + bottom;
  for (int32_t i = 0; i < Count; ++i) {
    TPell_GushItem* item = Items[static_cast<size_t>(i)].get();
    if (!item || !item->Active) continue;
    if (item->X >= left && item->X < right && item->Y >= top && item->Y < lower)
      vr_MapCtrl->AddToDrawList(item, 0, item->X, item->Y);
  }
}

void TPell_GushItemMrg::AfterDraw() {
  bool allIdle = true;
  for (int32_t i = 0; i < Count; ++i) {
    TPell_GushItem* item = Items[static_cast<size_t>(i)].get();
    if (!item || !item->Active) continue;
    // Also set for an item landing in this pass, so the list is freed one call later at the
    // earliest.
    allIdle = false;
    item->Fly();
    if (item->Landed) {
      // AddItem gets y before x. The target is passed because an item too close to fly never left
      // its start.
      if (!vr_Warkind19Form && vr_GdItemManager)
        vr_GdItemManager->AddItem(item->ItemId, static_cast<int16_t>(item->Value), item->Attr,
                                  static_cast<uint16_t>(item->TargetY), static_cast<uint16_t>(item->TargetX));
      Deactivate(i);
    }
  }
  if (!allIdle) return;
  if (Kind == 1)
    if (Tvr_NPC* npc = ThrowerNpc()) SetNpcShowFlag(*npc, 0);
  // Last statement: this may free the object itself.
  if (ThrownItems == this) FreeGlobal();
}

int32_t TPell_GushItemMrg::FindFree() const {
  for (int32_t i = 0; i < Count; ++i) {
    const TPell_GushItem* item = Items[static_cast<size_t>(i)].get();
    if (item && !item->Active) return i;
  }
  return -1;
}

int32_t TPell_GushItemMrg::FindItem(uint16_t Id, uint16_t ItemValue, int32_t ItemX, int32_t ItemY,
                                    uint8_t ItemAttr) const {
  for (int32_t i = 0; i < Count; ++i) {
    const TPell_GushItem* item = Items[static_cast<size_t>(i)].get();
    // Compares the target, not the moving position, so the match does not depend on flight
    // progress.
    if (item && item->Active && item->ItemId == Id && item->Value == ItemValue && item->TargetX == ItemX &&
        item->TargetY == ItemY && item->Attr == ItemAttr)
      return i;
  }
  return -1;
}

void TPell_GushItemMrg::Deactivate(int32_t Slot) {
  // Also absorbs the -1 of a failed FindItem, so RemoveMatching without a match does nothing. The
  // record stays for reuse.
  if (Slot < 0 || Slot >= kSlots) return;
  if (TPell_GushItem* item = Items[static_cast<size_t>(Slot)].get()) item->Active = 0;
}

void TPell_GushItemMrg::RemoveMatching(uint16_t Id, uint16_t ItemValue, int32_t ItemX, int32_t ItemY,
                                       uint8_t ItemAttr) {
  Deactivate(FindItem(Id, ItemValue, ItemX, ItemY, ItemAttr));
}

void TPell_GushItemMrg::Clear() {
  for (auto& item : Items) item.reset();
  Count = 0;
}

TPell_GushItemMrg& TPell_GushItemMrg::CreateGlobal() {
  // An existing list is kept, so a second throw joins the items still flying.
  if (!ThrownItems) {
    MadeThrownItems = std::make_unique<TPell_GushItemMrg>();
    ThrownItems = MadeThrownItems.get();
  }
  return *ThrownItems;
}

void TPell_GushItemMrg::FreeGlobal() {
  // Cleared first, so the global does not point at a list being destroyed.
  ThrownItems = nullptr;
  MadeThrownItems.reset();
}
