// The scene's two drawing calls of a game-stage frame: the lit scene before
// the frame is presented through the light map, and the unlit overlay after
// it; and the text firework of a Christmas wish.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/qm_fight.h"
#include "data/effect_manager.h"
#include "data/sivo_cooperate_light.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "features/housing/home_handle.h"
#include "features/transport/cart_manager.h"
#include "platform/random.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

uint16_t Tvr_SceneCtrl::FrameLightLevel(bool& Dithered) const {
  Dithered = false;
  // Stage mini-games and the light-effect views are never darkened.
  if (FSceneKind == 3 || FSceneKind == 10 || FSceneKind == 11) return 64;
  if (FSceneKind == 2 && QMFight) {
    const uint8_t kind = QMFight->FStartKind;
    if (kind == 11 || kind == 13 || kind == 15 || kind == 19) return 64;
    // The lit headquarters battles.
    if (kind == 12 && QMFight->FStartNumber >= 9601 && QMFight->FStartNumber <= 9603) return 64;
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
      // TODO(stage mini-games, professions): the animation window and the
      // flying-sprites and trap effects.
      break;
    case 2:
      // The battlefield itself is drawn by the battle layer of the frame.
      // TODO(battlefield client): TQM.DrawBattle here.
      TSIVO_CooperateLight::DrawGlobal();
      if (FWeatherOn && MapWeather) MapWeather->UpdateAndDraw();
      break;
    case 3:
      DrawStageGame();
      break;
    case 4:
      DrawDiceTable();
      break;
    default:
      // TODO(sea, housing, activities): the shipyard view, the furnishing
      // editors and the light-effect views (kinds 5, 7, 9, 10, 11).
      break;
  }
}

namespace scene_draw_detail {

// The name plate of the hovered thing, by its class.
void DrawHoverPlate(const Tvr_MapCtrl& Map, void* Hover) {
  if (!Hover) return;
  const bool ownRides = vr_CartManager && vr_CartManager->FRiding;
  switch (Map.ClassOfDrawn(Hover)) {
    case TDrawClass::Man: {
      Tvr_Man* man = static_cast<Tvr_Man*>(Hover);
      if (ownRides)
        man->DrawCartCaptions(Map.FViewX, Map.FViewY);
      else
        man->DrawCaptions(Map.FViewX, Map.FViewY);
      break;
    }
    default:
      // TODO(people on the map, transport, sea, professions, housing): the
      // plates of the other classes.
      break;
  }
}

}  // namespace scene_draw_detail

void Tvr_SceneCtrl::DrawSceneOverlay() {
  ++FAfterDraws;
  if (FSceneKind != 0 && FSceneKind != 1 && FSceneKind != 6 && FSceneKind != 8) return;
  if (vr_MapCtrl) {
    vr_MapCtrl->DrawOverlays();
    vr_MapCtrl->DrawCaptions();
  }
  // TODO(housing): the plot marks, labels and captions of house land.
  if (vr_MapCtrl && MenuHandler) scene_draw_detail::DrawHoverPlate(*vr_MapCtrl, MenuHandler->FHoverObject);
  // TODO(sea): the projectiles' update and drawing.
  if (ParticleSystem && vr_MapCtrl) ParticleSystem->Draw(vr_MapCtrl->FViewX, vr_MapCtrl->FViewY);
}

void Tvr_SceneCtrl::LaunchWishFirework(int32_t X, int32_t Y, const std::string& Text) {
  const int32_t slot = TextFireworks.FirstFreeSlot();
  if (slot == 0) return;
  if (ParticleSystem) ParticleSystem->LaunchFireworks(X, Y, 8, 0);
  const uint8_t colour = static_cast<uint8_t>(1 + vd::Rng().Next(6));
  TTextFireworks::TSlot& entry = TextFireworks.Slots[static_cast<size_t>(slot - 1)];
  entry.TextLength = static_cast<int32_t>(Text.size());
  entry.Fire = std::make_unique<TMarn_LetCharFire>();
  entry.Fire->FSlot = static_cast<uint8_t>(slot);
  entry.Fire->Prepare(1, X, Y);
  entry.Fire->LayoutText(colour, 1, Text);
  TextFireworks.TextFireworksActive = 1;
}
