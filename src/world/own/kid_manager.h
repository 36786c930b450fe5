#pragma once
// The route children: children that walk the routes of the city maps.
//
// Placeholder: the removal of an entry and the placing of a child beside
// his parent, recorded in FCalls.
// TODO(route children): the 2800 kid entries, their routes and states.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_KidManager {
 public:
  // The entry of the child's man id becomes empty.
  void RemoveKid(int32_t Id) { FCalls.push_back("RemoveKid " + std::to_string(Id)); }
  // The player's child is placed beside his man (the man table's slot).
  void PlaceManKid(int32_t Id, int32_t Slot) {
    FCalls.push_back("PlaceManKid " + std::to_string(Id) + " " + std::to_string(Slot));
  }
  // The children whose home is the current map group are placed again.
  void RefreshForMap() { FCalls.push_back("RefreshForMap"); }
  std::vector<std::string> FCalls;
};

// The kid table; none outside the game stage.
extern TMarn_KidManager* vr_KidManager;
