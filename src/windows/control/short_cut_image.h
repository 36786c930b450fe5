#pragma once
// A shortcut slot of the control bar: one of the eight item slots below the
// command tags.
//
// Placeholder: the slot's place, its empty mark and the drop hook the bar
// answers.
// TODO(shortcut slot): the item picture, the drag, the item use and the hint.
#include <cstdint>
#include <functional>

#include "ui/gr_basic.h"

class Tvr_ShortCutImage : public Tvr_GrBasic {
 public:
  explicit Tvr_ShortCutImage(Tvr_GrBasic* AParent = nullptr) : Tvr_GrBasic(AParent) {}
  void Draw() override {}
  void Paint(Tvr_MenuHandler& /*Manager*/) override {}

  uint8_t FEmpty = 1;
  std::function<void(Tvr_ShortCutImage* Slot, Tvr_GrBasic* Target)> OnDrop;
};
