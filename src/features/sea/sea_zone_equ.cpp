/*
 * Holds one facility of the sea zone and shows it. SetKind gives it a name, full points and an
 * intact picture, SetDurability then swaps that picture as points are lost, and Draw paints
 * whatever picture and frame are current. SetKind has to run before SetDurability, because it
 * writes the picture again and would undo the damaged look. Click and BatteryFires both go through
 * vr_BoatManager, the first for the own ship and the second for the facility table.
 */
#include "features/sea/sea_zone_equ.h"

#include "features/sea/ammu_manager.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/mainrole.h"
#include "resources/orinmem8bit.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace sea_zone_equ_detail {

struct TKindRow {
  uint8_t Kind;
  const char* Name;
  int32_t FullPoints;
  int32_t Picture;
  bool Number;
};
constexpr TKindRow kKinds[] = {
    {10, "总坛标志", 50000, 0, false}, {20, "水闸门", 10000, 41195, true}, {30, "炮台碉堡", 5000, 41201, true},
    {40, "炮台", 2000, 41200, true},   {50, "大水雷", 0, 41193, false},    {60, "小水雷", 0, 41194, false},
};

bool IsMine(int32_t Picture) {
  return Picture >= 41192 && Picture <= 41194;
}

}  // namespace sea_zone_equ_detail

using namespace sea_zone_equ_detail;

Ttolv_SeaZoneEqu::Ttolv_SeaZoneEqu() = default;
Ttolv_SeaZoneEqu::~Ttolv_SeaZoneEqu() = default;

void Ttolv_SeaZoneEqu::SetKind(uint8_t Kind) {
  FRecord.Kind = Kind;
  for (const TKindRow& r : kKinds) {
    if (r.Kind != Kind) continue;
    FName = platform::Utf8ToGbk(r.Name);
    FFullPoints = r.FullPoints;
    FPicture = r.Picture;
    // A second SetKind on the same facility keeps the number object it already has.
    if (r.Number && !FNumber) FNumber = std::make_unique<TVLT_HitNumJump>();
    return;
  }
}

// A gate at 7000 points shows 41195, at 6999 41197 and at 0 41199. Gates and forts thus keep a
// picture at 0 points, while batteries and mines get picture 0, which Draw skips.
void Ttolv_SeaZoneEqu::SetDurability(uint8_t Kind, int32_t Points) {
  switch (Kind) {
    case 20:
      FPicture = Points >= 7000 ? 41195 : Points >= 1 ? 41197 : 41199;
      break;
    case 30:
      FPicture = Points >= 4000 ? 41201 : Points >= 1 ? 41202 : 41203;
      break;
    case 40:
      if (Points <= 0) FPicture = 0;
      break;
    case 50:
    case 60:
      if (Points == 0) FPicture = 0;
      break;
    default:
      break;
  }
}

void Ttolv_SeaZoneEqu::SetRegion(uint8_t Gate) {
  if (Gate == 1)
    FRegion = TSeaPolygon({{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}});
  else if (Gate == 2)
    FRegion = TSeaPolygon({{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}});
  else
    return;
  // Set together with the region, since UnderPoint ignores the region while FGate is 0. Another
  // gate number leaves both as they were.
  FGate = Gate;
}

void Ttolv_SeaZoneEqu::AdvanceFrame(uint32_t Now) {
  // The unsigned difference survives the wrap of the clock: from 4294967000 to 100 it is 396, past
  // the default interval of 250.
  if (Now - FFrameTime <= FFrameInterval) return;
  FFrame = static_cast<uint8_t>(FFrame >= 7 ? 0 : FFrame + 1);
  FFrameTime = Now;
}

void Ttolv_SeaZoneEqu::Draw(int32_t ViewX, int32_t ViewY) {
  if (!vr_SceneCtrl || vr_SceneCtrl->FMapId != 9857) return;
  // A facility drawn before any figure of this frame tests the mouse point
  // of this frame for the hover, not the one an earlier frame left.
  if (MenuHandler) {
    RoleHitX = MenuHandler->FMouseX;
    RoleHitY = MenuHandler->FMouseY;
  }
  const TMarn_BoatManager* world = vr_BoatManager;
  // Mines stay undrawn for a player whose own ship is on side 2.
  if (IsMine(FPicture) && world && world->FOwnShip && world->FOwnShip->FSide == 2) return;
  if (!vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 0) return;
  const uint8_t mode = IsMine(FPicture) ? 1 : 3;
  if (MainRole && FPicture != 0)
    MainRole->DrawSpecial(FRecord.X - ViewX, FRecord.Y - ViewY, this, FPicture, mode, 0, FFrame, BackBuffer, 0, 0, 1, 0,
                          0, 0);
  if (FNumber && FNumber->FDone == 0 && FNumber->FDigitCount > 0) FNumber->Tick();
}

void Ttolv_SeaZoneEqu::Click() {
  if (FRecord.Kind != 30) return;
  TMarn_BoatManager* world = vr_BoatManager;
  TMarn_Boat* own = world ? world->FOwnShip : nullptr;
  // An own ship on side 0 or 1 gets through, provided it has durability left, is not hidden and is
  // not of hull kind 8.
  if (!own || own->FDurability == 0 || own->FHullKind == 8 || own->FSide >= 2 || own->FHidden != 0) return;
  const int32_t ownId = vr_Role1 ? vr_Role1->FMyId : 0;
  if (vr_MsgSender) vr_MsgSender->SendCmd158_67(Tvr_MsgSender::PackDWord(ownId) + Tvr_MsgSender::PackWord(FId));
  own->FEnteredFort = FId;
}

void Ttolv_SeaZoneEqu::Fire(int32_t TargetX, int32_t TargetY) {
  if (!FShells) FShells = TMarn_AmmuManager::Create();
  // The target comes before the starting point here, and Y before X in both pairs. All are plain
  // integers, so a swapped pair would still compile.
  FShells->AddShell(1, 13, 0, 5, 0, 1, TargetY, TargetX, FRecord.Y - 100, FRecord.X, 45);
  FTargetX = static_cast<uint16_t>(TargetX);
  FTargetY = static_cast<uint16_t>(TargetY);
}

void BatteryFires(int32_t Index, int32_t TargetX, int32_t TargetY) {
  TMarn_BoatManager* world = vr_BoatManager;
  if (!world || Index < 0 || Index > 999) return;
  Ttolv_SeaZoneEqu* f = world->FacilityAt(Index);
  if (!f || f->FRecord.Kind != 40) return;
  f->Fire(TargetX, TargetY);
  world->AddFacilityFire(Index, 1, 0, f->FRecord.X - 15, f->FRecord.Y - 110);
  PlaySoundEffect("Ammu09", true);
}
