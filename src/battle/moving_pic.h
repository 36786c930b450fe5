#pragma once
// The drifting fog over the battles of map 645600: four fog sprites that move
// across the view.
//
// Placeholder: made and freed only; its drawing is counted.
// TODO(battlefield client): the four sprites, their movement and the drawing.
#include <cstdint>

class Ttolv_MovingPic {
 public:
  void Draw() { ++FDraws; }
  int32_t FDraws = 0;
};

// The fog of the running battle; none without one. Made by the battlefield
// entry, freed when the battle mode ends (TQM::LeaveBattle).
inline Ttolv_MovingPic* vr_MovingPic = nullptr;
