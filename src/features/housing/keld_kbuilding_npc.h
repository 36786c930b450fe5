#pragma once
// The placed objects of a headquarters interior: the fixed ones every
// interior has and those placed by template.
//
// Placeholder: the calls are recorded in FCalls ("PlaceFixedObjects",
// "PlaceTemplate 7 10 20") for the battle start that asks for them.
// TODO(headquarters): the object table, templates and their drawing.
#include <cstdint>
#include <string>
#include <vector>

class TKeld_KBuildingNPC {
 public:
  void PlaceFixedObjects() { FCalls.push_back("PlaceFixedObjects"); }
  // Places template Template at cell (X, Y) of the interior.
  void PlaceTemplate(uint8_t Template, uint8_t X, uint8_t Y) {
    FCalls.push_back("PlaceTemplate " + std::to_string(Template) + " " + std::to_string(X) + " " + std::to_string(Y));
  }
  std::vector<std::string> FCalls;
};

// The headquarters object table; none outside the game stage.
inline TKeld_KBuildingNPC* vr_KBuildingNPC = nullptr;
