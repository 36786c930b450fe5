#pragma once
// The character sheet's second page (the variant sheet).
//
// Placeholder: an empty window the game stage registers (hidden) in its
// place among the game windows, so the window order and the tear-down are
// already those of the finished game.
// TODO(character sheet): the window itself.
#include "ui/form.h"

class Tvr_InfoForm2 : public Tvr_Form {
 public:
  Tvr_InfoForm2() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
};

// The second character sheet; none outside the game stage.
inline Tvr_InfoForm2* vr_InfoForm2 = nullptr;
