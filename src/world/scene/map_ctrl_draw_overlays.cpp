// The passes over the frame's draw list that lie above every body: effects,
// speech, marks and name plates, then the firework shows, the lanterns' top
// layer, the thrown gifts and the wedding.
//
// Every drawing call on a thing of the list is reported to WorldDrawProbe.
#include <cstdint>

#include "app/game_set.h"
#include "features/events/let_cash_gift.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat.h"
#include "features/sea/npc_boat.h"
#include "features/transport/cart_manager.h"
#include "windows/control/control_form.h"
#include "world/own/air_light_manager.h"
#include "world/own/child_manager.h"
#include "world/own/man_effect_frames.h"
#include "world/own/qe_pet.h"
#include "world/people/car.h"
#include "world/people/gd_item_manager.h"
#include "world/people/horse.h"
#include "world/people/hunter.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/world_draw_probe.h"

namespace map_overlay_detail {

// The man of an entry, else null.
Tvr_Man* OverlayManOf(const TDrawEntry& E) {
  return E.Class == TDrawClass::Man ? static_cast<Tvr_Man*>(E.Obj) : nullptr;
}

// Effects over the bodies.
void OverlayEffects(const TDrawEntry& E, int32_t VX, int32_t VY) {
  switch (E.Class) {
    case TDrawClass::Man:
      NoteWorldDraw("Tvr_Man.DrawStateEffect", E.Obj);
      static_cast<Tvr_Man*>(E.Obj)->DrawActivityIcon(VX, VY);
      break;
    case TDrawClass::Child:
      NoteWorldDraw("TMarn_ChildMan.DrawStateIcon", E.Obj);
      static_cast<TMarn_ChildMan*>(E.Obj)->DrawStateIcon(VX, VY);
      break;
    case TDrawClass::Hunter:
      NoteWorldDraw("Tvr_Hunter.DrawEffect", E.Obj);
      static_cast<Tvr_Hunter*>(E.Obj)->DrawTakenEffect(VX, VY);
      break;
    default:
      break;
  }
}

// What the things say, the followers' labels and the placed objects' steps.
void OverlaySpeech(const TDrawEntry& E, int32_t VX, int32_t VY) {
  switch (E.Class) {
    case TDrawClass::Man:
      NoteWorldDraw("Tvr_Man.DrawSpeech", E.Obj);
      static_cast<Tvr_Man*>(E.Obj)->DrawSpeech(VX, VY);
      break;
    case TDrawClass::Npc: {
      Tvr_NPC* npc = static_cast<Tvr_NPC*>(E.Obj);
      NoteWorldDraw("Tvr_NPC.DrawTitle", E.Obj);
      npc->DrawChatter(VX, VY);
      NoteWorldDraw("Tvr_NPC.DrawSpeech", E.Obj);
      npc->DrawBubble(VX, VY);
      break;
    }
    case TDrawClass::Pet:
      NoteWorldDraw("Tqe_Pet.DrawSpeech", E.Obj);
      DrawQPetSpeechAndReturn(*static_cast<Tqe_Pet*>(E.Obj), VX, VY);
      break;
    case TDrawClass::Car:
      NoteWorldDraw("Tvr_Car.DrawLabel", E.Obj);
      static_cast<Tvr_Car*>(E.Obj)->DrawSpeech(VX, VY);
      break;
    case TDrawClass::ItemNpc:
      NoteWorldDraw("TMarn_ItemNpc.DrawOverlay", E.Obj);
      static_cast<TMarn_ItemNpc*>(E.Obj)->DrawOverlay(VX, VY);
      break;
    default:
      break;
  }
}

// The name plates of option byte 64. OwnRides: the own man rides a public
// vehicle.
void OverlayNames(const TDrawEntry& E, int32_t VX, int32_t VY, bool OwnRides) {
  switch (E.Class) {
    case TDrawClass::Man: {
      Tvr_Man* man = static_cast<Tvr_Man*>(E.Obj);
      if (OwnRides) {
        NoteWorldDraw("Tvr_Man.DrawRideName", E.Obj);
        man->DrawCartCaptions(VX, VY);
      } else if (man->FPublicCart == 0 && man->FBoat == 0 && man->FMode != 14) {
        // Only a whole mode byte of 14 keeps a man out of the caption pass: a
        // wound or a hold (bits 6 and 7) on top of it shows his plate again.
        NoteWorldDraw("Tvr_Man.DrawName", E.Obj);
        man->DrawCaptions(VX, VY);
      }
      break;
    }
    case TDrawClass::Npc:
      NoteWorldDraw("Tvr_NPC.DrawName", E.Obj);
      static_cast<Tvr_NPC*>(E.Obj)->DrawCaption(VX, VY);
      break;
    case TDrawClass::Child: {
      TMarn_ChildMan* child = static_cast<TMarn_ChildMan*>(E.Obj);
      if (OwnRides && child->FState == 0) {
        NoteWorldDraw("TMarn_ChildMan.DrawCaptionAlt", E.Obj);
        child->DrawCaptionAlt(VX, VY);
      } else {
        NoteWorldDraw("TMarn_ChildMan.DrawCaption", E.Obj);
        child->DrawCaption(VX, VY);
      }
      break;
    }
    case TDrawClass::Hunter:
      NoteWorldDraw("Tvr_Hunter.DrawName", E.Obj);
      static_cast<Tvr_Hunter*>(E.Obj)->DrawCaption();
      break;
    case TDrawClass::Horse:
      NoteWorldDraw("Tvr_Horse.DrawName", E.Obj);
      static_cast<Tvr_Horse*>(E.Obj)->DrawCaption(VX, VY);
      break;
    case TDrawClass::Boat:
      NoteWorldDraw("TMarn_Boat.DrawName", E.Obj);
      static_cast<TMarn_Boat*>(E.Obj)->DrawName();
      break;
    case TDrawClass::NpcBoat:
      NoteWorldDraw("TMarn_NpcBoat.DrawName", E.Obj);
      static_cast<TMarn_NpcBoat*>(E.Obj)->DrawName();
      break;
    default:
      break;
  }
}

// While Ctrl is held: the NPCs' names, and the ground items once more.
void OverlayCtrlHeld(const TDrawEntry& E, int32_t VX, int32_t VY) {
  if (E.Class == TDrawClass::Npc) {
    NoteWorldDraw("Tvr_NPC.DrawName", E.Obj);
    static_cast<Tvr_NPC*>(E.Obj)->DrawCaption(VX, VY);
  } else if (E.Class == TDrawClass::GroundItem) {
    NoteWorldDraw("Tvr_GroundItem.Draw", E.Obj);
    static_cast<Tvr_GroundItem*>(E.Obj)->Draw(VX, VY);
  }
}

}  // namespace map_overlay_detail

void Tvr_MapCtrl::DrawOverlays() {
  using namespace map_overlay_detail;
  const int32_t vx = FViewX, vy = FViewY;
  for (int32_t i = 0; i < FDrawCount; ++i) OverlayEffects(DrawEntry(i), vx, vy);
  for (int32_t i = 0; i < FDrawCount; ++i) OverlaySpeech(DrawEntry(i), vx, vy);
  for (int32_t i = 0; i < FDrawCount; ++i)
    if (Tvr_Man* man = OverlayManOf(DrawEntry(i))) {
      NoteWorldDraw("Tvr_Man.DrawStatusMarks", man);
      man->DrawOverlays(vx, vy);
      DrawManStallLine(*man);
    }
  if (vr_GameSet && vr_GameSet->Special(TSpecialOption::ShowNames) != 0) {
    const bool ownRides = vr_CartManager && vr_CartManager->FInsideView != 0;
    for (int32_t i = 0; i < FDrawCount; ++i) OverlayNames(DrawEntry(i), vx, vy, ownRides);
  }
  if (vr_ControlForm && vr_ControlForm->FCtrlHeld != 0)
    for (int32_t i = 0; i < FDrawCount; ++i) OverlayCtrlHeld(DrawEntry(i), vx, vy);
  ShowLaunchStep();
  if (FShowActive) DrawFireworks();
  if (vr_AirLightManager && vr_GameSet && vr_GameSet->Special(TSpecialOption::ShowLanterns) != 0) {
    NoteWorldDraw("Tqe_AirLightManager.DrawOver");
    vr_AirLightManager->DrawTexts();
  }
  if (vr_LetCashGift) {
    NoteWorldDraw("TMarn_LetCashGift.Update");
    vr_LetCashGift->Update();
    NoteWorldDraw("TMarn_LetCashGift.Draw");
    vr_LetCashGift->Draw(FViewX, FViewY);
    // Every sprite has landed: the throw is over.
    if (vr_LetCashGift->FDone) {
      delete vr_LetCashGift;
      vr_LetCashGift = nullptr;
    }
  }
  WeddingOverlayStep();
}

void Tvr_MapCtrl::DrawCaptions() {
  // The hit marks lie above the name plates.
  for (int32_t i = 0; i < FDrawCount; ++i)
    if (Tvr_Man* man = map_overlay_detail::OverlayManOf(DrawEntry(i))) {
      NoteWorldDraw("Tvr_Man.DrawCaption", man);
      man->DrawHitMark(FViewX, FViewY);
    }
}
