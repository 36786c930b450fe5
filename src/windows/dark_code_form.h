#pragma once
// The first-password form of the login stage.
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(login forms): the window itself.
#include "ui/form.h"

class Tvr_DarkCodeForm : public Tvr_Form {
 public:
  Tvr_DarkCodeForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The first-password form; none outside the login stage.
inline Tvr_DarkCodeForm* vr_DarkCodeForm = nullptr;
