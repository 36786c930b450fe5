#pragma once
// The arena battleground among what it reaches, for tests: the event world
// (stage controller, own man 5000, window manager with a recording canvas,
// a fresh data folder, the shared question dialog) with the game settings,
// the scene data, the input routing of the game and an arena battle on
// demand; the arena tables, the player records and the HUD are cleared or
// freed at the end.
//
//   vdtest::ArenaWorld w;
//   w.UseHero(3, {{1, 1, 1, {4081, "Sk", 2, 10}}});
//   TArenaPlayer& own = w.OwnPlayer(2, 3);
//   Tsivo_Warkind_19_Form& hud = w.Hud(17001, 2);
//   w.ArenaBattle();
#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_input_world.h"
#include "app/game_set.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/warkind_19_form.h"
#include "support/arena_writers.h"
#include "support/event_world.h"
#include "world/scene/scene_handle.h"

namespace vdtest {

class ArenaWorld : public EventWorld {
 public:
  ArenaWorld();
  ~ArenaWorld();

  // Hero kind `hero` with a name, an attack kind and skill levels, loaded
  // into the hero table through dat\Arena.dat.
  void UseHero(int hero, const std::vector<ArenaSkillRow>& skills, uint8_t attackKind = 1);
  // Player slot `slot` as the own player (id 5000) of hero kind `hero`.
  TArenaPlayer& OwnPlayer(int32_t slot, uint8_t hero);
  // The HUD on map `map`, created and registered in place of any earlier
  // one, watching player slot `watched` (also the own slot), its skills
  // loaded.
  Tsivo_Warkind_19_Form& Hud(uint16_t map, int32_t watched);
  // A battle of kind 19 (as message 209 sets it up) with the own fighter
  // granted the turn, at a cell.
  TQM_Fight& ArenaBattle(uint8_t row = 10, uint8_t col = 10);

  Tvr_GameSet gameSet;
  TVQ_SceneHandle sceneData;
  Tvr_GameInputWorld input;

 private:
  decltype(Tvr_StageCtrl::Stage) savedStage_{};
};

}  // namespace vdtest
