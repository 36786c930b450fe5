#pragma once
// The roaming creatures of the current map.
//
// Placeholder: the clearing and placing that a change of map runs, each
// recorded in FCalls; the creatures shown (FHunters, not owned), which the
// map view queues without a view test.
// TODO(people on the map): the creatures, their walking, selection and drawing.
#include <cstdint>
#include <string>
#include <vector>

class Tvr_Hunter;

class Tvr_HunterManager {
 public:
  void Clear() { FCalls.push_back("Clear"); }
  void PlaceMapHunters() { FCalls.push_back("PlaceMapHunters"); }
  std::vector<std::string> FCalls;
  // Queues the creatures in view on the map's draw list.
  void QueueVisible(int32_t ViewX, int32_t ViewY);
  std::vector<Tvr_Hunter*> FHunters;

  // The per-frame movement of the creatures the scene's update runs; placeholder: counted.
  void Update() { ++FUpdates; }
  int32_t FUpdates = 0;
  // The id of the creature the player selected last (0 none); a map-object
  // war at a creature names it as its target.
  int32_t FSelectedId = 0;
};

// The creature table; none outside the game stage.
extern Tvr_HunterManager* vr_HunterManager;
