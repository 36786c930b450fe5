#pragma once
// The camera over the current map.
//
// Placeholder: the map size and the view centre, nothing drawn.
// TODO(world scene): scrolling, view limits and the follow rules.
#include <cstdint>

class Tvr_MapCtrl {
 public:
  void SetMapSize(int32_t Width, int32_t Height) {
    FMapWidth = Width;
    FMapHeight = Height;
  }
  void CenterViewOn(int32_t X, int32_t Y) {
    FCenterX = X;
    FCenterY = Y;
  }

  int32_t FMapWidth = 0;  // pixels
  int32_t FMapHeight = 0;
  int32_t FCenterX = 0;
  int32_t FCenterY = 0;
  // Map coordinates of the view's top-left corner.
  int32_t FCameraLeft = 0;
  int32_t FCameraTop = 0;
};

// The camera; none outside the game stage.
extern Tvr_MapCtrl* vr_MapCtrl;
