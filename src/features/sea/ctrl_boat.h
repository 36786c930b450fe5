#pragma once
// Steering the own ship.
//
// Placeholder: the steering flag only.
// TODO(sea): the steering controls.
class TMarn_CtrlBoat {
 public:
  // True while the player steers the own ship.
  bool FSteering = false;
};

// The ship steering; none outside the game stage.
extern TMarn_CtrlBoat* vr_CtrlBoat;
