#pragma once
// The battle pop-up owner: draws the battle's pop-up windows above all others.
//
// Placeholder: counts the frames it was asked to draw.
// TODO(battlefield client): the battle pop-ups.
#include <cstdint>

class Tvr_PlainPic;

class TQM_Menu {
 public:
  // Once per drawn frame, after the windows and the battle layer.
  void Draw(Tvr_PlainPic& /*Surface*/) { ++FDrawCount; }
  int32_t FDrawCount = 0;
};

// The battle pop-up owner; exists while the display surfaces do.
inline TQM_Menu* vr_QMMenu = nullptr;
