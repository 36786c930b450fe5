#pragma once
// The game around the cursor's actions for tests: the request world (own
// man, own character, scene, control bar, message log, request builder) plus
// the camera, the outdoor map drawer, the child table, the ship and its
// controls, the command panel, the advanced-profession state, the placed
// map objects and the game settings, each installed in its global and
// removed again at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "support/outdoor_map_writer.h"
#include "support/request_world.h"
#include "windows/control/command_form.h"
#include "world/own/child_manager.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"

namespace vdtest {

class CursorWorld : public RequestWorld {
 public:
  CursorWorld();
  ~CursorWorld();

  // Puts a placed map object of Kind owned by OwnerId on the map; the
  // returned object lives as long as the world.
  TMarn_ItemNpc& AddPlacedObject(int32_t OwnerId, int32_t Kind);

  Tvr_MapCtrl camera;
  // The data root while the world lives: the outdoor map drawer is built on it.
  OutdoorDataFolder outdoorData;
  TKeld_Draw outdoorMap;
  TMarn_ChildManager children;
  TMarn_BoatManager ships;
  TMarn_CtrlBoat shipControl;
  Tvr_CommandForm commandPanel;
  Ttolv_HighLevelSkill professions;
  TMarn_ItemNpcManager placedObjects;
  Tvr_GameSet options;

 private:
};

}  // namespace vdtest
