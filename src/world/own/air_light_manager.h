#pragma once
// The sky lanterns over the map: a lower layer drawn among the map's pieces
// and an upper layer above everything.
//
// Placeholder: the instance the world build makes and frees, and the three
// layers the map's passes draw (nothing drawn yet).
// TODO(own character): the lanterns, their flight and their three layers.
#include <cstdint>

class Tqe_AirLightManager {
 public:
  // (VX, VY): the view origin.
  void DrawUnder(int32_t /*VX*/, int32_t /*VY*/) {}
  void Draw(int32_t /*VX*/, int32_t /*VY*/) {}
  void DrawOver() {}
};

// The sky lanterns; none outside the game stage.
inline Tqe_AirLightManager* vr_AirLightManager = nullptr;
