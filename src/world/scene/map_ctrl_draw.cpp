// The map's drawing passes: the ground of the scene kind, the managers' queues
// and the map's own upright pieces sorted by depth, drawn back to front, then
// the late passes; and the views while the own man rides or sails.
//
// Every drawing call on a thing of the list is reported to WorldDrawProbe.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/events/guess_light_handler.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/professions/item_npc.h"
#include "features/professions/wish_light.h"
#include "features/sea/boat.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/npc_boat.h"
#include "features/sea/sea_zone_edit.h"
#include "features/sea/sea_zone_equ.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "net/msg_sender.h"
#include "ui/cursor.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "world/own/air_light_manager.h"
#include "world/own/child_manager.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/body_manager.h"
#include "world/people/car.h"
#include "world/people/gd_item_manager.h"
#include "world/people/horse.h"
#include "world/people/hunter.h"
#include "world/people/hunter_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/pell_gush_item_mrg.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"
#include "world/scene/world_draw_probe.h"

namespace map_draw_detail {

// The per-character option bytes the passes read (name plates 64, remains on
// top 65, sky lanterns 72).
bool MapOptionOn(TSpecialOption Option) {
  return vr_GameSet && vr_GameSet->Special(Option) != 0;
}

bool CtrlHeldNow() {
  return vr_ControlForm && vr_ControlForm->FCtrlHeld != 0;
}

bool LanternLayersOn() {
  return vr_AirLightManager && MapOptionOn(TSpecialOption::ShowLanterns);
}

bool RiddleEventRuns() {
  return vr_GuessLightHandler != nullptr;
}

bool WishEventRuns() {
  return vr_WishLightHandler != nullptr;
}

// The main pass's drawing of one entry by its class.
void DrawByClass(const TDrawEntry& E, int32_t VX, int32_t VY) {
  switch (E.Class) {
    case TDrawClass::Man:
      NoteWorldDraw("Tvr_Man.Draw", E.Obj);
      static_cast<Tvr_Man*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Child:
      NoteWorldDraw("TMarn_ChildMan.Draw", E.Obj);
      static_cast<TMarn_ChildMan*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Npc:
      NoteWorldDraw("Tvr_NPC.Draw", E.Obj);
      static_cast<Tvr_NPC*>(E.Obj)->DrawAt(VX, VY);
      break;
    case TDrawClass::Hunter:
      NoteWorldDraw("Tvr_Hunter.Draw", E.Obj);
      static_cast<Tvr_Hunter*>(E.Obj)->DrawAt(VX, VY);
      break;
    case TDrawClass::Car:
      NoteWorldDraw("Tvr_Car.Draw", E.Obj);
      static_cast<Tvr_Car*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Pet:
      NoteWorldDraw("Tqe_Pet.Draw", E.Obj);
      static_cast<Tqe_Pet*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Horse:
      NoteWorldDraw("Tvr_Horse.Draw", E.Obj);
      static_cast<Tvr_Horse*>(E.Obj)->DrawAt(VX, VY);
      break;
    case TDrawClass::Cart:
      NoteWorldDraw("TMarn_Cart.HitTest", E.Obj);
      static_cast<TMarn_Cart*>(E.Obj)->HitTest(VX, VY);
      break;
    case TDrawClass::GroundItem:
      NoteWorldDraw("Tvr_GroundItem.Draw", E.Obj);
      static_cast<Tvr_GroundItem*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::GushItem:
      NoteWorldDraw("TPell_GushItem.Draw", E.Obj);
      static_cast<TPell_GushItem*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Body:
      NoteWorldDraw("Tvr_Body.Draw", E.Obj);
      static_cast<Tvr_Body*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::Boat:
      NoteWorldDraw("TMarn_Boat.Draw", E.Obj);
      static_cast<TMarn_Boat*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::NpcBoat:
      NoteWorldDraw("TMarn_NpcBoat.Draw", E.Obj);
      static_cast<TMarn_NpcBoat*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::ItemNpc:
      NoteWorldDraw("TMarn_ItemNpc.Draw", E.Obj);
      static_cast<TMarn_ItemNpc*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::SeaZoneEqu:
      NoteWorldDraw("Ttolv_SeaZoneEqu.Draw", E.Obj);
      static_cast<Ttolv_SeaZoneEqu*>(E.Obj)->Draw(VX, VY);
      break;
    case TDrawClass::GuessLight:
      NoteWorldDraw("TMarn_GuessLight.HoverTest", E.Obj);
      static_cast<TMarn_GuessLight*>(E.Obj)->HoverTest(VX, VY);
      break;
    case TDrawClass::WishLight:
      NoteWorldDraw("Ttolv_WishLight.HoverTest", E.Obj);
      static_cast<Ttolv_WishLight*>(E.Obj)->HoverTest(VX, VY);
      break;
    case TDrawClass::Piece:
    case TDrawClass::Other:
      break;
  }
}

// Whether the main pass of scene kind Kind draws things of class C (the map's
// own pieces are drawn by the pass itself). The outdoor map draws every
// class; scenes draw no vehicles, ships or horses; interiors draw the people,
// their companions and the items on the floor.
bool MainPassDraws(uint8_t Kind, TDrawClass C) {
  switch (C) {
    case TDrawClass::Piece:
    case TDrawClass::Other:
      return false;
    case TDrawClass::Man:
    case TDrawClass::Child:
    case TDrawClass::Car:
    case TDrawClass::Pet:
    case TDrawClass::GroundItem:
    case TDrawClass::GushItem:
    case TDrawClass::Body:
      return true;
    case TDrawClass::Npc:
    case TDrawClass::Hunter:
    case TDrawClass::ItemNpc:
      return Kind == 0 || Kind == 1;
    case TDrawClass::GuessLight:
      return Kind == 1 ? RiddleEventRuns() : Kind == 0;
    case TDrawClass::WishLight:
      return Kind == 1 ? WishEventRuns() : Kind == 0;
    case TDrawClass::Horse:
    case TDrawClass::Cart:
    case TDrawClass::Boat:
    case TDrawClass::NpcBoat:
    case TDrawClass::SeaZoneEqu:
      return Kind == 0;
  }
  return false;
}

// Every entry of class C drawn again, in list order.
void DrawClassAgain(const Tvr_MapCtrl& Map, TDrawClass C, int32_t VX, int32_t VY) {
  for (int32_t i = 0; i < Map.FDrawCount; ++i)
    if (Map.DrawEntry(i).Class == C) DrawByClass(Map.DrawEntry(i), VX, VY);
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

// The own man rides a public cart or ferry.
bool OwnManRides() {
  return vr_Role1 && vr_Role1->FGetOnCartID != 0 && vr_CartManager && vr_CartManager->FInsideView != 0;
}

// The own man sails: his ship number is set and the ship world holds his
// ship with both of its sailing flags set.
bool OwnManSails() {
  return vr_Role1 && vr_Role1->FShip != 0 && vr_BoatManager && vr_BoatManager->HasOwnShip() &&
         vr_BoatManager->FAtSea != 0 && vr_BoatManager->FDeckView != 0;
}

// The headquarters and house interiors: their drawer by scene kind.
void DrawFloorOfKind(uint8_t Kind, int32_t VX, int32_t VY, std::vector<int32_t>& Objects) {
  if (Kind == 6 && vr_KDraw) {
    NoteWorldDraw("TKeld_KDraw.DrawRoom");
    vr_KDraw->DrawRoom(VX, VY, Objects);
  } else if (Kind == 8 && vr_SivoKDraw) {
    NoteWorldDraw("TSIVO_KDraw.DrawRoom");
    vr_SivoKDraw->DrawRoom(VX, VY, Objects);
  }
}

void QueueInteriorObjects(Tvr_MapCtrl& Map, uint8_t Kind, const std::vector<int32_t>& Objects) {
  for (int32_t e : Objects) {
    // The standing pieces sort among the people by depth, then x.
    const RDrawPiece* p = nullptr;
    if (Kind == 8 && vr_SivoKDraw && e >= 0 && e < vr_SivoKDraw->ListCount(1)) p = &vr_SivoKDraw->Piece(1, e);
    if (Kind == 6 && vr_KDraw && e >= 0 && e < vr_KDraw->ListCount(1)) p = &vr_KDraw->Piece(1, e);
    if (p) Map.AddToDrawList(nullptr, e, p->XKey, p->DepthKey);
  }
}

void DrawInteriorPiece(uint8_t Kind, int32_t VX, int32_t VY, const TDrawEntry& E) {
  if (Kind == 6 && vr_KDraw) {
    NoteWorldDraw("TKeld_KDraw.DrawObjectPiece", &E);
    vr_KDraw->DrawObjectPiece(VX, VY, 0, 0, E.Element);
  } else if (Kind == 8 && vr_SivoKDraw) {
    NoteWorldDraw("TSIVO_KDraw.DrawObjectPiece", &E);
    vr_SivoKDraw->DrawObjectPiece(VX, VY, E.Element);
  }
}

// The sea-headquarters editing's close: the sea war began (the flag of the
// server's sea headquarters answer) while the editor is open; true when the
// editing was left and the frame ends here.
bool CloseSeaEditing() {
  if (!vr_CommandForm || vr_CommandForm->FSeaWarFlag == 0 || !vr_SeaBuild) return false;
  if (vr_MsgSender) vr_MsgSender->SendSeaZoneCommand(3, std::string());
  if (vr_SeaZoneEdit) vr_SeaZoneEdit->Release();
  vr_SeaBuild->Close();
  // A closed editor window no longer exists.
  vr_SeaBuild = nullptr;
  return true;
}

// One step of the event-thrown items after the main pass: they fly, and the
// landed ones become ground items. It may free the list (nothing flies any
// more); the draw list's entries of it are not read again this frame.
void StepThrownItems() {
  if (ThrownItems) ThrownItems->AfterDraw();
}

void DrawSeaEditorFacilities() {
  TVLT_SeaZoneEdit* edit = vr_SeaZoneEdit;
  if (!edit) return;
  for (const auto& facility : edit->FFacilities) {
    NoteWorldDraw("DrawSeaFacility", facility.get());
    DrawSeaFacility(*facility);
  }
  edit->TrackCursor();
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
  ClearDrawList();
  // Ships put aside while Ctrl is held, drawn after the main pass.
  std::vector<const TDrawEntry*>& asideShips = MapAsideShips();
  const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
  const int32_t vx = FViewX, vy = FViewY;
  const bool ctrl = CtrlHeldNow();
  const bool remainsLast = MapOptionOn(TSpecialOption::FloatingItems);
  const bool lanterns = LanternLayersOn();
  switch (kind) {
    case 0: {
      if (OwnManRides()) {
        const int32_t hundreds = vr_Role1->FGetOnCartID / 100;
        if (hundreds == 5 || hundreds == 6)
          DrawRideView(vx, vy);
        else
          DrawRideView(0, 0);
        return;
      }
      if (OwnManSails()) {
        DrawShipView();
        return;
      }
      std::vector<int32_t>& placements = MapDepthPieces();
      if (vr_KeldDraw) {
        NoteWorldDraw("TKeld_Draw.DrawFrame");
        vr_KeldDraw->DrawFrame(vx, vy, placements);
      }
      if (vr_Mans) vr_Mans->QueueVisibleMen(vx, vy);
      if (vr_ChildManager) vr_ChildManager->AddToDrawList(vx, vy);
      if (vr_NPCManager) vr_NPCManager->AddVisibleToDrawList(vx, vy);
      if (vr_HunterManager) vr_HunterManager->AddVisibleToDrawList(vx, vy);
      if (vr_GdItemManager) vr_GdItemManager->AddVisibleToDrawList(vx, vy);
      if (ThrownItems) ThrownItems->QueueVisible(vx, vy);
      if (vr_BodyManager) vr_BodyManager->QueueVisible(vx, vy);
      if (vr_CartManager) vr_CartManager->QueueVisible(vx, vy);
      if (vr_BoatManager) vr_BoatManager->QueueVisible(vx, vy);
      if (vr_ItemNpcManager) vr_ItemNpcManager->QueueVisible(vx, vy);
      if (WishEventRuns()) vr_WishLightHandler->Draw(vx, vy);
      QueueTilePlacements(*this, placements);
      if (lanterns) {
        NoteWorldDraw("Tqe_AirLightManager.DrawUnder");
        vr_AirLightManager->DrawGround(vx, vy);
      }
      const bool seaZone = vr_SceneCtrl && vr_SceneCtrl->FMapId == 9857;
      for (int32_t i = 0; i < FDrawCount; ++i) {
        const TDrawEntry& e = DrawEntry(i);
        if (e.Class == TDrawClass::Piece) {
          NoteWorldDraw("TKeld_Draw.DrawPlacement", &e);
          if (vr_KeldDraw) vr_KeldDraw->DrawPlacement(vx, vy, e.Element, i);
        } else if (e.Class == TDrawClass::Body && remainsLast) {
        } else if ((e.Class == TDrawClass::Boat || e.Class == TDrawClass::NpcBoat) && ctrl) {
          asideShips.push_back(&e);
        } else if (e.Class == TDrawClass::SeaZoneEqu && !seaZone) {
        } else if (MainPassDraws(0, e.Class)) {
          DrawByClass(e, vx, vy);
        }
      }
      for (const TDrawEntry* e : asideShips) DrawByClass(*e, vx, vy);
      // A shower thrown on the outdoor map flies and lands here as in scenes.
      StepThrownItems();
      if (ctrl) DrawClassAgain(*this, TDrawClass::GroundItem, vx, vy);
      if (remainsLast) DrawClassAgain(*this, TDrawClass::Body, vx, vy);
      if (vr_BoatManager) {
        NoteWorldDraw("TMarn_BoatManager.DrawEffects");
        vr_BoatManager->DrawEffects(vx, vy);
      }
      if (vr_KeldDraw) {
        NoteWorldDraw("TKeld_Draw.DrawUpperObjects");
        vr_KeldDraw->DrawUpperObjects();
        NoteWorldDraw("TKeld_Draw.DrawTopObjects");
        vr_KeldDraw->DrawTopObjects();
      }
      if (vr_AirLightManager) {
        NoteWorldDraw("Tqe_AirLightManager.Draw");
        vr_AirLightManager->Update(vx, vy);
      }
      break;
    }
    case 1: {
      TPTarray& pieces = MapScenePieces();
      int32_t count = 0;
      if (vr_SceneHandle) {
        NoteWorldDraw("TVQ_SceneHandle.DrawGround");
        vr_SceneHandle->DrawGround(vx, vy, count, pieces);
      }
      if (vr_Mans) vr_Mans->QueueVisibleMen(vx, vy);
      if (vr_ChildManager) vr_ChildManager->AddToDrawList(vx, vy);
      if (vr_NPCManager) vr_NPCManager->AddVisibleToDrawList(vx, vy);
      if (vr_HunterManager) vr_HunterManager->AddVisibleToDrawList(vx, vy);
      if (vr_GdItemManager) vr_GdItemManager->AddVisibleToDrawList(vx, vy);
      if (ThrownItems) ThrownItems->QueueVisible(vx, vy);
      if (vr_BodyManager) vr_BodyManager->QueueVisible(vx, vy);
      if (vr_ItemNpcManager) vr_ItemNpcManager->QueueVisible(vx, vy);
      if (RiddleEventRuns()) vr_GuessLightHandler->Draw(vx, vy);
      if (WishEventRuns()) vr_WishLightHandler->Draw(vx, vy);
      QueueScenePieces(*this, pieces, count);
      if (lanterns) {
        NoteWorldDraw("Tqe_AirLightManager.DrawUnder");
        vr_AirLightManager->DrawGround(vx, vy);
      }
      for (int32_t i = 0; i < FDrawCount; ++i) {
        const TDrawEntry& e = DrawEntry(i);
        if (e.Class == TDrawClass::Piece) {
          NoteWorldDraw("TVQ_SceneHandle.DrawLayer3Element", &e);
          if (vr_SceneHandle) vr_SceneHandle->DrawLayer3Element(vx, vy, e.Element, 0, 0);
        } else if (!(e.Class == TDrawClass::Body && remainsLast) && MainPassDraws(1, e.Class)) {
          DrawByClass(e, vx, vy);
        }
      }
      StepThrownItems();
      if (ctrl) DrawClassAgain(*this, TDrawClass::GroundItem, vx, vy);
      if (remainsLast) DrawClassAgain(*this, TDrawClass::Body, vx, vy);
      if (vr_SceneHandle) {
        NoteWorldDraw("TVQ_SceneHandle.DrawUpperLayers");
        vr_SceneHandle->DrawUpperLayers(vx, vy);
      }
      if (vr_AirLightManager) {
        NoteWorldDraw("Tqe_AirLightManager.Draw");
        vr_AirLightManager->Update(vx, vy);
      }
      break;
    }
    case 6:
    case 8: {
      std::vector<int32_t>& objects = MapDepthPieces();
      DrawFloorOfKind(kind, vx, vy, objects);
      if (vr_Mans) vr_Mans->QueueVisibleMen(vx, vy);
      if (vr_ChildManager) vr_ChildManager->AddToDrawList(vx, vy);
      if (vr_GdItemManager) vr_GdItemManager->AddVisibleToDrawList(vx, vy);
      if (ThrownItems) ThrownItems->QueueVisible(vx, vy);
      if (vr_BodyManager) vr_BodyManager->QueueVisible(vx, vy);
      QueueInteriorObjects(*this, kind, objects);
      if (lanterns) {
        NoteWorldDraw("Tqe_AirLightManager.DrawUnder");
        vr_AirLightManager->DrawGround(vx, vy);
      }
      for (int32_t i = 0; i < FDrawCount; ++i) {
        const TDrawEntry& e = DrawEntry(i);
        if (e.Class == TDrawClass::Piece)
          DrawInteriorPiece(kind, vx, vy, e);
        else if (!(e.Class == TDrawClass::Body && remainsLast) && MainPassDraws(kind, e.Class))
          DrawByClass(e, vx, vy);
      }
      StepThrownItems();
      if (remainsLast) DrawClassAgain(*this, TDrawClass::Body, vx, vy);
      if (vr_AirLightManager) {
        NoteWorldDraw("Tqe_AirLightManager.Draw");
        vr_AirLightManager->Update(vx, vy);
      }
      break;
    }
    case 12: {
      if (CloseSeaEditing()) return;
      std::vector<int32_t>& placements = MapDepthPieces();
      if (vr_KeldDraw) {
        NoteWorldDraw("TKeld_Draw.DrawFrame");
        vr_KeldDraw->DrawFrame(vx, vy, placements);
      }
      QueueTilePlacements(*this, placements);
      for (int32_t i = 0; i < FDrawCount; ++i)
        if (vr_KeldDraw && DrawEntry(i).Class == TDrawClass::Piece) {
          NoteWorldDraw("TKeld_Draw.DrawPlacement", &DrawEntry(i));
          vr_KeldDraw->DrawPlacement(vx, vy, DrawEntry(i).Element, i);
        }
      DrawSeaEditorFacilities();
      break;
    }
    default:
      break;
  }
  // A ground item that asked to lie on top of the frame; only a live one of
  // the table is drawn.
  if (FPendingItem && vr_GdItemManager) {
    Tvr_GroundItem* item = static_cast<Tvr_GroundItem*>(FPendingItem);
    if (vr_GdItemManager->SlotOf(item) >= 0) {
      NoteWorldDraw("Tvr_GroundItem.Draw", item);
      item->Draw(vx, vy);
    }
  }
  FPendingItem = nullptr;
}

void Tvr_MapCtrl::DrawRideView(int32_t X, int32_t Y) {
  TPTarray& pieces = map_draw_detail::MapScenePieces();
  int32_t count = 0;
  if (vr_SceneHandle) {
    NoteWorldDraw("TVQ_SceneHandle.DrawGround");
    vr_SceneHandle->DrawGround(X, Y, count, pieces);
  }
  if (vr_Mans) vr_Mans->QueueVehiclePassengers(X, Y);
  map_draw_detail::QueueScenePieces(*this, pieces, count);
  // The ride scene's scenery is shown only while the cart manager asks.
  const bool scenery = vr_CartManager && vr_CartManager->SceneryShown();
  for (int32_t i = 0; i < FDrawCount; ++i) {
    const TDrawEntry& e = DrawEntry(i);
    if (e.Class == TDrawClass::Piece) {
      if (scenery && vr_SceneHandle) {
        NoteWorldDraw("TVQ_SceneHandle.DrawLayer3Element", &e);
        vr_SceneHandle->DrawLayer3Element(X, Y, e.Element, 0, 0);
      }
    } else if (e.Class == TDrawClass::Man || e.Class == TDrawClass::Child) {
      map_draw_detail::DrawByClass(e, X, Y);
    }
  }
  if (scenery && vr_SceneHandle) {
    NoteWorldDraw("TVQ_SceneHandle.DrawUpperLayers");
    vr_SceneHandle->DrawUpperLayers(X, Y);
  }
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

int32_t Tvr_MapCtrl::ShipPieceCode(const std::string& Name) {
  if (Name.empty() || Name.size() > 9) return -1;
  int32_t value = 0;
  for (char c : Name) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value % 1000;
}

void Tvr_MapCtrl::DrawShipView() {
  const int32_t vx = FViewX, vy = FViewY;
  // A gathering work running (work state 5, cursor kind 22) keeps no hovered
  // picture of the tile map.
  if (vr_Cursor && vr_Cursor->Kind == 22 && vr_Role1 && vr_Role1->FWorkState == 5 && vr_KeldDraw)
    vr_KeldDraw->HoverWorkKind = -1;
  TPTarray& pieces = map_draw_detail::MapScenePieces();
  int32_t count = 0;
  if (vr_SceneHandle) {
    NoteWorldDraw("TVQ_SceneHandle.DrawGround");
    vr_SceneHandle->DrawGround(vx, vy, count, pieces);
  }
  if (vr_Mans) vr_Mans->QueueShipCrew(vx, vy);
  map_draw_detail::QueueScenePieces(*this, pieces, count);
  // The deck's post pieces follow the own crew post on the ship panel, the
  // byte the sea battles' stage pieces read too.
  const uint8_t panel = vr_CtrlBoat ? vr_CtrlBoat->FPost : 0;
  std::string name;
  for (int32_t i = 0; i < FDrawCount; ++i) {
    const TDrawEntry& e = DrawEntry(i);
    if (e.Class == TDrawClass::Piece) {
      if (!vr_SceneHandle) continue;
      int32_t sx = 0, sy = 0, frames = 0;
      name.clear();
      vr_SceneHandle->GetLayer3Info(vx, vy, e.Element, sx, sy, name, frames);
      uint8_t mode = 0;
      if (ShipViewPieceMode(ShipPieceCode(name), panel, mode)) {
        NoteWorldDraw("TVQ_SceneHandle.DrawLayer3Element", &e);
        vr_SceneHandle->DrawLayer3Element(vx, vy, e.Element, mode, 0);
      }
    } else if (e.Class == TDrawClass::Man || e.Class == TDrawClass::Child) {
      map_draw_detail::DrawByClass(e, vx, vy);
    }
  }
  if (vr_SceneHandle) {
    NoteWorldDraw("TVQ_SceneHandle.DrawUpperLayers");
    vr_SceneHandle->DrawUpperLayers(vx, vy);
  }
  if (vr_BoatManager) {
    NoteWorldDraw("TMarn_BoatManager.DrawFires");
    vr_BoatManager->DrawFires(vx, vy);
  }
}
