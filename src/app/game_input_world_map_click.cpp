// A left click on the empty map: the window manager has already checked the
// modality, the scene, the quiet time after a change of map, that the own
// character rides no public vehicle, the stage and the screen bounds; here
// the own man is told where to go.
#include "app/game_input_world.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "features/housing/home_handle.h"
#include "features/housing/keld_kdraw.h"
#include "features/housing/sivo_kdraw.h"
#include "features/sea/boat_manager.h"
#include "features/sea/sea_zone_edit.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr int32_t kParalysisCounter = 3;
constexpr int32_t kSealedCounter = 6;
constexpr int32_t kComaCounter = 9;
// The own character's work state while a work step may not be left.
constexpr uint8_t kWorkStateHeld = 5;
// Worn items that arm the jump without inner force.
constexpr uint16_t kJumpItemSlot3 = 45307;
constexpr uint16_t kJumpItemSlot9 = 26099;
constexpr int32_t kJumpInnerForce = 4;  // the jump needs more than this

void MapClickRefusal(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, 0, -1, false);
}

}  // namespace

bool Tvr_GameInputWorld::MapClickBlocked() {
  // The first of the scene's interaction blocks (a battle request awaits its
  // battle, which clears it) and the running scene effect.
  const Tvr_SceneCtrl* scene = vr_SceneCtrl;
  return scene && (scene->FBattleAsked != 0 || scene->FEffectRunning != 0);
}

void Tvr_GameInputWorld::MapClick(int32_t /*Button*/, TShiftState /*Shift*/, int32_t X, int32_t Y) {
  if (!vr_SceneCtrl || !vr_Mans || !vr_Mans->MyRole || !vr_MapCtrl) return;
  const int32_t kind = vr_SceneCtrl->FSceneKind;
  // While the house is arranged a press on the room is the editor's.
  if (kind == 9) {
    if (vr_SivoKDraw) vr_SivoKDraw->ArrangePress();
    return;
  }
  // While a headquarters is arranged a press on the room is the toolbar's tool.
  if (kind == 7) {
    if (vr_KDraw) vr_KDraw->ArrangePress();
    return;
  }
  // While the sea headquarters is laid out a press on the map is the editor's.
  if (kind == 12) {
    if (vr_SeaZoneEdit) vr_SeaZoneEdit->Click(X, Y);
    return;
  }
  if (kind != 0 && kind != 1 && kind != 6 && kind != 8) return;
  // A paralysed, sealed or unconscious character's click does nothing else,
  // on a plot of a housing area too.
  if (vr_Role1) {
    if (vr_Role1->StatusCounter(kParalysisCounter) > 0) return MapClickRefusal(GBK("麻痹中......"));
    if (vr_Role1->StatusCounter(kSealedCounter) > 0) return MapClickRefusal(GBK("封穴中......"));
    if (vr_Role1->StatusCounter(kComaCounter) > 0) return MapClickRefusal(GBK("昏迷中......"));
  }
  // On a housing area a click on a plot belongs to the housing state and
  // does not move the own man.
  const uint16_t map = vr_SceneCtrl->FMapId;
  if (vr_HomeHandle && ((map >= 21000 && map <= 21009) || (map >= 22000 && map <= 22006))) {
    vr_HomeHandle->MapMouseDown(X + vr_MapCtrl->FViewX, Y + vr_MapCtrl->FViewY);
    if (vr_HomeHandle->FPlotHit) {
      vr_HomeHandle->FPlotHit = false;
      return;
    }
  }
  // The map point; an odd sum of its coordinates moves it one pixel right.
  int32_t mapX = X + vr_MapCtrl->FViewX;
  const int32_t mapY = Y + vr_MapCtrl->FViewY;
  if (mapX >= 0 && mapY >= 0 && (mapX + mapY) % 2 != 0) ++mapX;
  if (mapX < 0 || mapY < 0 || mapX > 65535 || mapY > 65535) {
    WriteInfoLog("map click outside the map's coordinates ignored");
    return;
  }
  Tvr_ManManager& men = *vr_Mans;
  // The captain at sea steers his ship instead of walking.
  TMarn_BoatManager* ships = vr_BoatManager;
  if (kind == 0 && ships && ships->FAtSea != 0 && ships->FOwnShip && !ships->FDeckView &&
      ships->FOwnShip->FId == men.MyRole->FId) {
    ships->SteerOwnShip(mapX, mapY);
    return;
  }
  switch (kind) {
    case 0:
      if (vr_Role1 && vr_Role1->FWorkState == kWorkStateHeld) return;
      if (men.FJumpMode) {
        men.ClickJump(mapX, mapY);
        return;
      }
      men.ClickWalkTiles(mapX, mapY);
      // On the deck of the own ship the man's steps go on his deck position
      // (the sail request), as the later legs of the route do.
      if (vr_Role1 && vr_Role1->FShip && vr_BoatManager && vr_BoatManager->FDeckView) men.ClickSail(mapX, mapY);
      return;
    case 1:
      men.ClickWalkScene(mapX, mapY);
      return;
    default:
      men.ClickWalkIndoors(mapX, mapY);
      return;
  }
}

void Tvr_GameInputWorld::TryJump() {
  if (!vr_SceneCtrl || vr_SceneCtrl->FSceneKind != 0 || InBattle()) return;
  if (!vr_Mans || !vr_Mans->MyRole || vr_Mans->MyRole->FHorse || !vr_Role1) return;
  const Tvr_Role& role = *vr_Role1;
  if (role.FGetOnCartID != 0 || role.FShip != 0 || role.FWorkState != 0) return;
  if (role.FEquip[2].ItemId == kJumpItemSlot3 || role.FEquip[8].ItemId == kJumpItemSlot9 ||
      role.FInnerForce > kJumpInnerForce) {
    vr_Mans->FJumpMode = 1;
    if (MenuHandler && vr_ControlForm) MenuHandler->SetFocus(vr_ControlForm);
    return;
  }
  vd::RaiseNotice(GBK("内力不足"), 0);
}
