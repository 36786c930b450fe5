// The switch of the world to a map: scene kind, caption, world wait, music,
// the ground of the kind with the own man on a free spot, map objects, NPCs
// and creatures, the transformation and the weather.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "app/stage_ctrl.h"
#include "base/settings.h"
#include "features/housing/home_att_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/keld_kdraw.h"
#include "features/sea/boat_manager.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/set_back_music_form.h"
#include "world/own/role.h"
#include "world/people/hunter_manager.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_ctrl_change_detail.h"
#include "world/scene/scene_handle.h"
#include "world/scene/weather_manager.h"

namespace scene_change_detail {

bool IsKindZeroMap(int32_t Id, bool AfterBattle) {
  switch (Id) {
    case 1000:
    case 2000:
    case 3000:
    case 4000:
    case 5000:
    case 6000:
    case 7000:
    case 8000:
    case 8201:
    case 15046:
    case 7:
    case 61:
      return true;
    case 6457:
    case 109:
      return !AfterBattle;
    default:
      return false;
  }
}

uint8_t KindOfMap(uint16_t MapId, bool AfterBattle) {
  const int32_t id = MapId;
  if (id / 100 == 96 || id / 100 == 97) return 6;
  if (!AfterBattle && (id == 9902 || id == 9903)) return 0;
  if (id / 1000 == 23 || id / 1000 == 24) return 8;
  if (IsKindZeroMap(id, AfterBattle)) return 0;
  if (id >= 9000 && id <= 9999 && !(id >= 9360 && id <= 9363)) return 0;
  return 1;
}

bool IsHouseLand(int32_t MapId) {
  return MapId / 1000 == 21 || MapId / 1000 == 22;
}

Tvr_Man* OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

void CentreOnOwnMan() {
  const Tvr_Man* own = OwnMan();
  if (own && vr_MapCtrl) vr_MapCtrl->CenterViewOn(own->GetX(), own->GetY());
}

void MoveOwnManTo(int32_t FromX, int32_t FromY, int32_t X, int32_t Y) {
  // The stand-at request carries 16-bit values: a point a free-cell search
  // found left of or above the map is reported as 0 rather than wrapped.
  X = std::clamp(X, 0, 65535);
  Y = std::clamp(Y, 0, 65535);
  if (X == FromX && Y == FromY) return;
  Tvr_Man* own = OwnMan();
  if (!own) return;
  own->PlaceAt(X, Y, Tvr_Man::DirectionTo(FromX, FromY, X, Y));
  if (vr_MsgSender) {
    vr_MsgSender->SendGroupCommand(3);
    vr_MsgSender->SendStandAt(X, Y, own->FDir);
  }
}

void PlaceOnTileMap(uint16_t MapId, Tvr_SceneCtrl& Scene) {
  if (!vr_KeldDraw) {
    vr_KeldDraw = new TKeld_Draw();
    Scene.FTileMapMade = true;
  }
  TKeld_Draw& tiles = *vr_KeldDraw;
  tiles.LoadMap(std::to_string(MapId));
  // Leaving the snow maps onto a tile map gives the player's weather switch
  // back, as a scene would.
  ApplySnowMapWeather();
  if (Tvr_Man* own = OwnMan()) {
    const int32_t px = own->GetX(), py = own->GetY();
    if (tiles.IsBlocked(px / 16, py / 16)) {
      int32_t x = px, y = py;
      tiles.RescuePoint(MapId, x, y);
      MoveOwnManTo(px, py, x, y);
    }
  }
  if (vr_MapCtrl) vr_MapCtrl->SetMapSize(tiles.MapWidth * 48, tiles.MapHeight * 48);
}

void PlaceInScene(uint16_t MapId, Tvr_SceneCtrl& Scene) {
  if (!vr_SceneHandle) {
    vr_SceneHandle = new TVQ_SceneHandle();
    Scene.FSceneHandleMade = true;
  }
  TVQ_SceneHandle& scene = *vr_SceneHandle;
  scene.LoadScene(std::to_string(MapId));
  if (IsHouseLand(MapId) && vr_StageCtrl && !vr_StageCtrl->FPlotPictures.empty()) {
    const std::vector<int32_t>& states = vr_StageCtrl->FPlotPictures;
    scene.SetLayer3States(states, static_cast<uint8_t>(std::min<size_t>(states.size(), 255)));
  }
  if (Tvr_Man* own = OwnMan()) {
    const int32_t px = own->GetX(), py = own->GetY();
    int32_t x = px, y = py;
    scene.NearestFreeCell(x, y);
    MoveOwnManTo(px, py, x, y);
  }
  if (vr_MapCtrl) vr_MapCtrl->SetMapSize(scene.PixelWidth, scene.PixelHeight);
}

void SnapIndoors(bool (*Blocked)(int32_t, int32_t)) {
  Tvr_Man* own = OwnMan();
  if (!own || !vr_MapCtrl) return;
  const int32_t px = own->GetX(), py = own->GetY();
  if (!Blocked(px, py)) return;
  int32_t x = px, y = py;
  vr_MapCtrl->SnapToFreeCellIndoors(x, y);
  MoveOwnManTo(px, py, x, y);
}

void PlaceInHeadquarters(uint16_t MapId, Tvr_SceneCtrl& Scene) {
  if (!vr_KDraw) return;
  // The interior loads its room scene.
  if (!vr_SceneHandle) {
    vr_SceneHandle = new TVQ_SceneHandle();
    Scene.FSceneHandleMade = true;
  }
  vr_KDraw->EnterZoneMap(MapId);
  SnapIndoors([](int32_t X, int32_t Y) { return vr_KDraw->IsPixelBlocked(X, Y); });
  if (vr_MapCtrl) vr_MapCtrl->SetMapSize(vr_KDraw->GridWidth(), vr_KDraw->GridHeight());
}

}  // namespace scene_change_detail

uint8_t Tvr_SceneCtrl::SceneKindOfMap(uint16_t MapId) {
  return scene_change_detail::KindOfMap(MapId, false);
}

uint8_t Tvr_SceneCtrl::AfterBattleKindOfMap(uint16_t MapId) {
  return scene_change_detail::KindOfMap(MapId, true);
}

void Tvr_SceneCtrl::ChangeScene(uint16_t MapId) {
  using namespace scene_change_detail;
  // 1. Maps 1800 and 1801 are for game masters only.
  if (GameMasterFlag == 0 && (MapId == 1800 || MapId == 1801) && vr_StageCtrl) vr_StageCtrl->QuitGame();

  // A contest (server message 153 sub-code 3) is held on its own map: a
  // change of scene ends it, as it ends the route race below. Otherwise the
  // flag, which no message clears, would refuse drops, trades and PK for the
  // rest of the run.
  if (vr_StageCtrl) vr_StageCtrl->FContestRunning = 0;

  // 2..4. House land, the town quiz and the route race follow the map.
  const bool houseLand = IsHouseLand(MapId);
  FOnHouseLand = houseLand ? 1 : 0;
  if (houseLand) FInHouse = 0;
  if (vr_HomeHandle) vr_HomeHandle->FInArea = houseLand;
  if (houseLand && vr_HomeAttForm && vr_HomeAttForm->Visible) vr_HomeAttForm->Close();
  if (vr_Role1) {
    Tvr_Role& role = *vr_Role1;
    if (MapId != 1300 && MapId != 2800 && MapId != 3300 && MapId != 8100) role.FQuizEvent = 0;
    // The race flag holds on the race track only: there the start line is
    // drawn and the view follows the own man; any other map ends the race
    // and its start signal.
    if (MapId == 6457) {
      role.FRaceRunning = true;
      role.FSprinting = 0;
      role.EnterAspectMap();
    } else {
      role.FRaceRunning = false;
      role.FSprinting = 0;
      role.FRaceStart = 0;
    }
  }

  // 5. Nothing of the old map's effects, walk or picture goes on.
  if (ParticleSystem) ParticleSystem->Clear();
  if (vr_MapCtrl) vr_MapCtrl->ResetFireworks();
  if (vr_StageCtrl) vr_StageCtrl->ForgetPendingWalk();
  FChangeAsked = 0;
  FillRows800(BackBuffer.Pixels, 0, kBackBufferHeight);

  // 6..8. Kind, caption and the wait for the world.
  FSceneKind = SceneKindOfMap(MapId);
  if (vr_ControlForm) {
    std::string caption;
    GetMapName(MapId, caption);
    vr_ControlForm->SetMapName(caption);
  }
  // Only while both a public vehicle and a ship are boarded does the wait
  // stay as it was.
  if (!vr_Role1 || vr_Role1->FGetOnCartID == 0 || vr_Role1->FShip == 0) FWaitWorld = 1;
  FMapTime = vr_NowTime;
  if (vr_Cursor) vr_Cursor->SetKind(11);

  // 9. The fall into the cave below map 9000.
  if (FMapId == 9000 && MapId == 9135 && vr_NoteForm) vr_NoteForm->ShowNotice(GBK("咻~你哇的一声跌入洞内"), 0);

  // 10. The map itself.
  FMapId = MapId;
  if (FSceneKind == 0) FLastOutdoorMap = MapId;
  LookUpMapOrigin();

  // 11. Music: the player's own choice everywhere, else the map's kind; a
  // kind already playing is not started again.
  const int32_t music = PickMusicKind();
  if (BackMusicKept != 0) {
    PlayMusic(BackMusicName);
  } else if (music != FMusicKind) {
    PlayMusic(MusicPieceOfKind(music));
  }
  FMusicKind = music;

  // 12..13. The ground of the kind, the own man on a free spot.
  if (vr_KeldDraw) vr_KeldDraw->ReleaseGroundTextures();
  switch (FSceneKind) {
    case 0:
      if (MapId == 9902 || MapId == 9903) {
        EnterSceneOnTileMap(MapId);
        return;
      }
      PlaceOnTileMap(MapId, *this);
      CentreOnShipOrOwnMan();
      break;
    case 1:
      PlaceInScene(MapId, *this);
      CentreOnOwnMan();
      break;
    case 6:
      PlaceInHeadquarters(MapId, *this);
      CentreOnOwnMan();
      break;
    case 8:
      FInHouse = 1;
      EnterHouse(MapId);
      return;
    default:
      break;
  }

  // 14..15. Map objects and events; the map's NPCs and creatures.
  if (Keld_ObjArray) Keld_ObjArray->LoadMap(MapId);
  if (FSceneKind != 6 && FSceneKind != 8) {
    if (vr_NPCManager) {
      vr_NPCManager->Clear();
      vr_NPCManager->LoadMapNpcs();
    }
    if (vr_HunterManager) {
      vr_HunterManager->Clear();
      vr_HunterManager->LoadMapHunters();
    }
  }

  // 16. A disguised own man keeps his changed look on the new map: the man
  // table made him anew, and the command panel kept his look.
  if (vr_CommandForm && vr_CommandForm->FOwnDisguise != 0 && vr_CommandForm->FOwnDisguiseLook != 0 && vr_Mans &&
      vr_Mans->MyRole) {
    if (Tvr_Man* own = vr_Mans->ManAt(vr_Mans->IndexOfId(vr_Mans->MyRole->FId))) {
      own->FSpecialLook = 1;
      own->FSpecialLookId = vr_CommandForm->FOwnDisguiseLook;
    }
  }

  // 17. Weather.
  if (FSavedWeather != 0 || !MapWeather) return;
  if (MapWeather->Kind == 1) {
    UpdateMapWeather(MapId);
    if (MapWeather) MapWeather->MapHasWeather = HasMapWeather(MapId);
  } else if (MapAllowsWeather(WeatherSetting.Kind)) {
    MapWeather->SetWeather(WeatherSetting.Kind, WeatherSetting.Amount);
    if (FThunder) FFlashTime = vr_NowTime;
  } else {
    MapWeather->SetWeather(0, 2);
    FFlashTime = 0;
  }
}

void Tvr_SceneCtrl::CentreOnShipOrOwnMan() {
  if (vr_Role1 && vr_Role1->FShip != 0 && vr_BoatManager && vr_BoatManager->HasOwnShip())
    vr_BoatManager->PlaceOwnShipAtMan();
  const Tvr_Man* own = scene_change_detail::OwnMan();
  // The camera follows the own ship unless the own man is its master.
  if (vr_Role1 && vr_Role1->FShip != 0 && vr_BoatManager && (!own || vr_Role1->FShip != own->FId)) {
    if (vr_MapCtrl) vr_MapCtrl->CenterViewOn(vr_BoatManager->OwnShipX(), vr_BoatManager->OwnShipY());
    return;
  }
  scene_change_detail::CentreOnOwnMan();
}

void Tvr_SceneCtrl::FreeChangeSceneObjects() {
  if (FTileMapMade) {
    FTileMapMade = false;
    delete vr_KeldDraw;
    vr_KeldDraw = nullptr;
  }
  if (FSceneHandleMade) {
    FSceneHandleMade = false;
    delete vr_SceneHandle;
    vr_SceneHandle = nullptr;
  }
}

const char* Tvr_SceneCtrl::MusicPieceOfKind(int32_t Kind) {
  switch (Kind) {
    case 1:
      return "BAK001";
    case 2:
      return "SCENE1";
    case 3:
      return "sea";
    case 4:
      return "SCENE2";
    default:
      return "";
  }
}
