// The map's drawing passes: the ground of the scene kind, the managers' queues
// and the map's own upright pieces sorted by depth, drawn back to front, then
// the late passes; and the views while the own man rides or sails.
//
// Things whose classes draw nothing yet are queued by nobody; their entries
// would be skipped by the class switch below.
// TODO(people on the map): children, NPCs, creatures, followers, pets, horses,
// ground items, remains and their managers' queues.
// TODO(transport, sea, professions, housing): carts, ships, item NPCs, sea-zone
// facilities, lanterns, the interior drawers' floors and the sea editor.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/transport/cart_manager.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/body_manager.h"
#include "world/people/car.h"
#include "world/people/gd_item_manager.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/pell_gush_item_mrg.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace map_draw_detail {

// The per-character option bytes the passes read (name plates 64, remains on
// top 65, sky lanterns 72).
bool MapOptionOn(TSpecialOption Option) {
  return vr_GameSet && vr_GameSet->Special(Option) != 0;
}

bool CtrlHeldNow() {
  return vr_ControlForm && vr_ControlForm->FCtrlHeld != 0;
}

// The main pass's drawing of one entry by its class.
void DrawByClass(const TDrawEntry& E, int32_t VX, int32_t VY) {
  switch (E.Class) {
    case TDrawClass::Man:
      static_cast<Tvr_Man*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::GushItem:
      static_cast<TPell_GushItem*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Npc:
      static_cast<Tvr_NPC*>(E.Obj)->DrawAt(VX, VY);
      break;
    case TDrawClass::GroundItem:
      static_cast<Tvr_GroundItem*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Body:
      static_cast<Tvr_Body*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Car:
      static_cast<Tvr_Car*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Horse:
      static_cast<Tvr_Horse*>(E.Obj)->Draw(VX, VY);
      break;
    default:
      // TODO(people on the map): the other classes' own drawing.
      break;
  }
}

// The depth-sorted placements of the tile map (list 1): key x is the tile
// column's pixel, key y the pixel below the tile row.
void QueueTilePlacements(Tvr_MapCtrl& Map, const std::vector<int32_t>& Indices) {
  if (!vr_KeldDraw) return;
  const std::vector<TKeld_Placement>& list = vr_KeldDraw->Placements[1];
  for (int32_t e : Indices) {
    if (e < 0 || e >= TKeld_Draw::kMaxPlacements || static_cast<size_t>(e) >= list.size()) continue;
    const TKeld_Placement& p = list[static_cast<size_t>(e)];
    Map.AddToDrawList(nullptr, e, p.Col * 48, (p.Row + 1) * 48);
  }
}

// The elements of a scene that sort among people: key x 65,535 puts an
// element after a man on the same depth line.
void QueueScenePieces(Tvr_MapCtrl& Map, const TPTarray& Pairs, int32_t Count) {
  for (int32_t i = 0; i < Count && static_cast<size_t>(i) < Pairs.size(); ++i)
    Map.AddToDrawList(nullptr, Pairs[static_cast<size_t>(i)].Index, 65535, Pairs[static_cast<size_t>(i)].Key);
}

// The frame's scratch lists, kept between frames so that a frame allocates
// nothing once they have grown (main thread only).
std::vector<int32_t>& MapDepthPieces() {
  static std::vector<int32_t> pieces;
  pieces.clear();
  return pieces;
}
TPTarray& MapScenePieces() {
  static TPTarray pieces;
  pieces.clear();
  return pieces;
}
std::vector<const TDrawEntry*>& MapAsideShips() {
  static std::vector<const TDrawEntry*> ships;
  ships.clear();
  return ships;
}

}  // namespace map_draw_detail

TDrawClass Tvr_MapCtrl::ClassOfDrawn(const void* Obj) const {
  if (!Obj) return TDrawClass::Other;
  for (int32_t i = 0; i < FDrawCount; ++i)
    if (FDrawList[static_cast<size_t>(i)].Obj == Obj) return FDrawList[static_cast<size_t>(i)].Class;
  return TDrawClass::Other;
}

void Tvr_MapCtrl::Draw() {
  using namespace map_draw_detail;
  FDrawCount = 0;
  // Ships put aside while Ctrl is held, drawn after the main pass.
  std::vector<const TDrawEntry*>& asideShips = MapAsideShips();
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  const int32_t vx = FViewX, vy = FViewY;
  const bool ctrl = CtrlHeldNow();
  const bool remainsLast = MapOptionOn(TSpecialOption::FloatingItems);
  switch (kind) {
    case 0: {
      if (vr_Role1 && vr_Role1->FVehicle != 0 && vr_CartManager && vr_CartManager->FRiding) {
        const int32_t hundreds = vr_Role1->FVehicle / 100;
        if (hundreds == 5 || hundreds == 6)
          DrawRideView(vx, vy);
        else
          DrawRideView(0, 0);
        return;
      }
      // TODO(sea): the ship view (DrawShipView) while the ship world holds
      // the own ship with both of its sailing flags set.
      std::vector<int32_t>& placements = MapDepthPieces();
      if (vr_KeldDraw) vr_KeldDraw->DrawFrame(vx, vy, placements);
      if (vr_Mans) vr_Mans->QueueVisibleMen(vx, vy);
      if (vr_NPCManager) vr_NPCManager->AddVisibleToDrawList(vx, vy);
      if (vr_GdItemManager) vr_GdItemManager->AddVisibleToDrawList(vx, vy);
      if (vr_BodyManager) vr_BodyManager->QueueVisible(vx, vy);
      QueueTilePlacements(*this, placements);
      for (int32_t i = 0; i < FDrawCount; ++i) {
        const TDrawEntry& e = DrawEntry(i);
        if (e.Class == TDrawClass::Piece) {
          if (vr_KeldDraw) vr_KeldDraw->DrawPlacement(vx, vy, e.Element, i);
        } else if (e.Class == TDrawClass::Body && remainsLast) {
        } else if ((e.Class == TDrawClass::Boat || e.Class == TDrawClass::NpcBoat) && ctrl) {
          asideShips.push_back(&e);
        } else if (e.Class == TDrawClass::SeaZoneEqu && (!vr_SceneCtrl || vr_SceneCtrl->FMapId != 9857)) {
        } else {
          DrawByClass(e, vx, vy);
        }
      }
      for (const TDrawEntry* e : asideShips) DrawByClass(*e, vx, vy);
      if (ctrl)
        for (int32_t i = 0; i < FDrawCount; ++i)
          if (DrawEntry(i).Class == TDrawClass::GroundItem) DrawByClass(DrawEntry(i), vx, vy);
      if (remainsLast)
        for (int32_t i = 0; i < FDrawCount; ++i)
          if (DrawEntry(i).Class == TDrawClass::Body) DrawByClass(DrawEntry(i), vx, vy);
      if (vr_KeldDraw) {
        vr_KeldDraw->DrawUpperObjects();
        vr_KeldDraw->DrawTopObjects();
      }
      break;
    }
    case 1: {
      TPTarray& pieces = MapScenePieces();
      int32_t count = 0;
      if (vr_SceneHandle) vr_SceneHandle->DrawGround(vx, vy, count, pieces);
      if (vr_Mans) vr_Mans->QueueVisibleMen(vx, vy);
      if (vr_NPCManager) vr_NPCManager->AddVisibleToDrawList(vx, vy);
      if (vr_GdItemManager) vr_GdItemManager->AddVisibleToDrawList(vx, vy);
      if (ThrownItems) ThrownItems->QueueVisible(vx, vy);
      if (vr_BodyManager) vr_BodyManager->QueueVisible(vx, vy);
      QueueScenePieces(*this, pieces, count);
      for (int32_t i = 0; i < FDrawCount; ++i) {
        const TDrawEntry& e = DrawEntry(i);
        if (e.Class == TDrawClass::Piece) {
          if (vr_SceneHandle) vr_SceneHandle->DrawLayer3Element(vx, vy, e.Element, 0, 0);
        } else if (!(e.Class == TDrawClass::Body && remainsLast)) {
          DrawByClass(e, vx, vy);
        }
      }
      if (ThrownItems) ThrownItems->AfterDraw();
      if (ctrl)
        for (int32_t i = 0; i < FDrawCount; ++i)
          if (DrawEntry(i).Class == TDrawClass::GroundItem) DrawByClass(DrawEntry(i), vx, vy);
      if (remainsLast)
        for (int32_t i = 0; i < FDrawCount; ++i)
          if (DrawEntry(i).Class == TDrawClass::Body) DrawByClass(DrawEntry(i), vx, vy);
      if (vr_SceneHandle) vr_SceneHandle->DrawUpperLayers(vx, vy);
      break;
    }
    case 6:
    case 8: {
      // TODO(housing): the interior drawers' floors and object pieces.
      if (vr_Mans) vr_Mans->QueueVisibleMen(vx, vy);
      for (int32_t i = 0; i < FDrawCount; ++i) {
        const TDrawEntry& e = DrawEntry(i);
        if (e.Class != TDrawClass::Piece && !(e.Class == TDrawClass::Body && remainsLast)) DrawByClass(e, vx, vy);
      }
      if (remainsLast)
        for (int32_t i = 0; i < FDrawCount; ++i)
          if (DrawEntry(i).Class == TDrawClass::Body) DrawByClass(DrawEntry(i), vx, vy);
      break;
    }
    case 12: {
      // TODO(sea): the leave-editing close and the editor's facilities.
      std::vector<int32_t>& placements = MapDepthPieces();
      if (vr_KeldDraw) vr_KeldDraw->DrawFrame(vx, vy, placements);
      QueueTilePlacements(*this, placements);
      for (int32_t i = 0; i < FDrawCount; ++i)
        if (vr_KeldDraw && DrawEntry(i).Class == TDrawClass::Piece)
          vr_KeldDraw->DrawPlacement(vx, vy, DrawEntry(i).Element, i);
      break;
    }
    default:
      break;
  }
  // A ground item that asked to lie on top of the frame.
  // TODO(people on the map): Tvr_GroundItem::Draw of the pending item.
  FPendingItem = nullptr;
}

void Tvr_MapCtrl::DrawRideView(int32_t X, int32_t Y) {
  TPTarray& pieces = map_draw_detail::MapScenePieces();
  int32_t count = 0;
  if (vr_SceneHandle) vr_SceneHandle->DrawGround(X, Y, count, pieces);
  if (vr_Mans) vr_Mans->QueueVehiclePassengers(X, Y);
  map_draw_detail::QueueScenePieces(*this, pieces, count);
  // The ride scene's scenery is shown only while the cart manager asks.
  const bool scenery = vr_CartManager && vr_CartManager->FRideView != 0;
  for (int32_t i = 0; i < FDrawCount; ++i) {
    const TDrawEntry& e = DrawEntry(i);
    if (e.Class == TDrawClass::Piece) {
      if (scenery && vr_SceneHandle) vr_SceneHandle->DrawLayer3Element(X, Y, e.Element, 0, 0);
    } else if (e.Class == TDrawClass::Man || e.Class == TDrawClass::Child) {
      map_draw_detail::DrawByClass(e, X, Y);
    }
  }
  if (scenery && vr_SceneHandle) vr_SceneHandle->DrawUpperLayers(X, Y);
}

bool Tvr_MapCtrl::ShipViewPieceMode(int32_t Code, uint8_t PanelMode, uint8_t& Mode) {
  Mode = 0;
  if (Code < 0 || Code >= 300) return false;
  if (Code == 107) {
    Mode = 6;
    return true;
  }
  if (Code >= 100 && Code <= 199) {
    Mode = 1;
    return true;
  }
  if (Code >= 200) return true;
  switch (Code) {
    case 6:
      return PanelMode == 3;
    case 7:
      return PanelMode == 4;
    case 18:
      return PanelMode == 5;
    case 19:
      return PanelMode == 6;
    case 1:
    case 2:
      return PanelMode == 2;
    default:
      return true;
  }
}

namespace map_draw_detail {

// The element code of a ship-view piece: its name as a decimal number,
// modulo 1000; -1 for a name that is not one.
int32_t ShipPieceCode(const std::string& Name) {
  if (Name.empty() || Name.size() > 9) return -1;
  int32_t value = 0;
  for (char c : Name) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value % 1000;
}

}  // namespace map_draw_detail

void Tvr_MapCtrl::DrawShipView() {
  const int32_t vx = FViewX, vy = FViewY;
  TPTarray& pieces = map_draw_detail::MapScenePieces();
  int32_t count = 0;
  if (vr_SceneHandle) vr_SceneHandle->DrawGround(vx, vy, count, pieces);
  if (vr_Mans) vr_Mans->QueueShipCrew(vx, vy);
  map_draw_detail::QueueScenePieces(*this, pieces, count);
  // TODO(sea): the ship panel's mode byte.
  const uint8_t panel = 0;
  for (int32_t i = 0; i < FDrawCount; ++i) {
    const TDrawEntry& e = DrawEntry(i);
    if (e.Class == TDrawClass::Piece) {
      if (!vr_SceneHandle) continue;
      int32_t sx = 0, sy = 0, frames = 0;
      std::string name;
      vr_SceneHandle->GetLayer3Info(vx, vy, e.Element, sx, sy, name, frames);
      uint8_t mode = 0;
      if (ShipViewPieceMode(map_draw_detail::ShipPieceCode(name), panel, mode))
        vr_SceneHandle->DrawLayer3Element(vx, vy, e.Element, mode, 0);
    } else if (e.Class == TDrawClass::Man || e.Class == TDrawClass::Child) {
      map_draw_detail::DrawByClass(e, vx, vy);
    }
  }
  if (vr_SceneHandle) vr_SceneHandle->DrawUpperLayers(vx, vy);
}
