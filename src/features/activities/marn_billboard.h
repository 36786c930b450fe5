#pragma once
// The rank boards: the billboard menu of the rank lists and the ten-best board.
//
// Placeholder: the menu kind the billboard was filled with.
// TODO(skills, activities and transport): the rank lists and their requests.
#include <cstdint>

#include "ui/form.h"

class TMarn_billboard : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // 1, 2 or 3: which lists the menu offers.
  void FillMenu(int32_t Kind) { FMenuKind = Kind; }
  int32_t FMenuKind = 0;
};

class TMarn_TenBoard : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The rank boards; none while closed.
inline TMarn_billboard* vr_Billboard = nullptr;
inline TMarn_TenBoard* vr_TenBoard = nullptr;
