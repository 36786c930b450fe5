#pragma once
// The walking world with the own character's Q-pets and the pet companion,
// for tests: the own man on a free tile map (scene kind 0) with the camera,
// a Q-pet in a slot made current, and the own man's companion of its kind.
// The random source is seeded so that the companion's side is known.
//
//   vdtest::PetWorld w;
//   Tqe_Pet& pet = w.OwnPet(52001);  // Q-pet slot 1, companion beside him
//   w.Step(10);
#include <cstdint>
#include <string>
#include <vector>

#include "support/walk_world.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"

namespace vdtest {

class PetWorld : public WalkWorld {
 public:
  // The own man (id 5) at (X, Y) on a 40 x 40 tile map whose walk blocks
  // follow Rows (as WalkWorld::UseTileRows; the map is made once), the
  // camera on him, and the random source seeded with Seed.
  explicit PetWorld(int32_t x = 400, int32_t y = 300, uint32_t seed = 1, const std::vector<std::string>& rows = {});

  // Q-pet slot Slot (1..5) taken with the kind and name.
  QPetEntry& GiveQPet(int32_t slot, int32_t kind, const std::string& name = "pet");
  // Slot 1 taken and current, and the own man's companion of the kind.
  Tqe_Pet& OwnPet(int32_t kind = 52001);

  Tvr_Man* own = nullptr;
};

// The 15 bytes of a stall entry as the stall messages carry them.
std::string StallEntryBytes(uint16_t itemId, uint16_t value, uint8_t durability, uint16_t count, uint16_t price1 = 0,
                            uint16_t price2 = 0, int32_t price3 = 0);
// A message-183 payload: the sub-code and its body.
std::string Pet183(uint8_t subCode, const std::string& body = {});

}  // namespace vdtest
