#pragma once
// The online slot-machine window.
//
// Placeholder: only its existence is read so far (the item tooltip shows the
// machine's prize items with their prize values while it exists).
// TODO(events, gambling and the arena battleground): the window itself.
#include "ui/form.h"

class TPW_Online_Laba : public Tvr_Form {
 public:
  TPW_Online_Laba() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The slot-machine window; none while it is closed.
inline TPW_Online_Laba* vr_OnlineLaba = nullptr;
