#pragma once
// The system menu.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(system menu): the window itself.
#include "ui/form.h"

class Tvr_SysForm : public Tvr_Form {
 public:
  Tvr_SysForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The system menu; none outside the game stage.
inline Tvr_SysForm* vr_SysForm = nullptr;
