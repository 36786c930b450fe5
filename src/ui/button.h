#pragma once
// A push button.
//
// Placeholder: only its left edge, which callers move before showing a dialog.
// TODO(widget toolkit): caption, pictures, states and clicks.
#include <cstdint>

class Tvr_Button {
 public:
  // Sets the left edge (and, once captions are drawn, re-centres the caption).
  void SetLeft(int32_t Value) { Left = Value < 0 ? 0 : Value; }
  int32_t Left = 0;
};
