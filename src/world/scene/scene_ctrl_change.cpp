// The switch of the world to a map, as far as entering the world needs it.
#include <string>

#include "base/frame_tick.h"
#include "ui/cursor.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The scene kind of a map id: headquarters 6, house interiors 8, the tile
// maps 0, every other map a scene (1).
uint8_t SceneKindOfMap(uint16_t MapId) {
  const int32_t id = MapId;
  if (id / 100 == 96 || id / 100 == 97) return 6;
  if (id == 9902 || id == 9903) return 0;
  if (id / 1000 == 23 || id / 1000 == 24) return 8;
  switch (id) {
    case 1000:
    case 2000:
    case 3000:
    case 4000:
    case 5000:
    case 6000:
    case 7000:
    case 8000:
    case 6457:
    case 8201:
    case 15046:
    case 7:
    case 61:
    case 109:
      return 0;
    default:
      break;
  }
  if (id >= 9000 && id <= 9999 && !(id >= 9360 && id <= 9363)) return 0;
  return 1;
}

}  // namespace

void Tvr_SceneCtrl::ChangeScene(uint16_t MapId) {
  FChangeAsked = 0;
  FSceneKind = SceneKindOfMap(MapId);
  FWaitWorld = 1;
  FMapTime = FrameTick;
  if (vr_Cursor) vr_Cursor->SetKind(11);
  FMapId = MapId;
  if (FSceneKind == 0) FLastOutdoorMap = MapId;
  LookUpMapOrigin();
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (FSceneKind == 0 && MapId != 9902 && MapId != 9903) {
    // The tile map: made with the first outdoor map the world enters.
    if (!vr_KeldDraw) {
      vr_KeldDraw = new TKeld_Draw();
      FTileMapMade = true;
    }
    vr_KeldDraw->LoadMap(std::to_string(MapId));
    if (vr_MapCtrl) vr_MapCtrl->SetMapSize(vr_KeldDraw->MapWidth * 48, vr_KeldDraw->MapHeight * 48);
  }
  if (own && vr_MapCtrl) vr_MapCtrl->CenterViewOn(own->GetX(), own->GetY());
}

void Tvr_SceneCtrl::FreeChangeSceneObjects() {
  if (!FTileMapMade) return;
  FTileMapMade = false;
  delete vr_KeldDraw;
  vr_KeldDraw = nullptr;
}
