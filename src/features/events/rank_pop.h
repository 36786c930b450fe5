#pragma once
// The rank-board pop-up: the drop-down of match numbers of the match choice
// window.
//
// Placeholder: the pop-up itself (a press on it is counted), so that the
// window manager can route presses while it is open.
// TODO(events): its numbers, drawing and the match choice.
#include <cstdint>

#include "ui/pop_form.h"

class Tsivo_RankPop : public Tvr_PopForm {
 public:
  int32_t FPresses = 0;
  void LeftButtonDown(TShiftState, int32_t, int32_t) override { ++FPresses; }
};
