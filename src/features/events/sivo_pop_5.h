#pragma once
// The faction-battle pop-up.
//
// Placeholder: its mode, the page it was opened on and Close (counted in
// FCloses).
// TODO(faction battles): the pop-up itself.
#include <cstdint>

#include "ui/form.h"

class TSivo_Pop_5 : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // Opens the page of PageKind (3: the sign-up pages of the NPC commands)
  // with Value.
  void Open(int32_t PageKind, int32_t Value) {
    FMode = static_cast<uint8_t>(PageKind);
    FValue = Value;
    ++FOpens;
  }
  void Close() {
    Visible = 0;
    ++FCloses;
  }
  uint8_t FMode = 0;
  int32_t FValue = 0;
  int32_t FOpens = 0;
  int32_t FCloses = 0;
};

// The faction-battle pop-up; none while it was never opened.
inline TSivo_Pop_5* vr_SivoPop5 = nullptr;
