#pragma once
// The lotto prize exchange window: the prizes of the four values the server
// sends, kept on the control bar.
//
// Placeholder: how often its lists were filled.
// TODO(events, gambling and the arena battleground): its lists and the
// exchange requests.
#include <cstdint>

#include "ui/form.h"

class TSivo_Lotto2 : public Tvr_Form {
 public:
  TSivo_Lotto2() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Fills the prize lists from the control bar's four values.
  void FillPrizeLists() { ++FFillCount; }
  int32_t FFillCount = 0;
};

// None before it is first made.
inline TSivo_Lotto2* vr_Lotto2 = nullptr;
