#pragma once
// The route children: children that walk the routes of the city maps.
//
// Placeholder: only the removal of an entry, recorded in FCalls.
// TODO(route children): the 2800 kid entries, their routes and states.
#include <cstdint>
#include <string>
#include <vector>

class TMarn_KidManager {
 public:
  // The entry of the child's man id becomes empty.
  void RemoveKid(int32_t Id) { FCalls.push_back("RemoveKid " + std::to_string(Id)); }
  std::vector<std::string> FCalls;
};

// The kid table; none outside the game stage.
extern TMarn_KidManager* vr_KidManager;
