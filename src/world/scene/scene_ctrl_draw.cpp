// The scene's two drawing calls of a game-stage frame: the lit scene before
// the frame is presented through the light map, and the unlit overlay after
// it; and the text firework of a Christmas wish.
#include <cstdint>
#include <memory>
#include <string>

#include "base/file_log.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/effect_manager.h"
#include "data/sivo_cooperate_light.h"
#include "features/activities/events/build_light.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "features/activities/events/sivo_edit_light.h"
#include "features/events/guess_light.h"
#include "features/housing/home_handle.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/minigames/b_jpg_anim.h"
#include "features/professions/item_npc.h"
#include "features/professions/movin_gjiguan.h"
#include "features/professions/moving_arrow.h"
#include "features/professions/wish_light.h"
#include "features/sea/ammu_manager.h"
#include "features/sea/boat.h"
#include "features/sea/build_ship.h"
#include "features/sea/npc_boat.h"
#include "features/transport/cart.h"
#include "features/transport/cart_manager.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "world/own/child_manager.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/body_manager.h"
#include "world/people/car.h"
#include "world/people/gd_item_manager.h"
#include "world/people/horse.h"
#include "world/people/hunter.h"
#include "world/people/man.h"
#include "world/people/npc.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"
#include "world/scene/world_draw_probe.h"

namespace scene_draw_detail {

// The two sprite effects of the scene effects end in the frame whose drawing
// clears their running flag.
template <typename TEffect>
void DrawSpriteEffect(std::unique_ptr<TEffect>& Effect, const char* Call, int32_t VX, int32_t VY) {
  if (!Effect) return;
  NoteWorldDraw(Call, Effect.get());
  Effect->Draw(VX, VY);
  if (Effect->FRunning == 0) Effect.reset();
}

// What the map kinds draw over the map and its weather, still under the
// frame's light: the animation window and the sprite effects.
void DrawSceneEffects(int32_t VX, int32_t VY) {
  if (vr_JPGAnim && vr_JPGAnim->Visible && MenuHandler) {
    NoteWorldDraw("TB_JPGAnim.Paint", vr_JPGAnim);
    vr_JPGAnim->Paint(*MenuHandler);
  }
  DrawSpriteEffect(vr_MovingArrow, "Ttolv_MovingArrow.Draw", VX, VY);
  DrawSpriteEffect(vr_MovinGjiguan, "Ttolv_MovinGjiguan.Draw", VX, VY);
}

// The name plate of the hovered thing, by its class; the hovered thing is
// found among the frame's drawn entries, the interiors' captioned objects
// by their drawers.
void DrawHoverPlate(const Tvr_MapCtrl& Map, void* Hover) {
  if (!Hover) return;
  const bool ownRides = vr_CartManager && vr_CartManager->FInsideView != 0;
  const int32_t vx = Map.FViewX, vy = Map.FViewY;
  switch (Map.ClassOfDrawn(Hover)) {
    case TDrawClass::Man: {
      Tvr_Man* man = static_cast<Tvr_Man*>(Hover);
      if (ownRides) {
        NoteWorldDraw("Tvr_Man.DrawRideName", Hover);
        man->DrawCartCaptions(vx, vy);
      } else {
        NoteWorldDraw("Tvr_Man.DrawName", Hover);
        man->DrawCaptions(vx, vy);
      }
      return;
    }
    case TDrawClass::Npc:
      NoteWorldDraw("Tvr_NPC.DrawName", Hover);
      static_cast<Tvr_NPC*>(Hover)->DrawCaption(vx, vy);
      return;
    case TDrawClass::Child: {
      TMarn_ChildMan* child = static_cast<TMarn_ChildMan*>(Hover);
      if (ownRides && child->FState == 0) {
        NoteWorldDraw("TMarn_ChildMan.DrawCaptionAlt", Hover);
        child->DrawCaptionAlt(vx, vy);
      } else {
        NoteWorldDraw("TMarn_ChildMan.DrawCaption", Hover);
        child->DrawCaption(vx, vy);
      }
      return;
    }
    case TDrawClass::Hunter:
      NoteWorldDraw("Tvr_Hunter.DrawName", Hover);
      static_cast<Tvr_Hunter*>(Hover)->DrawCaption();
      return;
    case TDrawClass::GroundItem:
      NoteWorldDraw("Tvr_GroundItem.DrawName", Hover);
      static_cast<Tvr_GroundItem*>(Hover)->DrawName(vx, vy);
      return;
    case TDrawClass::Body:
      NoteWorldDraw("Tvr_Body.DrawName", Hover);
      static_cast<Tvr_Body*>(Hover)->DrawCaption(vx, vy);
      return;
    case TDrawClass::Car:
      NoteWorldDraw("Tvr_Car.DrawName", Hover);
      static_cast<Tvr_Car*>(Hover)->DrawCaption(vx, vy);
      return;
    case TDrawClass::Pet:
      NoteWorldDraw("Tqe_Pet.DrawName", Hover);
      static_cast<Tqe_Pet*>(Hover)->DrawCaption(vx, vy);
      return;
    case TDrawClass::Cart:
      NoteWorldDraw("TMarn_Cart.DrawInfo", Hover);
      static_cast<TMarn_Cart*>(Hover)->DrawInfo();
      return;
    case TDrawClass::GuessLight:
      NoteWorldDraw("TMarn_GuessLight.DrawHoverInfo", Hover);
      static_cast<TMarn_GuessLight*>(Hover)->DrawHoverInfo();
      return;
    case TDrawClass::WishLight:
      NoteWorldDraw("Ttolv_WishLight.DrawAuthor", Hover);
      static_cast<Ttolv_WishLight*>(Hover)->DrawAuthor();
      return;
    case TDrawClass::Boat:
      NoteWorldDraw("TMarn_Boat.DrawName", Hover);
      static_cast<TMarn_Boat*>(Hover)->DrawName();
      return;
    case TDrawClass::NpcBoat:
      NoteWorldDraw("TMarn_NpcBoat.DrawName", Hover);
      static_cast<TMarn_NpcBoat*>(Hover)->DrawName();
      return;
    case TDrawClass::Horse:
      NoteWorldDraw("Tvr_Horse.DrawName", Hover);
      static_cast<Tvr_Horse*>(Hover)->DrawCaption(vx, vy);
      return;
    case TDrawClass::ItemNpc:
      NoteWorldDraw("TMarn_ItemNpc.ShowCaption", Hover);
      static_cast<TMarn_ItemNpc*>(Hover)->ShowCaption();
      return;
    default:
      break;
  }
  if (TKeld_NPCModule* module = vr_KDraw ? vr_KDraw->AsModule(Hover) : nullptr) {
    NoteWorldDraw("TKeld_KDraw.DrawGuardianCaption", Hover);
    vr_KDraw->DrawGuardianCaption(*module);
  } else if (TSIVO_NPCModule* house = vr_SivoKDraw ? vr_SivoKDraw->AsModule(Hover) : nullptr) {
    NoteWorldDraw("TSIVO_KDraw.DrawObjectLabel", Hover);
    vr_SivoKDraw->DrawObjectLabel(*house);
  }
}

}  // namespace scene_draw_detail

uint16_t Tvr_SceneCtrl::FrameLightLevel(bool& Dithered) const {
  Dithered = false;
  // Stage mini-games and the light-effect views are never darkened.
  if (FSceneKind == 3 || FSceneKind == 10 || FSceneKind == 11) return 64;
  if (FSceneKind == 2 && QMFight) {
    const uint8_t kind = QMFight->BattleKind;
    if (kind == 11 || kind == 13 || kind == 15 || kind == 19) return 64;
    // The lit headquarters battles.
    if (kind == 12 && QMFight->MapId >= 9601 && QMFight->MapId <= 9603) return 64;
  }
  Dithered = vr_Role1 && vr_Role1->StatusCounter(9) != 0;
  // The daylight keeps the level within 16 bits.
  return static_cast<uint16_t>(FLight);
}

void Tvr_SceneCtrl::DrawScene() {
  ++FSceneDraws;
  if (LightMap.Pixels) {
    bool dithered = false;
    const uint16_t level = FrameLightLevel(dithered);
    if (dithered)
      FillDiagonalRows800(LightMap.Pixels, level, kBackBufferHeight);
    else
      FillRows800(LightMap.Pixels, level, kBackBufferHeight);
  }
  if (vr_EffectManager) vr_EffectManager->Tick();
  switch (FSceneKind) {
    case 0:
    case 1:
    case 6:
    case 8:
    case 12:
      if (vr_MapCtrl) vr_MapCtrl->Draw();
      if (MapWeather) MapWeather->UpdateAndDraw();
      if (PieceWeather) PieceWeather->UpdateAndDraw();
      scene_draw_detail::DrawSceneEffects(vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vr_MapCtrl ? vr_MapCtrl->FViewY : 0);
      break;
    case 2:
      if (QM) QM->DrawBattleScene();
      TSIVO_CooperateLight::DrawGlobal();
      if (FWeatherOn && MapWeather) MapWeather->UpdateAndDraw();
      break;
    case 3:
      DrawStageGame();
      break;
    case 4:
      DrawDiceTable();
      break;
    case 5:
      if (vr_BuildShip) {
        NoteWorldDraw("TMarn_BuildShip.Draw");
        vr_BuildShip->Draw();
      }
      break;
    case 7:
      if (vr_KDraw) {
        NoteWorldDraw("TKeld_KDraw.DrawArrangement");
        vr_KDraw->DrawArrangement(vr_KDraw->FViewX, vr_KDraw->FViewY);
      }
      break;
    case 9:
      if (vr_SivoKDraw) {
        NoteWorldDraw("TSIVO_KDraw.DrawArrangement");
        vr_SivoKDraw->DrawArrangement(vr_SivoKDraw->FViewX, vr_SivoKDraw->FViewY);
      }
      break;
    case 10:
      if (vr_EditLight) {
        NoteWorldDraw("TSIVO_EditLight.Draw");
        vr_EditLight->Draw();
        NoteWorldDraw("TSIVO_EditLight.Animate");
        vr_EditLight->Animate();
      }
      break;
    case 11:
      if (vr_BuildLight) {
        NoteWorldDraw("TMarn_BuildLight.Draw");
        vr_BuildLight->Draw();
      }
      break;
    default:
      break;
  }
}

void Tvr_SceneCtrl::DrawSceneOverlay() {
  ++FAfterDraws;
  if (FSceneKind != 0 && FSceneKind != 1 && FSceneKind != 6 && FSceneKind != 8) return;
  if (vr_MapCtrl) {
    vr_MapCtrl->DrawOverlays();
    vr_MapCtrl->DrawCaptions();
  }
  if (Ttolv_homeHandle* home = vr_HomeHandle) {
    if (home->FInArea) {
      NoteWorldDraw("Ttolv_homeHandle.DrawSoldPlots");
      home->DrawSoldPlots();
      NoteWorldDraw("Ttolv_homeHandle.DrawOwnerNames");
      home->DrawOwnerNames();
    }
    if (home->FDoorHover) {
      NoteWorldDraw("Ttolv_homeHandle.DrawHoverLabel");
      home->DrawHoverLabel();
    }
  }
  if (vr_MapCtrl && MenuHandler) scene_draw_detail::DrawHoverPlate(*vr_MapCtrl, MenuHandler->FHoverObject);
  if (vr_AmmuManager) {
    NoteWorldDraw("TMarn_AmmuManager.DrawShells");
    vr_AmmuManager->DrawShells();
    NoteWorldDraw("TMarn_AmmuManager.DrawIfActive");
    vr_AmmuManager->DrawIfActive(vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vr_MapCtrl ? vr_MapCtrl->FViewY : 0);
  }
  if (ParticleSystem && vr_MapCtrl) ParticleSystem->Draw(vr_MapCtrl->FViewX, vr_MapCtrl->FViewY);
}

uint8_t Tvr_SceneCtrl::LaunchTextFirework(int32_t X, int32_t Y, const std::string& Text, uint8_t Colour, uint8_t Size,
                                          int32_t Bursts, int32_t BurstDX, int32_t BurstDY) {
  const int32_t slot = TextFireworks.FirstFreeSlot();
  if (slot == 0) return 0;
  std::string text = Text;
  if (text.size() > static_cast<size_t>(TMarn_LetCharFire::kMaxTextBytes)) {
    text.resize(vd::GbkCutPoint(text, TMarn_LetCharFire::kMaxTextBytes));
    WriteErrorLog("text firework: a text of " + std::to_string(Text.size()) + " bytes is cut to " +
                  std::to_string(text.size()));
  }
  if (ParticleSystem) ParticleSystem->LaunchFireworks(X + BurstDX, Y + BurstDY, Bursts, 0);
  if (Colour == 0) Colour = static_cast<uint8_t>(1 + vd::Rng().Next(6));
  TTextFireworks::TSlot& entry = TextFireworks.Slots[static_cast<size_t>(slot - 1)];
  entry.TextLength = static_cast<int32_t>(text.size());
  entry.Fire = std::make_unique<TMarn_LetCharFire>();
  entry.Fire->FSlot = static_cast<uint8_t>(slot);
  entry.Fire->Prepare(Size, X, Y);
  entry.Fire->LayoutText(Colour, Size, text);
  TextFireworks.TextFireworksActive = 1;
  return Colour;
}
