#pragma once
// Ships at sea.
//
// Placeholder: boat mode and the current ship's position, which leaving a
// boat reads.
// TODO(sea): ships, zones, steering and fights.
#include <cstdint>

class TMarn_BoatManager {
 public:
  // True while the own character sails a boat on the sea map.
  bool FBoatMode = false;
  // Position of the current ship in map pixels.
  int32_t FShipX = 0;
  int32_t FShipY = 0;
};

// The ship table; none outside the game stage.
extern TMarn_BoatManager* vr_BoatManager;
