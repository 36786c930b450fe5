#pragma once
// The game around the NPC table for tests: the trigger world (own man and
// character, scene controller, control bar, message log, request builder,
// window manager and cursor on a 20 ms clock, the event pack over a text
// table), the NPC table (vr_NPCManager), the command panel, the known
// players, the rankings, the battlefield manager and the camera, each
// installed in its global and removed at the end. Scene grids are made on
// demand.
//
//   vdtest::NpcWorld w({{500, GBK("早")}});
//   w.Entry({.number = 3, .kind = 39010, .x = 10, .y = 4});
//   w.npcs.LoadMapNpcs();
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "handlers/rank_union.h"
#include "support/trigger_world.h"
#include "windows/control/command_form.h"
#include "world/people/npc_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_handle.h"

namespace vdtest {

// One entry of the map's NPC list (positions in map units).
struct NpcEntrySpec {
  uint16_t number = 0;
  uint16_t kind = 0;
  std::string name = "npc";
  int32_t x = 0, y = 0;
  uint8_t dir = 4;
  uint8_t move = 0;
  int32_t x2 = 0, y2 = 0;
  std::array<uint8_t, 5> from{}, to{};
  int32_t textId = 0;
};

class NpcWorld : public TriggerWorld {
 public:
  explicit NpcWorld(const std::vector<std::pair<uint32_t, std::string>>& texts = {});
  ~NpcWorld();

  // An NPC-table record of the kind with figure, class byte and good/evil
  // value, findable through the table's index.
  void Record(uint16_t kind, uint16_t figure, uint8_t npcClass = 0, int16_t goodEvil = 0);
  // Appends an entry to the event pack's NPC list (its count grows).
  void Entry(const NpcEntrySpec& e);
  // A scene walk grid of rows x cols free 20-pixel cells; scene kind 1.
  TVQ_SceneHandle& UseScene(uint16_t rows, uint16_t cols);
  void Block(int32_t x, int32_t y);  // the scene cell under the pixel point
  // The own man's map and the scene's map.
  void OnMap(uint16_t map);
  // One entry of the item in the first bag.
  void GiveItem(uint16_t itemId);
  // One frame; the table ticks.
  void Tick(int frames = 1);

  Tvr_NPCManager npcs;
  Tvr_CommandForm commandForm;
  Tvr_PlayerManager players;
  Tvr_RankUnion rankUnion;
  TQM qm;
  Tvr_MapCtrl camera;

 private:
  std::unique_ptr<TVQ_SceneHandle> sceneGrid_;
  std::unique_ptr<std::array<uint16_t, 65536>> savedIdMap_;
};

}  // namespace vdtest
