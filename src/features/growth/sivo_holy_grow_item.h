#pragma once
// The item growth window of the guardian beasts.
//
// Placeholder: only its global, which the headquarters altars test.
// TODO(character growth dialogs): the window.
#include "ui/form.h"

class Tsivo_HolyGrowItem : public Tvr_Form {
 public:
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The item growth window; none while it is closed.
inline Tsivo_HolyGrowItem* vr_HolyGrowItem = nullptr;
