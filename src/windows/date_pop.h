#pragma once
// The day picker of the new-character form.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(new character form): the window itself.
#include "ui/form.h"

class Tvr_DatePop : public Tvr_Form {
 public:
  Tvr_DatePop() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The day picker; none outside the new-character stage.
inline Tvr_DatePop* vr_DatePop = nullptr;
