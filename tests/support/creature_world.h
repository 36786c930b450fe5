#pragma once
// The game around the roaming creatures for tests: the NPC world (own man and
// character, scene controller on map 1000, control bar, request builder,
// window manager and cursor on a 20 ms clock, the event pack with its map
// objects, NPC-table records, camera), the creature table (vr_HunterManager),
// the creatures' two path finders, the ship world, the advanced-profession
// state and a tile map or scene walk grid on demand; each installed in its
// global and removed at the end.
//
//   vdtest::CreatureWorld w;
//   w.UseTileMap(40, 40);
//   w.Creature({.object = 7, .kind = 39100, .x = 6, .y = 5});
//   w.hunters.LoadMapHunters();
//   w.Tick(60);
//   w.CreatureRequests();  // {Request130(0)}
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/professions/high_level_skill.h"
#include "features/sea/boat_manager.h"
#include "support/npc_world.h"
#include "world/people/hunter_manager.h"
#include "world/scene/find_path.h"
#include "world/scene/keld_draw.h"

namespace vdtest {

// One entry of the map's creature list (positions in map units).
struct CreatureEntrySpec {
  uint16_t object = 0;  // the creature's map object
  uint16_t kind = 0;
  std::string name = "wolf";
  int32_t x = 0, y = 0;
  uint8_t dir = 4;
  std::array<uint8_t, 5> from{}, to{};
};

// The creature requests as they go on the wire.
std::string Request130(int16_t number);
std::string Request131(int16_t number);

class CreatureWorld : public NpcWorld {
 public:
  CreatureWorld();
  ~CreatureWorld();

  // Appends an entry to the event pack's creature list (its count grows).
  void Creature(const CreatureEntrySpec& e);
  // A creature made by the table at home (X, Y) in pixels, resting, whose
  // next rest ends after exactly Rest ms.
  Tvr_Hunter& AddAt(int32_t x, int32_t y, uint16_t kind = 39100, int16_t number = 0, int16_t object = 0,
                    int32_t rest = 900);
  // A tile map of Width x Height tiles (48 pixels) with the given 16-pixel
  // walk blocks (vr_KeldDraw); scene kind 0.
  TKeld_Draw& UseTileMap(uint16_t width, uint16_t height, const std::vector<std::pair<int, int>>& blocks = {});
  // The own man as the man table holds him (id 500, slot 0, at (320, 240) on
  // map 1000): the creatures chase him by id.
  Tvr_Man& Own() { return *own_; }
  void PlaceOwn(int32_t x, int32_t y);
  // One frame; the creature table ticks.
  void Tick(int frames = 1);
  // The creature requests (130 and 131) queued since the last call, in
  // order; every other request is dropped.
  std::vector<std::string> CreatureRequests();

  Tvr_HunterManager hunters;
  Tvr_FindPath tilePath, scenePath;
  TMarn_BoatManager boats;
  Ttolv_HighLevelSkill skill;

 private:
  std::unique_ptr<TKeld_Draw> tileMap_;
  Tvr_Man* own_ = nullptr;
};

}  // namespace vdtest
